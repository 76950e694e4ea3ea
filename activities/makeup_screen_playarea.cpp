/*
 * Builds a portrait with nine kinds of makeup and turns touches into page turns, category choices
 * and item choices. init hands the category table to the base class first, then builds the
 * portrait, the button strip with its two arrows and the side panel. onTouchBegan tests the strip
 * arrows, the side arrows, the items and the strip buttons in that order and does not stop at a
 * hit. stripPage, the strip's offset and the places of the two arrows describe one state, so they
 * have to change together.
 */
#include "activities/makeup_screen_playarea.h"

#include "app/Globals.h"
#include "app/SettingsKeys.h"
#include "frame/ColorPacking.h"

#include <engine/actions.h>
#include <engine/audio.h>
#include <engine/scene.h>
#include <engine/sprite.h>

#include <string>

using namespace eng;

namespace {
// The item scan tries the eyelashes before the eyeliner.
const std::vector<int> kScanOrder = {1, 3, 2, 4, 5, 6, 7, 8, 9};
const std::vector<int> kMadeOrder = {1, 2, 3, 4, 5, 6, 7, 8, 9};
// Drawing order on the portrait: the eyeshadow lies under the eyes.
const std::vector<int> kLayerOrder = {4, 1, 2, 3, 5, 6, 7, 8, 9};
// Design positions inside the strip, which is three pages of 768 units. Button 4 at x 898 shows at
// 898 - 768 = 130 on page 2, and button 9 at 2181 - 1536 = 645 on page 3, so each page repeats
// roughly the same three columns.
constexpr Vec2 kStripAt[9] = {{130, 90},   {390, 100},  {650, 100},  {898, 100}, {1158, 100},
                              {1418, 100}, {1666, 100}, {1926, 100}, {2181, 90}};
}  // namespace

bool makeup_screen_playarea::init() {
    if (!initSlidingActivity(Setting_PlayareaMakeup)) return false;
    // The rows follow the Category enum, the first being Lens = 1, so a new or moved row needs the
    // enum, the three order lists and the strip buttons changed with it. The 0 before %d is a
    // plain character and not padding: item 10 becomes "010", as in the hair row's
    // MakeupView_Use_hair_010.png.
    setCategories({
        {"MakeupView_panel_eyeball_0%d.png", "MakeupView_Use_Eyeball_0%d.png", {keys::Lence, &lence_count, &getfree_EYE_LENCE_USE_var},
         "MakeupView_Use_Eyeball_06.png", {328.09f, 648.77f}},
        {"MakeupView_panel_eyeline_0%d.png", "MakeupView_Use_EyeLiner_0%d.png", {keys::Liner, &liner_count, &getfree_EYE_LINER_USE_var},
         "MakeupView_Use_EyeLiner_06.png", {326.10f, 653.77f}},
        {"MakeupView_Eyelash_panel_0%d.png", "MakeupView_Use_EyeLash_0%d.png", {keys::Lash, &lash_count, &getfree_EYE_LASH_USE_var},
         "MakeupView_Use_EyeLash_06.png", {328.09f, 661.75f}},
        {"MakeupView_panel_eyeshadow_0%d.png", "MakeupView_Use_EyeShadow_0%d.png",
         {keys::Shadow, &shadow_count, &getfree_EYE_SHADOW_USE_var}, "MakeupView_Use_EyeShadow_06.png", {325.10f, 652.77f}},
        {"MakeupView_Panel_blush_0%d.png", "MakeupView_Use_Blush_0%d.png", {keys::Blush, &blush_count, &getfree_BLUSH_USE_var},
         "MakeupView_Use_Blush_06.png", {329.09f, 530.97f}},
        {"MakeupView_Panel_hair_0%d.png", "MakeupView_Use_hair_0%d.png", {keys::MakeupHair, &makeuphair_count, &getfree_HAIR_USE_var},
         "MakeupView_Use_hair_010.png", {332.09f, 521.98f}},
        {"MakeupView_panel_earing_0%d.png", "MakeupView_Use_earing_0%d.png",
         {keys::MakeupEaring, &makeupearing_count, &getfree_EARING_USE_var}, "MakeupView_Use_earing_01.png", {324.10f, 500}},
        {"MakeupView_lips_panel_0%d.png", "MakeupView_Use_Lips_0%d.png", {keys::Lips, &lips_count, &getfree_LIPS_USE_var},
         "MakeupView_Use_Lips_06.png", {327.09f, 487.04f}},
        {"MakeupView_Panel_tiara_0%d.png", "MakeupView_Use_tiara_0%d.png",
         {keys::MakeupCrown, &makeupcrown_count, &getfree_CROWN_USE_var}, "MakeupView_Use_tiara_03.png", {330.13f, 850.54f}},
    });
    placeSprite(this, "Makeup_bg.jpg", {384, 512}, 0);
    Charcter_Create(0);
    placeSprite(this, "panel_brindleholt.png", {384, 68.73f}, 0);
    TOOL_PANEL(0);
    auto* sidePanel = placeSprite(this, "Makeup_Side_Panel.png", {685.52f, 650.78f}, 0);
    sidePanel->setScale(1.3f * sx, sy);
    buildSideArrows();
    SidePanel_Item(0);
    startBoard();
    addCornerButtons({60, 834}, {60, 714});
    return true;
}

void makeup_screen_playarea::Charcter_Create(float) { buildCharacter("Makeup_char.png", {341.07f, 497.02f}, kLayerOrder); }

// The strip is a fully transparent layer that serves only to move the nine buttons as one. The
// arrows are added to the activity itself, so they stay put while the strip slides.
void makeup_screen_playarea::TOOL_PANEL(float) {
    auto strip = LayerColor::create(packColor(0, 0, 0, 0));
    strip->setPosition(0, 10 * sy);
    addChild(strip, 100);
    toolStrip = strip.get();
    for (int k = 1; k <= 9; ++k)
        stripButtons[static_cast<size_t>(k - 1)] =
            placeSprite(toolStrip, "MakeupView_DownTool_Btn_" + std::to_string(k) + ".png", kStripAt[k - 1], 0);
    // Page 1 is showing at the start, so the previous arrow begins parked at the left edge and
    // only the next arrow stands fully on the screen.
    stripPrev = placeSprite(this, "Level-pre_btn.png", {-38.57f, 210}, 0);
    stripNext = placeSprite(this, "Level-next_btn.png", {727, 210}, 0);
}

void makeup_screen_playarea::SidePanel_Item(float) { buildItems(kMadeOrder); }

// The distance is in design units and relative: two calls with -768 bring the strip to -1536, the
// offset of page 3. The slide ends 0.6 seconds after the touch, while stripPage has already
// changed.
void makeup_screen_playarea::pageStrip(float by) {
    toolStrip->runAction(
        Sequence::create({DelayTime::create(0.1f), EaseBackInOut::create(MoveBy::create(0.5f, {by * sx, 0}))}));
}

bool makeup_screen_playarea::onTouchBegan(Touch* touch, Event*) {
    const Vec2 p = correctedLocation(touch);
    Audio& audio = Audio::getInstance();

    // The parked previous arrow still reaches a finger's width onto the screen's left edge: a
    // touch there on the first page only clicks, so the page count never leaves 1..3 and the
    // next press of the other arrow is never a dead one.
    if (stripNext->getBoundingBox().containsPoint(p)) {
        audio.playEffect("click.mp3");
        // old keeps the page before the press, which tells the two turns apart. From page 1 the
        // previous arrow comes in; from page 2 the strip reaches its last page and the next arrow
        // goes far off to the right. On page 3 neither branch runs.
        const int old = stripPage < 3 ? stripPage++ : stripPage;
        if (old == 1) {
            stripPrev->setPosition(38.57f * sx, 210 * sy);
            pageStrip(-768);
        } else if (old == 2) {
            pageStrip(-768);
            stripNext->setPosition(7270 * sx, 210 * sy);
        }
    }
    if (stripPrev->getBoundingBox().containsPoint(p)) {
        audio.playEffect("click.mp3");
        // The mirror of the block above: leaving page 2 parks the previous arrow again, and
        // leaving page 3 brings the next arrow back to x 727.
        const int old = stripPage > 1 ? stripPage-- : stripPage;
        if (old == 2) {
            stripPrev->setPosition(-38.57f * sx, 210 * sy);
            pageStrip(768);
        } else if (old == 3) {
            stripNext->setPosition(727 * sx, 210 * sy);
            pageStrip(768);
        }
    }
    touchSideArrows(p);
    scanItems(p, kScanOrder);

    // The buttons are children of the sliding strip, so their boxes are in its own space. The raw
    // touch location is converted here, not the corrected point p used for everything outside the
    // strip.
    const Vec2 inStrip = toolStrip->convertToNodeSpace(touch->getLocation());
    for (int k = 1; k <= 9; ++k)
        if (getStripButton(k)->getBoundingBox().containsPoint(inStrip)) selectCategory(k);
    return true;
}

void makeup_screen_playarea::onItemTouched(int k, int) {
    // Lashes and liner share the eyes: one shows, the other goes, locked item or not.
    if (k == Lash || k == Liner) {
        // Both layers are set from the same k, so exactly one stays visible: for k = 3 (Lash) the
        // lashes show and the liner hides. The other kinds leave both as they are.
        getWornLayer(Lash)->setVisible(k == Lash);
        getWornLayer(Liner)->setVisible(k == Liner);
    }
    advanceAdCounter();  // the makeup only counts; it shows no advert
}
