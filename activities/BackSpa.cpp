/*
 * Treats a back with six tools in a fixed order; tools 1 to 5 work through touch moves, tool 6
 * through single touches. A hidden marker moves with the tool, and places it meets switch their
 * tag between 1 and 2, so tags record progress while counters tell when a step is done. Soap,
 * shower and towel share spotCounter, which climbs to 18, falls to 0 and climbs to 18 again. The
 * creation methods must run before any touch arrives, since the handlers use marker, sprites and
 * tools without null checks.
 */
#include "activities/BackSpa.h"

#include "app/Globals.h"

#include <engine/actions.h>
#include <engine/audio.h>
#include <engine/particles.h>

#include <algorithm>
#include <cstdio>

using namespace eng;

namespace {
// These counts size the tables and are also the totals that end the steps. Raising one without
// adding entries would leave default places that the player still has to reach.
constexpr int kSpots = 18, kPimples = 5, kStones = 5;
// Used for both the lather spots and the water drops, so index i means the same place in both
// lists; rinse relies on that pairing.
constexpr Vec2 kSpotAt[kSpots] = {
    {265.195526f, 596.860352f}, {353.050934f, 617.825867f}, {451.888275f, 624.814392f}, {530.758484f, 599.855408f},
    {529.760132f, 524.978638f}, {518.778198f, 446.108429f}, {508.794647f, 366.239868f}, {495.815948f, 286.371338f},
    {277.175812f, 514.995056f}, {294.147888f, 439.119934f}, {319.106812f, 360.249756f}, {332.085449f, 304.341736f},
    {414.949066f, 300.348328f}, {421.937592f, 373.228394f}, {432.919495f, 450.101868f}, {452.886627f, 537.957275f},
    {367.027924f, 538.955688f}, {364.032867f, 447.106812f}};
constexpr Vec2 kPimpleAt[kPimples] = {{299.139679f, 536.958923f}, {500.80777f, 530.968811f}, {489.825836f, 405.175812f},
                                      {374.016418f, 430.134735f}, {449.891541f, 330.299042f}};
constexpr Vec2 kStoneAt[kStones] = {{405.963837f, 666.7453f}, {407.960571f, 605.845581f}, {408.958923f, 539.953979f},
                                    {409.957275f, 456.092041f}, {406.962219f, 365.241516f}};
// Same order as kStoneAt: takeStones uses one index for the stone and for its place on the tray.
constexpr Vec2 kTrayPlace[kStones] = {{618.613892f, 454.095276f}, {640.577759f, 494.029572f}, {687.500488f, 539.953979f},
                                      {738.416687f, 491.034515f}, {683.50708f, 459.087067f}};
constexpr float kParkY = 480.722351f;
constexpr Vec2 kToolStart{700, 854};
constexpr Vec2 kTrayStart{664.538269f, 478.055878f};
}  // namespace

bool BackSpa::init() {
    if (!initActivity(1, Setting_BackSpa)) return false;
    addBackground("BackSpa_Bg.jpg");
    // Has to come before the tool panel, which adds the marker and five of the tools to the
    // container made here.
    Create_Character();
    Create_MainToolPanel();
    finishCreation({160, 50}, {280, 50});
    return true;
}

void BackSpa::Create_Character() {
    container = addCharacterContainer();
    auto place = [this](const std::string& picture, Vec2 at, int z) { return placeSprite(container, picture, at, z); };
    place("BackSpa_char.png", {384, 518}, 1);
    dust = place("BackSpa_dust.png", {441.904663f, 490.036133f}, 1);
    hairStripe = place("BackSpa_Char_BackStripe.png", {400.972076f, 482.049316f}, 1);
    hairStripe->setOpacity(150);
    // Stays hidden until the wax tool is picked; onToolPicked then shows it.
    hairStripe->setVisible(false);

    for (const Vec2& at : kSpotAt) {
        Sprite* spot = place("face_spa_babble.png", at, 3);
        // Invisible through opacity, not through visibility, so that a later fade can bring the
        // spot in. Tag 1 means not yet soaped.
        spot->setOpacity(0);
        spot->setTag(1);
        spot->runAction(RepeatForever::create(
            Sequence::create({ScaleTo::create(0.5f, s() * 0.95f), ScaleTo::create(0.5f, s())})));
        lather_.push_back(spot);
    }
    for (const Vec2& at : kSpotAt) {
        Sprite* drop = place("Feet_Spa_drop_feetspa.png", at, 3);
        drop->setOpacity(0);
        // Tag 1 means not yet wiped, whether or not the shower ever makes this drop appear.
        drop->setTag(1);
        drops_.push_back(drop);
    }
    for (const Vec2& at : kPimpleAt) {
        Sprite* pimple = place("Pimpal.png", at, 1);
        pimple->setTag(1);
        pimples_.push_back(pimple);
    }
    for (int n = 1; n <= kStones; ++n) {
        char name[64];
        // File names count from 1 and the table from 0: n = 5 gives "BackSpa_stone 5.png" placed
        // at kStoneAt[4].
        std::snprintf(name, sizeof name, "BackSpa_stone %d.png", n);
        Sprite* stone = place(name, kStoneAt[n - 1], 1000);
        stone->setVisible(false);
        stone->setTag(1);
        stones_.push_back(stone);
    }
}

void BackSpa::Create_MainToolPanel() {
    buildToolPanel({.buttonFormat = "Back_Spa_MainTool_%d.png", .buttons = 6, .listDrop = 500, .listHeight = 300, .margin = 100});

    auto hit = Sprite::create("Pimpal.png");
    hit->setScale(sx, sy);
    hit->setPosition(1200 * sx, 854.436462f * sy);
    hit->setVisible(false);
    // The marker is a child of the container like the spots, so their bounding boxes are in one
    // coordinate space and can be compared directly. Being invisible does not affect its box.
    container->addChild(hit, 100);
    marker = hit.get();

    struct ToolDef {
        const char* picture;
        float parkY;
        bool onLayer;
        Vec2 anchor;
        Vec2 start;
    };
    const ToolDef defs[6] = {
        {"Feet_Spa_soap_Use.png", kParkY, false, {0.5f, 0.5f}, kToolStart},
        {"face_spa_Shower_Use.png", kParkY, true, {0.6f, 0.8f}, kToolStart},
        {"Feet_Spa_towel_Use.png", kParkY, false, {0.5f, 0.5f}, kToolStart},
        {"BackSpa_leg_wax_anim_1.png", kParkY, false, {0.5f, 0.5f}, kToolStart},
        {"BackSpa_pimpleRemover_Use.png", kParkY, false, {0.5f, 0.5f}, kToolStart},
        {"BackSpa_plat.png", 478.055878f, false, {0.5f, 0.5f}, kTrayStart},
    };
    for (int n = 1; n <= 6; ++n) {
        const ToolDef& d = defs[n - 1];
        // The shower alone hangs on the layer itself; the other five tools are children of the
        // container.
        Node* parent = d.onLayer ? static_cast<Node*>(this) : container;
        tool_[static_cast<size_t>(n)] = addInHandTool(parent, n, d.picture, {1200, d.parkY}, d.start, 100, d.anchor);
    }
}

void BackSpa::onToolPicked(int tag) {
    switch (tag) {
    case 3:
        // The towel counts the wiped drop places.
        spotCounter = countTagged(drops_, 2);
        // A larger marker gives the towel a wider reach. dry puts the scale back to 1 when the
        // step ends.
        marker->setScale(3.0f);
        break;
    case 4: hairStripe->setVisible(true); break;
    case 6:
        for (auto* stone : stones_) stone->setVisible(true);
        break;
    default: break;
    }
    ActivityLayer::onToolPicked(tag);
}

bool BackSpa::onTouchBegan(Touch* touch, Event*) {
    Vec2 at = correctedLocation(touch);
    // Stones react to the touch itself, not to a drag. Returning true in all cases keeps the touch
    // claimed, without which no moves would arrive for the other tools.
    if (currentTool == 6) takeStones(at);
    return true;
}

void BackSpa::onTouchMoved(Touch* touch, Event*) {
    // Besides 0 and the stone tool this shuts out 100, the value set when the wax or stone step is
    // over, so further moves leave the finished step alone.
    if (currentTool < 1 || currentTool > 5) return;
    Vec2 at = correctedLocation(touch);
    marker->setPosition(at);
    switch (currentTool) {
    case 1: lather(at); break;
    case 2: rinse(at); break;
    case 3: dry(at); break;
    case 4: wax(at); break;
    case 5: removePimples(at); break;
    default: break;
    }
}

// The soap's spots and the towel's drop places are not drawn until they are reached.
std::vector<const Node*> BackSpa::hiddenPlacesLeft(int tool) const {
    if (tool == 1) return spotsTagged(lather_, 1);
    if (tool == 3) return spotsTagged(drops_, 1);
    return {};
}

void BackSpa::lather(Vec2 at) {
    holdTool(1, at);
    // The number of spots turned from tag 1 to 2 is added up: with 16 soaped, a move that turns
    // two more gives 18 and ends the step.
    spotCounter += turnSpots(lather_, marker, 1, 2, Fade::In, 1.0f, "Bubble_playing.mp3");
    if (spotCounter == kSpots) finishStep(1, 2);
}

void BackSpa::rinse(Vec2 at) {
    // Limits how high the shower can be held: a touch at 700 * sy is taken as 660 * sy, one at 500
    // * sy stays as it is.
    Vec2 showerAt{at.x, std::min(at.y, 660 * sy)};
    holdTool(2, showerAt);
    marker->setPosition(showerAt.x, showerAt.y + 150);
    marker->setScale(3.0f);
    forEachSpotHit(lather_, marker, 2, [this](size_t i, Sprite* spot) {
        startToolSound("shower_playing.mp3");
        // Counts down from the 18 the soap left. Going back to tag 1 takes the spot out of the
        // search for tag 2, so it cannot be subtracted twice.
        --spotCounter;
        spot->setTag(1);
        spot->runAction(FadeOut::create(0.5f));
        // Half of the spots leave a drop: i = 0 gives none, i = 1 shows drops_[1], and so on to
        // drops_[17], nine in all.
        if ((i + 1) % 2 == 0) {
            Sprite* drop = drops_[i];
            // The drop shows, then drips for good: down 30 in a second, back up at once.
            drop->runAction(Sequence::create({FadeIn::create(0.5f), CallFunc::create([drop] {
                drop->runAction(RepeatForever::create(
                    Sequence::create({MoveBy::create(1.0f, {0, -30}), MoveBy::create(0, {0, 30})})));
            })}));
        }
    });
    if (spotCounter < 1) {
        marker->setScale(1.0f);
        finishStep(2, 3);
    }
}

void BackSpa::dry(Vec2 at) {
    holdTool(3, at);
    // Every drop place is wiped, also those that never showed.
    spotCounter += turnSpots(drops_, marker, 1, 2, Fade::Out, 0.5f, "towel_playing.mp3");
    if (spotCounter == kSpots) {
        marker->setScale(1.0f);
        finishStep(3, 4);
    }
}

void BackSpa::wax(Vec2 at) {
    Sprite* strip = tool_[4];
    holdTool(4, at);
    // Until the two boxes meet, the strip merely follows the finger.
    if (!marker->getBoundingBox().intersectsRect(hairStripe->getBoundingBox())) return;
    // The strip sticks to the stripe and pulls it off on the first contact.
    strip->setPosition(hairStripe->getPosition());
    hairStripe->setVisible(false);
    Audio::getInstance().playEffect("BrushRub.mp3");
    dust->runAction(FadeOut::create(2.0f));
    strip->runAction(Sequence::create(
        {Animate::create({"BackSpa_leg_wax_anim_1.png", "BackSpa_leg_wax_anim_1.png", "BackSpa_leg_wax_anim_2.png",
                          "BackSpa_leg_wax_anim_3.png"},
                         0.5f),
         FadeOut::create(0.5f)}));
    // Needed at once: the hidden stripe still has a bounding box, so the next move would drag the
    // strip back to the finger and start the pull again.
    currentTool = 100;
    celebrationPos = {384, 512};
    celebrateAfter(2.0f);
    MainTool_Button_Desable();
    enableToolButton(5);
}

void BackSpa::removePimples(Vec2 at) {
    // Tool and marker are shifted differently from the finger: a touch at (300, 400) holds the
    // tool at (270, 450) and tests for pimples around (225, 505).
    holdTool(5, {at.x - 30, at.y + 50});
    marker->setPosition(at.x - 75, at.y + 105);
    forEachSpotHit(pimples_, marker, 1, [this](size_t, Sprite* pimple) {
        Audio::getInstance().playEffect("Tap sound.mp3");
        // Tag 2 takes the pimple out of later searches, so pimpleCounter can reach 5 only by five
        // different ones.
        pimple->setTag(2);
        pimple->setVisible(false);
        ++pimpleCounter;
        auto like = ParticleSystem::create("like.plist");
        like->setScale(sx, sy);
        like->setPosition(pimple->getPosition());
        addChild(like, 100);
    });
    if (pimpleCounter == kPimples) finishStep(5, 6, 2.0f);
}

void BackSpa::takeStones(Vec2 at) {
    // The loop goes on after a match, so one touch where stones overlap sends all of them to the
    // tray.
    for (size_t i = 0; i < stones_.size(); ++i) {
        Sprite* stone = stones_[i];
        if (stone->getTag() != 1 || !stone->getBoundingBox().containsPoint(at)) continue;
        Audio::getInstance().playEffect("Stone_in_Tray.mp3");
        stone->setTag(2);
        ++stoneCounter;
        // This half second must stay shorter than the one second delay before the stones leave, or
        // two moves would pull at the last stone together.
        stone->runAction(MoveTo::create(0.5f, {kTrayPlace[i].x * sx, kTrayPlace[i].y * sy}));
    }
    // Checked after each touch with this tool. Setting currentTool to 100 below makes the ending
    // run once.
    if (stoneCounter != kStones || currentTool != 6) return;
    celebrationPos = {384, 512};
    currentTool = 100;
    celebrateAfter(2.0f);
    MainTool_Button_Desable();
    // Uses the same one second as the delays below, so the completion call falls together with the
    // start of the departure.
    scheduleOnce([this](float dt) { ComleteView(dt); }, 1.0f, "ComleteView");
    // Stones and tray leave together once the last stone has landed.
    for (size_t i = 0; i < stones_.size(); ++i)
        stones_[i]->runAction(Sequence::create(
            {DelayTime::create(1.0f), MoveTo::create(1.0f, {1200 * sx, kTrayPlace[i].y * sy})}));
    tool_[6]->runAction(Sequence::create({DelayTime::create(1.0f), MoveTo::create(1.0f, {1200 * sx, 478.055878f * sy})}));
}
