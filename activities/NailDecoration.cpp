/*
 * Runs a nail level in two stages: three care tools work on pieces of five nails, then three trays
 * offer items to put on by tapping. In the first stage touch moves reach cut or rub, which tag
 * finished pieces and raise a shared step counter to five. In the second, showTray refills one
 * list of ten buttons, and Sub_Button_clicked either asks for a video or starts the flight that
 * ends in Change_Texture. publishChoice mirrors the current choice in two globals, so it has to
 * run after the tool, the item or the pending request changes.
 */
#include "activities/NailDecoration.h"

#include "app/Globals.h"
#include "app/SettingsKeys.h"

#include <engine/actions.h>
#include <engine/audio.h>
#include <engine/particles.h>

#include <cstdio>

using namespace eng;

namespace {
constexpr Vec2 kTipAt[NailDecoration::kNails] = {
    {80.50f, 732.64f}, {206.29f, 868.41f}, {313.12f, 889.38f}, {427.93f, 853.44f}, {534.75f, 604.85f}};
// Used for both sets of rough pieces: those for the file lie here and those for the buffer
// kRoughBDrop lower, so nail 1 has them at y 726.65 and 716.65.
constexpr Vec2 kRoughAAt[NailDecoration::kNails] = {
    {79.50f, 726.65f}, {204.30f, 869.41f}, {311.12f, 895.37f}, {430.92f, 851.44f}, {534.75f, 602.85f}};
constexpr float kRoughBDrop = 10;  // the buffer's pieces sit 10 below the file's
constexpr Vec2 kNailsAt{308.12f, 729.64f};
constexpr float kParkX = 1200;
constexpr float kToolY = 854.44f;
constexpr Vec2 kToolStart{700, 854};
constexpr Vec2 kItemPanelAway{1068, 662}, kItemPanelShown{684, 667};
constexpr Vec2 kItemListAway{6300, 352}, kItemListShown{650, 352};
constexpr Vec2 kBadgeAway{13213, 13132};  // badges of the other trays, far off their buttons
// The value of currentTool once the cutting is complete; onTouchMoved has no case for it, so
// further moves cut nothing.
constexpr int kDone = 100;

// The format must take two ints, tool then item: trayPicture(4, 7) gives
// NailDecoration_Panel_Item_4_7.png. snprintf cuts a name off after 95 characters.
std::string picture(const char* format, int tool, int item) {
    char name[96];
    std::snprintf(name, sizeof name, format, tool, item);
    return name;
}
std::string trayPicture(int tool, int item) { return picture("NailDecoration_Panel_Item_%d_%d.png", tool, item); }
std::string decorationPicture(int tool, int item) { return picture("NailDecoration_Use_Item_%d_%d.png", tool, item); }
}  // namespace

bool NailDecoration::init() {
    // Cleared before initActivity can fail, so the global does not keep an earlier tool number in
    // either case.
    NailDecoration_MainTool_clicked = 0;
    if (!initActivity(3, Setting_NailDecoration)) return false;
    addBackground("Nail_Decoration_Bg.jpg");
    Create_Character();
    Create_MainToolPanel();
    Create_SubToolPanel();
    finishCreation({60, 450}, {60, 330});
    // Scheduled last, when Create_SubToolPanel has registered the badges that it hides.
    schedule([this](float dt) { Lock_Open(dt); }, "Lock_Open");
    return true;
}

void NailDecoration::Create_Character() {
    container = addCharacterContainer();
    auto place = [this](const std::string& file, Vec2 at, int z) { return placeSprite(container, file, at, z); };
    place("Nail_Decoration_hand.png", {300, 512}, 1);
    // Two equal pictures in the same place: nails takes the items of tools 4 and 5, the overlay
    // those of tool 6.
    nails = place("Nail_Decoration_hand_Default_Nail.png", kNailsAt, 1);
    nailOverlay = place("Nail_Decoration_hand_Default_Nail.png", kNailsAt, 1);
    nailOverlay->setVisible(false);
    char name[64];
    // File names count the nails from 1, the tables and vectors from 0.
    for (int n = 1; n <= kNails; ++n) {
        std::snprintf(name, sizeof name, "Nail_Upper_Cut_%d.png", n);
        tips_.push_back(place(name, kTipAt[n - 1], 20));
    }
    for (int n = 1; n <= kNails; ++n) {
        std::snprintf(name, sizeof name, "Nail_Ruff_Nail_Cut_%d.png", n);
        roughA_.push_back(place(name, kRoughAAt[n - 1], 20));
    }
    for (int n = 1; n <= kNails; ++n) {
        std::snprintf(name, sizeof name, "Nail_Ruff_Nail_Cut_%d.png", n);
        roughB_.push_back(place(name, kRoughAAt[n - 1] - Vec2{0, kRoughBDrop}, 20));
    }
    // Tag 1 means still to do and tag 2 done. The recount in onToolPicked and the hit tests in cut
    // and rub go by these tags.
    for (auto* pieces : {&tips_, &roughA_, &roughB_})
        for (Sprite* piece : *pieces) piece->setTag(1);
}

void NailDecoration::Create_MainToolPanel() {
    buildToolPanel({.buttonFormat = "Nail_Spa_MainTool_%d.png", .buttons = 6});
    marker = placeSprite(container, "Pimpal.png", {kParkX, kToolY}, 100);
    marker->setVisible(false);
    const char* pictures[] = {"Nail_Decoration_cutter_Use_1.png", "Nail_Decoration_shaper_Use.png",
                              "Nail_Decoration_buffer_Use.png"};
    // The pictures stand in tag order, and slot 0 of tool_ stays empty so that the tag is the
    // index.
    for (int tag = 1; tag <= 3; ++tag) {
        tool_[static_cast<size_t>(tag)] = addInHandTool(container, tag, pictures[tag - 1], {kParkX, kToolY}, kToolStart);
    }
}

void NailDecoration::Create_SubToolPanel() {
    itemPanel = placeSprite(this, "panel_makeup.png", kItemPanelAway, 10);
    auto list = ui::ListView::create();
    list->setDirection(ui::ListView::Direction::VERTICAL);
    list->setBounceEnabled(true);
    list->setScrollBarEnabled(false);
    list->setTouchEnabled(true);
    list->setContentSize({150 * sx, 620});
    list->setItemsMargin(100);
    list->setPosition(kItemListAway.x * sx, kItemListAway.y * sy);
    addChild(list, 10);
    itemList = list.get();
    // One set of ten buttons serves the three trays. The tag is the item number and stays the same
    // while showTray changes the pictures.
    for (int k = 1; k <= kItems; ++k) {
        const std::string file = trayPicture(kFirstDecoration, k);
        auto button = ui::Button::create(file, file);
        button->setTag(k);
        button->addTouchEventListener([this](Ref* sender, ui::Button::TouchEventType type) { Sub_Button_clicked(sender, type); });
        list->pushBackCustomItem(button);
        itemButtons_.push_back(button.get());
    }
    // Even items from 2 to 10 get a lock badge, five for each tray and fifteen in total. A button
    // with an even number therefore carries three badges, one for each tray, and showTray places
    // only the open tray's badge on it.
    for (int t = kFirstDecoration; t <= kLastDecoration; ++t) {
        locks.addKind(t, {[t](int k) { return keys::NailLock(t, k); }});
        for (int k = 2; k <= kItems; k += 2) {
            auto badge = Sprite::create("lock.png");
            badge->setScale(sx, sy);
            badge->setPosition(kBadgeAway);
            itemButtons_[static_cast<size_t>(k - 1)]->addChild(badge, 1);
            locks.addBadge(t, k, badge.get());
        }
    }
}

// Example: item 4 of tray 5 is asked for and tray 6 is opened meanwhile. The globals stay at 5 and
// 4 until Lock_Open sees the unlock and drops the request; then they follow currentTool and
// lastItem again.
void NailDecoration::publishChoice() {
    // The host's answer to a video unlocks the item the globals name when it arrives.
    if (videoAskedFor) {
        NailDecoration_MainTool_clicked = videoAskedFor->first;
        NailDecoration_SubTool_clicked = videoAskedFor->second;
    } else {
        NailDecoration_MainTool_clicked = currentTool;
        NailDecoration_SubTool_clicked = lastItem;
    }
}

void NailDecoration::onToolPicked(int tag) {
    publishChoice();
    // Trays have no pieces to count and no tool in the hand, so they skip the recount and the base
    // class's handling.
    if (tag >= kFirstDecoration) {
        showTray(tag);
        return;
    }
    // Each tool counts its own pieces done, also when it is picked again mid-step.
    const std::vector<Sprite*>* pieces[] = {&tips_, &roughA_, &roughB_};
    // The counter is shared, so it is rebuilt from the tags: with two tips cut, picking tool 1
    // again starts at 2, not at 0. The range test also keeps the index inside the three-entry
    // table.
    if (tag >= 1 && tag <= 3) stepCounter = countTagged(*pieces[tag - 1], 2);
    ActivityLayer::onToolPicked(tag);
}

void NailDecoration::showTray(int tool) {
    itemPanel->setPosition(kItemPanelShown.x * sx, kItemPanelShown.y * sy);
    itemList->setPosition(kItemListShown.x * sx, kItemListShown.y * sy);
    // The buttons may still carry the badges of the tray shown before, so the badges of the three
    // trays are sent away before the new ones are placed.
    for (int t = kFirstDecoration; t <= kLastDecoration; ++t)
        for (int k = 2; k <= kItems; k += 2) locks.badge(t, k)->setPosition(kBadgeAway);
    for (ui::Button* item : itemButtons_) {
        const int k = item->getTag();
        item->loadTextures(trayPicture(tool, k), trayPicture(tool, k));
        // This follows loadTextures because the middle is taken from the button's size with its
        // new picture. Odd items have no badge, hence the null test.
        if (Node* badge = locks.badge(tool, k))
            badge->setPosition(item->getContentSize().width / 2, item->getContentSize().height / 2);
    }
    // A badge already taken off stays off: sent away again before the next frame is drawn.
    locks.hideUnlockedBadges();
}

void NailDecoration::Sub_Button_clicked(Ref* sender, ui::Button::TouchEventType type) {
    if (type != ui::Button::TouchEventType::ENDED) return;
    auto* button = static_cast<ui::Button*>(sender);
    Audio::getInstance().playEffect("click.mp3");
    const int tool = currentTool, k = button->getTag();
    lastItem = k;
    button->runAction(Sequence::create({ScaleTo::create(0.3f, s() * 0.8f), ScaleTo::create(0.3f, s())}));
    // For a locked item the request is stored and published before the host is asked, so the
    // globals already name the item when the answer comes. Tapping another locked item replaces
    // the request.
    if (!locks.isUnlocked(tool, k)) {
        videoAskedFor = {tool, k};
        publishChoice();
        locks.use(tool, k);  // asks the host for the video
        return;
    }
    publishChoice();
    // A small copy flies from the button onto her nails.
    auto copy = Sprite::create(decorationPicture(tool, k));
    copy->setScale(0.5f * sx, 0.5f * sy);
    // The button lies inside the list, so its world position is converted to the coordinates of
    // this layer, where the copy is added.
    copy->setPosition(convertToNodeSpace(button->getWorldPosition()));
    addChild(copy, 1000);
    copy->runAction(Sequence::create({MoveTo::create(0.5f, nails->getPosition()), Hide::create(), RemoveSelf::create()}));
    // The delay equals the flight time, so the nails change as the copy arrives. Tool and item are
    // captured by value: opening another tray during the flight does not change what is put on.
    scheduleOnce([this, tool, k](float) { Change_Texture(tool, k); }, 0.5f, "Change_Texture");
}

// Tools 4 and 5 both replace the picture of nails, so the later choice wins. Tool 6 uses the
// overlay and leaves the picture beneath it as it is.
void NailDecoration::Change_Texture(int tool, int item) {
    if (tool == kLastDecoration) {
        nailOverlay->setVisible(true);
        nailOverlay->setTexture(decorationPicture(tool, item));
    } else {
        // A new colour or pattern takes the stickers of tool 6 off.
        nailOverlay->setVisible(false);
        nails->setTexture(decorationPicture(tool, item));
    }
    celebrationPos = {384, 512};
    Particle(0);
}

// Looks for the unlock each time, as it comes from outside this class. Once the awaited item is
// open, the request is dropped and the globals go back to the current tool and last item; the item
// itself is not put on here.
void NailDecoration::Lock_Open(float) {
    locks.hideUnlockedBadges();
    if (videoAskedFor && locks.isUnlocked(videoAskedFor->first, videoAskedFor->second)) {
        videoAskedFor.reset();
        publishChoice();
    }
}

void NailDecoration::onTouchMoved(Touch* touch, Event*) {
    const Vec2 at = correctedLocation(touch);
    marker->setPosition(at);
    switch (currentTool) {
    case 1: cut(at); break;
    // The file is held 50 left of and 30 below the finger but works 100 left and 70 below; the
    // buffer does both at the finger.
    case 2: rub(2, roughA_, {at.x - 50 * sx, at.y - 30 * sy}, {at.x - 100 * sx, at.y - 70 * sy}); break;
    case 3: rub(3, roughB_, at, at); break;
    default: break;  // 0, 100 and the decoration tools: only the marker moves
    }
}

// Cutter and marker have different offsets from the finger. At scale 1 a touch at (200, 800) puts
// the cutter at (150, 770) and the marker at (90, 725), close to the first tip at (80.50, 732.64).
void NailDecoration::cut(Vec2 at) {
    Sprite* cutter = tool_[1];
    holdTool(1, {at.x - 50 * sx, at.y - 30 * sy});
    marker->setPosition(at.x - 110 * sx, at.y - 75 * sy);
    forEachSpotHit(tips_, marker, 1, [this, cutter](size_t, Sprite* tip) {
        Audio::getInstance().playEffect("nail cutter.mp3");
        cutter->runAction(Animate::create(
            {"Nail_Decoration_cutter_Use_1.png", "Nail_Decoration_cutter_Use_2.png", "Nail_Decoration_cutter_Use_1.png"}, 0.2f));
        tip->setTag(2);
        tip->setVisible(false);
        auto clippings = ParticleSystem::create("NailCut.plist");
        clippings->setPosition(tip->getPosition());
        clippings->setScale(sx, sy);
        addChild(clippings, 100);
        ++stepCounter;
    });
    if (stepCounter < kNails) return;
    // The cutter waits a little longer than the other tools before it goes home.
    currentTool = kDone;
    publishChoice();
    cutter->runAction(Sequence::create(
        {DelayTime::create(0.5f), EaseBackInOut::create(MoveTo::create(0.5f, {kParkX * sx, cutter->getPositionY()}))}));
    celebrationPos = {384, 512};
    celebrateAfter(1.0f);
    MainTool_Button_Desable();
    enableToolButton(2);
}

// An overlapping move takes 5 off a piece. From 255, fifty moves bring it to 5, and the 51st sets
// 0, tags the piece and counts it.
void NailDecoration::rub(int tool, std::vector<Sprite*>& pieces, Vec2 toolAt, Vec2 markerAt) {
    holdTool(tool, toolAt);
    marker->setPosition(markerAt);
    forEachSpotHit(pieces, marker, 1, [this](size_t, Sprite* piece) {
        if (piece->getOpacity() > 5) {
            startToolSound("BrushRub.mp3");
            piece->setOpacity(static_cast<uint8_t>(piece->getOpacity() - 5));
            // Leaves the callback for this piece only; other pieces under the marker are still
            // handled in the same move.
            return;
        }
        // This move rubs the last of it away and the nail counts at once: the sound stops until
        // the next nail is rubbed.
        piece->setOpacity(0);
        stopToolSound();
        piece->setTag(2);
        ++stepCounter;
        auto sparkle = ParticleSystem::create("like.plist");
        sparkle->setPosition(piece->getPosition());
        sparkle->setScale(sx, sy);
        addChild(sparkle, 100);
    });
    if (stepCounter < kNails) return;
    // Filing leads to tool 3. After buffing no single tool follows, so 0 is passed and the three
    // trays are enabled together below.
    finishStep(tool, tool == 2 ? 3 : 0);
    publishChoice();
    if (tool == 3)
        for (int t = kFirstDecoration; t <= kLastDecoration; ++t) enableToolButton(t);
}
