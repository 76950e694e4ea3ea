#include "activities/dressup_screen_playarea.h"

#include "app/Globals.h"
#include "app/SettingsKeys.h"
#include "bridge/AdmobHelper.h"

#include <engine/scene.h>
#include <engine/sprite.h>

#include <string>

using namespace eng;

namespace {
const std::vector<int> kScanOrder = {1, 2, 3, 4, 5, 6};
// Item buttons are made with the earrings before the tiara.
const std::vector<int> kMadeOrder = {1, 2, 4, 3, 5, 6};
// Drawing order on her: the shoes under the dress; the hand comes last, over the dress.
const std::vector<int> kLayerOrder = {6, 1, 2, 4, 3, 5};
constexpr float kButtonX = 52.55f;
constexpr float kButtonY[6] = {780.56f, 670.74f, 560, 450, 340, 230};
}  // namespace

bool dressup_screen_playarea::init() {
    // The settings fan opens to the right, above the category buttons (left to the last
    // activity's direction, a first visit would find a fan that never opens).
    if (!initSlidingActivity(Setting_PlayareaDressup, 5)) return false;
    ohWowWithSecondEffect = false;
    setCategories({
        {"DressupView_Panel_dress_0%d.png", "DressupView_Use_dress_0%d.png", {keys::Dress, &dress_count, &getfree_dress_var},
         "DressupView_Use_dress_06.png", {357.04f, 399.19f}, 1.1f},
        {"DressupView_Panel_hair_0%d.png", "DressupView_Use_hair_0%d.png", {keys::Hair, &hair_count, &getfree_hair_var},
         "DressupView_Use_hair_06.png", {340.07f, 810.51f}},
        {"DressupView_Panel_tiara_0%d.png", "DressupView_Use_tiara_0%d.png", {keys::Crown, &crown_count, &getfree_crown_var},
         "DressupView_Use_tiara_06.png", {343.07f, 878.40f}},
        {"DressupView_Panel_earing_0%d.png", "DressupView_Use_earing_0%d.png", {keys::Earning, &earing_count, &getfree_earing_var},
         "DressupView_Use_earing_06.png", {342.07f, 795.53f}},
        {"DressupView_Panel_flower_0%d.png", "DressupView_Use_flower_0%d.png", {keys::Flower, &flower_count, &getfree_flower_var},
         "DressupView_Use_flower_06.png", {322.10f, 579.89f}},
        {"DressupView_shoes_panel_0%d.png", "DressupView_Use_shoes_0%d.png", {keys::Shoes, &shoes_count, &getfree_shoes_var},
         "DressupView_Use_shoes_06.png", {357.04f, 68.73f}},
    });
    placeSprite(this, "DressupView_bg.jpg", {384, 512}, 0);
    Charcter_Create(0);
    auto* panel = placeSprite(this, "Dressup_Main_Panel.png", {54.54f, 495.93f}, 0);
    panel->setScale(sx, 1.2f * sy);
    TOOL_PANEL(0);
    auto* sidePanel = placeSprite(this, "Dressup_Sidebtn_Panel.png", {685.52f, 655.78f}, 0);
    sidePanel->setScale(1.1f * sx, 1.1f * sy);
    buildSideArrows();
    SidePanel_Item(0);
    startBoard();
    addCornerButtons({60, 90}, {180, 90});
    return true;
}

void dressup_screen_playarea::Charcter_Create(float) {
    buildCharacter("DressupView_Char.png", {350.06f, 469.07f}, kLayerOrder);
    hand = placeSprite(container, "DressupView_Char hand.png", {259.21f, 606.84f}, 0);
}

void dressup_screen_playarea::TOOL_PANEL(float) {
    for (int k = 1; k <= 6; ++k)
        categoryButtons[static_cast<size_t>(k - 1)] =
            placeSprite(this, "DressupView_DownTool_Btn_" + std::to_string(k) + ".png", {kButtonX, kButtonY[k - 1]}, 0);
}

void dressup_screen_playarea::SidePanel_Item(float) { buildItems(kMadeOrder); }

bool dressup_screen_playarea::onTouchBegan(Touch* touch, Event*) {
    const Vec2 p = correctedLocation(touch);
    touchSideArrows(p);
    scanItems(p, kScanOrder);
    for (int k = 1; k <= 6; ++k)
        if (getCategoryButton(k)->getBoundingBox().containsPoint(p)) selectCategory(k);
    return true;
}

void dressup_screen_playarea::onItemTouched(int k, int) {
    // The shared counter: only earrings, flowers and shoes that find it full show an advert.
    const bool wrapped = advanceAdCounter();
    if (wrapped && (k == Earring || k == Flower || k == Shoes)) AdmobHelper::AppLovin_FullAd();
}
