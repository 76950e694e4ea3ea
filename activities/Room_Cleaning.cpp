/*
 * Runs a room-tidying level in three phases: clothes are dragged into a basket, webs are swept
 * away, then floor spots are scrubbed. onTouchBegan picks up a cloth or a tool, and onTouchMoved
 * offers the finger to carryCloth, sweepWebs and scrubFloor in that order. The flags webPhase and
 * floorPhase decide which tool works, and each is set when the count of the phase before reaches
 * four. bringIn, sendAway and takeTool share one action tag, so that a tool's own movement can be
 * stopped when the finger takes it.
 */
#include "activities/Room_Cleaning.h"

#include "app/Globals.h"
#include "frame/ColorPacking.h"

#include <engine/actions.h>
#include <engine/audio.h>

#include <cstdio>

using namespace eng;

namespace {
constexpr int kN = Room_Cleaning::kItems;
// Index j means the same item in these tables and in the sprite arrays; kCopyAt is where the copy
// of cloth j lies in the basket.
constexpr Vec2 kWebAt[kN] = {{71.51f, 964.26f}, {697.48f, 967.25f}, {480.84f, 419.15f}, {40.57f, 591.87f}};
constexpr Vec2 kDirtAt[kN] = {{624.60f, 341.28f}, {109.45f, 137.62f}, {327.09f, 445.11f}, {585.67f, 42.77f}};
constexpr Vec2 kClothAt[kN] = {{194.00f, 423.50f}, {684.50f, 411.00f}, {74.00f, 373.50f}, {442.50f, 357.00f}};
constexpr Vec2 kCopyAt[kN] = {{693.49f, 185.54f}, {656.55f, 178.55f}, {621.61f, 174.56f}, {537.75f, 180.55f}};
constexpr Vec2 kBasketAt{604.64f, 126.63f};
constexpr Vec2 kDropZoneAt{612.62f, 162.58f};
constexpr Vec2 kToolWorkAt{573.69f, 156.58f};
constexpr float kToolWaitY = 162.58f;
constexpr Vec2 kMarkerAt{1200, 854.44f};
constexpr Vec2 kHintAway{150000, 512};
constexpr float kAway = 1200;
constexpr int kToolMove = 0x7101;  // a tool's way in or out, stopped when the finger takes it
}  // namespace

bool Room_Cleaning::init() {
    if (!initActivity(3, Setting_Room_Cleaning, 1000, {10, -890})) return false;
    addBackground("Room_Cleaning_bg.jpg");

    // The basket is a whole layer that starts off to the right; whatever is added to it slides in
    // and out with it.
    auto box = LayerColor::create(packColor(123, 2, 2, 2), 768 * sx, 1024 * sy);
    box->setPosition(kAway * sx, 0);
    addChild(box, 10);
    basket = box.get();

    auto onLayer = [this](const std::string& picture, Vec2 at, int z) { return placeSprite(this, picture, at, z); };
    const Vec2 centre{384, 512};
    for (int j = 0; j < kN; ++j) {
        char name[64];
        web_[j] = onLayer("Room_Cleaning_jali.png", centre, 0);
        webHint_[j] = onLayer("Hint_hand.png", kHintAway, 0);
        std::snprintf(name, sizeof name, "Room_Cleaning_dart %d.png", j + 1);
        dirt_[j] = onLayer(name, centre, 0);
        dirtHint_[j] = onLayer("Hint_hand.png", kHintAway, 0);
        std::snprintf(name, sizeof name, "Room_Cleaning_cloth %d.png", j + 1);
        cloth_[j] = onLayer(name, centre, 0);
        present_[j] = 1;
        // The copy is a hidden twin of the cloth inside the basket layer. On collection the cloth
        // is hidden and the copy shown, so it leaves with the basket.
        copy_[j] = placeSprite(basket, name, centre, 2);
        copy_[j]->setVisible(false);
        clothHint_[j] = onLayer("Hint_hand.png", kHintAway, 0);
    }
    for (int j = 0; j < kN; ++j) {
        web_[j]->setPosition(kWebAt[j].x * sx, kWebAt[j].y * sy);
        dirt_[j]->setPosition(kDirtAt[j].x * sx, kDirtAt[j].y * sy);
        cloth_[j]->setPosition(kClothAt[j].x * sx, kClothAt[j].y * sy);
        copy_[j]->setPosition(kCopyAt[j].x * sx, kCopyAt[j].y * sy);
    }
    // One basket picture lies below the copies, which have z 2, and the other above them at z 10,
    // so a collected cloth appears inside the basket.
    placeSprite(basket, "Room_Cleaning_basket 2.png", kBasketAt, 0);
    placeSprite(basket, "Room_Cleaning_basket 1.png", kBasketAt, 10);
    basket->runAction(EaseBackInOut::create(MoveTo::create(1.0f, {0, 0})));

    // Kept invisible: its box is the area that the finger must reach with a cloth, and its
    // position is where the hint hand ends.
    dropZone = onLayer("Room_Cleaning_dart 4.png", kDropZoneAt, 1);
    dropZone->setVisible(false);
    webTool = onLayer("Room_Cleaning_tool 2.png", {kAway, kToolWaitY}, 1);
    floorTool = onLayer("Room_Cleaning_tool 1.png", {kAway, kToolWaitY}, 1);
    marker = onLayer("Pimpal.png", kMarkerAt, 1);
    marker->setVisible(false);

    wireTouchAndKeys();
    startBannerScaling();
    schedule([this](float dt) { DirtyCloth_Hint(dt); }, 2.0f, "DirtyCloth_Hint");
    addCornerButtons({284, 970}, {450, 970});
    return true;
}

bool Room_Cleaning::onTouchBegan(Touch* touch, Event*) {
    const Vec2 p = correctedLocation(touch);
    // The first match wins: where cloths overlap, the one with the lower index is taken, and the
    // early return leaves a tool at the same point alone.
    for (int i = 0; i < kN; ++i) {
        if (!present_[i] || !cloth_[i]->getBoundingBox().containsPoint(p)) continue;
        Audio::getInstance().playEffect("tap_sound.mp3");
        cloth_[i]->setPosition(p);
        selectedCloth = i + 1;
        dragging = true;
        return true;
    }
    for (Sprite* tool : {webTool, floorTool}) {
        if (!tool->getBoundingBox().containsPoint(p)) continue;
        Audio::getInstance().playEffect("tap_sound.mp3");
        dragging = true;
        takeTool(tool, p);
    }
    return true;
}

// The marker is set first because carryCloth tests it. A move used by the web tool ends here, so
// the move that clears the last web cannot scrub the floor as well.
void Room_Cleaning::onTouchMoved(Touch* touch, Event*) {
    const Vec2 p = correctedLocation(touch);
    marker->setPosition(p);
    carryCloth(p);
    if (sweepWebs(p)) return;
    scrubFloor(p);
}

void Room_Cleaning::carryCloth(Vec2 p) {
    // A tool can set the drag state too; only a picked cloth follows.
    if (!dragging || selectedCloth < 1) return;
    const int i = selectedCloth - 1;
    cloth_[i]->setPosition(p);
    // The finger, not the cloth picture, has to reach the basket.
    if (!present_[i] || !marker->getBoundingBox().intersectsRect(dropZone->getBoundingBox())) return;
    // Cleared at once, so further moves of the same drag do not count this cloth again and the
    // hint skips it.
    present_[i] = 0;
    cloth_[i]->setVisible(false);
    copy_[i]->setVisible(true);
    ++clothesCollected;
    // Fractions are cut off, so 693.49 becomes 693 at scale 1. The copy's position is relative to
    // the basket layer, which matches this layer once the basket has arrived at (0, 0).
    celebrationPos = {static_cast<float>(static_cast<int>(copy_[i]->getPositionX())),
                      static_cast<float>(static_cast<int>(copy_[i]->getPositionY()))};
    Particle(0);
    if (clothesCollected != kN) return;
    basket->runAction(Sequence::create(
        {DelayTime::create(1.0f), EaseBackInOut::create(MoveTo::create(2.0f, {kAway * sx, 0}))}));
    // The phase opens at once, but the tool takes 4 seconds to arrive: 2 waiting and 2 moving. The
    // basket is gone after 3, so the place is free by then.
    webPhase = true;
    bringIn(webTool);
}

// Returns true when the web tool used the move. The finger has to be on the tool, and since the
// tool is then moved to the finger, it keeps following.
bool Room_Cleaning::sweepWebs(Vec2 p) {
    if (!webPhase || !webTool->getBoundingBox().containsPoint(p)) return false;
    takeTool(webTool, p);
    // Read after takeTool, so the webs are tested against the tool's new place.
    const Rect sweep = webTool->getBoundingBox();
    for (Sprite* web : web_) {
        if (!web->getBoundingBox().intersectsRect(sweep) || !fadeAway(web)) continue;
        ++websCleared;
        celebrationPos = {web->getPositionX(), web->getPositionY()};
        Particle(0);
    }
    if (websCleared == kN) {
        celebrationPos = {384, 512};
        // With the phase closed, sweepWebs returns at its first test and this ending runs once,
        // although websCleared stays at four.
        webPhase = false;
        Particle(0);
        sendAway(webTool);
        floorPhase = true;
        bringIn(floorTool);
    }
    return true;
}

void Room_Cleaning::scrubFloor(Vec2 p) {
    if (!floorPhase || !floorTool->getBoundingBox().containsPoint(p)) return;
    // At scale 1 a touch at (400, 600) puts the tool at (370, 440) and the marker at (380, 270);
    // the spots are tested against the marker, not the tool's box.
    takeTool(floorTool, {p.x - 30 * sx, p.y - 160 * sy});
    // The scrubbing end of the tool lies well below the finger.
    marker->setPosition(p.x - 20 * sx, p.y - 330 * sy);
    const Rect scrub = marker->getBoundingBox();
    for (Sprite* dirt : dirt_) {
        if (!dirt->getBoundingBox().intersectsRect(scrub) || !fadeAway(dirt)) continue;
        ++spotsCleared;
        celebrationPos = {dirt->getPositionX(), dirt->getPositionY()};
        Particle(0);
    }
    if (spotsCleared == kN) {
        celebrationPos = {384, 512};
        floorPhase = false;
        Particle(0);
        sendAway(floorTool);
        // The closed phase keeps later moves from scheduling this again; the second of delay
        // leaves time for the last particles.
        scheduleOnce([this](float dt) { ComleteView(dt); }, 1.0f, "ComleteView");
    }
}

// Returns true exactly once for an item, on the call that clears it. From 255, fifty calls lower
// it to 5 and the 51st sets 0 and returns true; after that the first test answers false.
bool Room_Cleaning::fadeAway(Sprite* item) {
    const uint8_t o = item->getOpacity();
    if (o < 5) return false;  // already gone: never counted twice
    if (o >= 10) {
        item->setOpacity(static_cast<uint8_t>(o - 5));
        return false;
    }
    item->setOpacity(0);
    return true;
}

// The tag is set on the whole sequence, so stopping it ends the waiting time as well as the move.
void Room_Cleaning::bringIn(Sprite* tool) {
    auto in = Sequence::create(
        {DelayTime::create(2.0f), EaseBackInOut::create(MoveTo::create(2.0f, {kToolWorkAt.x * sx, kToolWorkAt.y * sy}))});
    in->setTag(kToolMove);
    tool->runAction(in);
}

void Room_Cleaning::sendAway(Sprite* tool) {
    // A way in that is still running would pull against the way out, so it is stopped first.
    tool->stopActionByTag(kToolMove);
    auto out = Sequence::create(
        {DelayTime::create(1.0f), EaseBackInOut::create(MoveTo::create(2.0f, {kAway * sx, tool->getPositionY()}))});
    out->setTag(kToolMove);
    tool->runAction(out);
}

void Room_Cleaning::takeTool(Sprite* tool, Vec2 at) {
    // A tool on its way out stays on its way: only one still coming in is taken over.
    if ((tool == webTool && webPhase) || (tool == floorTool && floorPhase)) tool->stopActionByTag(kToolMove);
    tool->setPosition(at);
}

void Room_Cleaning::DirtyCloth_Hint(float) {
    if (clothesCollected >= kN) return;
    // The hand shows the first cloth still on the floor: counting the clothes collected would
    // point at an empty place once a later cloth went into the basket first.
    int next = 0;
    while (next < kN && !present_[next]) ++next;
    // Guards the array index below in case no cloth is left.
    if (next == kN) return;
    Sprite* hand = clothHint_[next];
    // The cloth's position is read at each hint, so the hand starts where a cloth was last
    // dropped. The zero-length move jumps there before the hand is shown, and the one-second glide
    // is over before the next hint, two seconds later.
    hand->runAction(Sequence::create({MoveTo::create(0, cloth_[next]->getPosition()), Show::create(),
                                      MoveTo::create(1.0f, dropZone->getPosition()), Hide::create()}));
}
