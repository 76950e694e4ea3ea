// The girl dress-up played through the headless director with the real pictures. What it
// shares with the makeup (side panel, item pages, locks, pauses) is shown there; here: her six
// categories on the left-hand buttons, the hand over every dress, the advert counter that only
// earrings, flowers and shoes turn into an advert, and the settings fan that must open.
#include "scene_test_fixture.h"

#include "activities/dressup_screen_playarea.h"
#include "app/SettingsKeys.h"
#include "bridge/HostCallbacks.h"
#include "frame/Setting_Playarea.h"

#include <engine/scene.h>
#include <engine/sprite.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace eng;
using Dressup = dressup_screen_playarea;

namespace {

struct KindCase {
    int k;
    const char* name;
    const char* button10;
    const char* worn5;
    const char* start;
    keys::ItemKey key;
    int* count;
    int* flag;
    bool advertOnWrap;
};
const KindCase kKinds[] = {
    {1, "dress", "DressupView_Panel_dress_010.png", "DressupView_Use_dress_05.png", "DressupView_Use_dress_06.png",
     keys::Dress, &dress_count, &getfree_dress_var, false},
    {2, "hair", "DressupView_Panel_hair_010.png", "DressupView_Use_hair_05.png", "DressupView_Use_hair_06.png",
     keys::Hair, &hair_count, &getfree_hair_var, false},
    {3, "tiara", "DressupView_Panel_tiara_010.png", "DressupView_Use_tiara_05.png", "DressupView_Use_tiara_06.png",
     keys::Crown, &crown_count, &getfree_crown_var, false},
    {4, "earrings", "DressupView_Panel_earing_010.png", "DressupView_Use_earing_05.png", "DressupView_Use_earing_06.png",
     keys::Earning, &earing_count, &getfree_earing_var, true},
    {5, "flower", "DressupView_Panel_flower_010.png", "DressupView_Use_flower_05.png", "DressupView_Use_flower_06.png",
     keys::Flower, &flower_count, &getfree_flower_var, true},
    {6, "shoes", "DressupView_shoes_panel_010.png", "DressupView_Use_shoes_05.png", "DressupView_Use_shoes_06.png",
     keys::Shoes, &shoes_count, &getfree_shoes_var, true},
};

struct DressupTest : SceneTest {
    void SetUp() override {
        SceneTest::SetUp();
        showDressup();
    }
    void showDressup() {
        show([] { return Dressup::createScene(); });
        ASSERT_NE(dressup(), nullptr);
    }
    static Dressup* dressup() { return layer<Dressup>(); }
    static Sprite* item(int k, int n) { return dressup()->getItemButton(k, n); }
    static Sprite* worn(int k) { return dressup()->getWornLayer(k); }
    static std::string pictureOf(const Node* n) { return n->pictureFile() ? *n->pictureFile() : ""; }
    static ::testing::AssertionResult standsAt(const Node* node, Vec2 at) {
        Vec2 p = node->getPosition();
        if (std::abs(p.x - at.x) < 0.01f && std::abs(p.y - at.y) < 0.01f) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "stands at (" << p.x << ", " << p.y << "), not (" << at.x << ", " << at.y << ")";
    }

    void choose(int k) {
        tap(centreOf(dressup()->getCategoryButton(k)));
        seconds(0.9f);
    }
    // Item n of category k, on its item page; waits out the pause after the tap.
    void tapItem(int k, int n) {
        if (dressup()->getSelectedCategory() != k) choose(k);
        const bool secondPage = standsAt(item(k, 6), {Dressup::kSlotX, Dressup::kSlotY[0]});
        if ((n > 5) != secondPage) {
            tap(centreOf(n > 5 ? dressup()->getSideNext() : dressup()->getSidePrev()));
            seconds(0.9f);
        }
        tap(centreOf(item(k, n)));
        seconds(0.8f);
    }
};

}  // namespace

TEST_F(DressupTest, StartsDressedWithTheHandOverTheDressAndEveryItemOffScreen) {
    LayerColor* container = dressup()->getCharacterContainer();
    const auto& children = container->getChildren();
    ASSERT_EQ(children.size(), 8u) << "body, six layers, hand";
    EXPECT_EQ(pictureOf(children.front().get()), "DressupView_Char.png");
    EXPECT_EQ(children.back().get(), dressup()->getHand());
    EXPECT_EQ(pictureOf(dressup()->getHand()), "DressupView_Char hand.png");
    const auto order = container->sortedChildren();
    EXPECT_EQ(order.back(), dressup()->getHand()) << "drawn last";
    EXPECT_LT(std::find(order.begin(), order.end(), worn(Dressup::Shoes)),
              std::find(order.begin(), order.end(), worn(Dressup::Dress)))
        << "the shoes lie under the dress";

    EXPECT_EQ(Setting_PlayareaDressup, dressup()->getSettingPanel());
    EXPECT_EQ(dressup()->getSettingPanel()->getLocalZOrder(), 5);
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pictureOf(worn(c.k)), c.start);
        EXPECT_EQ(pictureOf(item(c.k, 10)), c.button10);
        EXPECT_FLOAT_EQ(item(c.k, 1)->getScaleX(), c.k == Dressup::Dress ? 1.1f : 0.8f);
        for (int n = 1; n <= 10; ++n) {
            EXPECT_TRUE(standsAt(item(c.k, n), {2000, 2000}));
            EXPECT_EQ(dressup()->getBadge(c.k, n) != nullptr, n % 2 == 0);
        }
    }
    EXPECT_TRUE(missingAssets.empty());
}

TEST_F(DressupTest, EveryCategoryButtonBringsItsItemsAndItsFreeItemsDressHer) {
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.name);
        choose(c.k);
        EXPECT_EQ(dressup()->getSelectedCategory(), c.k);
        for (int n = 1; n <= 10; ++n) {
            Vec2 slot{Dressup::kSlotX, Dressup::kSlotY[(n - 1) % 5]};
            EXPECT_TRUE(standsAt(item(c.k, n), n <= 5 ? slot : Vec2{Dressup::kParkX, slot.y})) << "item " << n;
            for (const KindCase& other : kKinds) {
                if (other.k == c.k) continue;
                EXPECT_TRUE(standsAt(item(other.k, n), {Dressup::kParkX, 895.37f}));
            }
        }
        const int videos = hostCalls("callRewardedVideo");
        tapItem(c.k, 5);
        EXPECT_EQ(pictureOf(worn(c.k)), c.worn5);
        EXPECT_EQ(*c.count, 5);
        tapItem(c.k, 6);
        EXPECT_EQ(pictureOf(worn(c.k)), c.worn5) << "a locked item changes nothing on her";
        EXPECT_EQ(*c.count, 6);
        EXPECT_EQ(*c.flag, 1);
        EXPECT_EQ(hostCalls("callRewardedVideo"), videos + 1);
    }
    EXPECT_EQ(dressup()->getHand(), dressup()->getCharacterContainer()->sortedChildren().back());
    const auto played = soundsPlayed();
    EXPECT_EQ(std::count(played.begin(), played.end(), "ohwow.mp3"), 0) << "her celebration has no ohwow";
}

// Every item touch counts, locked or not; only earrings, flowers and shoes that find the counter
// full show the advert.
TEST_F(DressupTest, AFullCounterShowsAnAdvertOnlyForEarringsFlowersAndShoes) {
    for (const KindCase& c : kKinds) {
        for (int n : {1, 2}) {
            SCOPED_TRACE(testing::Message() << c.name << " item " << n);
            choose(c.k);
            const int adverts = hostCalls("AppLovin_FullAd");
            FullScreen_ad = 14;
            tapItem(c.k, n);
            EXPECT_EQ(FullScreen_ad, 15);
            EXPECT_EQ(hostCalls("AppLovin_FullAd"), adverts) << "14 only counts";
            tapItem(c.k, n);
            EXPECT_EQ(FullScreen_ad, 1);
            EXPECT_EQ(hostCalls("AppLovin_FullAd"), adverts + (c.advertOnWrap ? 1 : 0));
        }
    }
    EXPECT_EQ(hostCalls("showFullAd"), 0);
}

TEST_F(DressupTest, AVideoUnlocksExactlyTheTouchedItemForGood) {
    host->reactions["callRewardedVideo"] = [] { host::callCppMethod(); };
    tapItem(Dressup::Dress, 4);
    frames();
    EXPECT_TRUE(settings::loadBool(keys::Dress(4)));
    EXPECT_FALSE(settings::loadBool(keys::Dress(2)));
    EXPECT_FALSE(dressup()->getBadge(Dressup::Dress, 4)->isVisible());
    EXPECT_EQ(pictureOf(worn(Dressup::Dress)), "DressupView_Use_dress_06.png") << "not put on by itself";
    tapItem(Dressup::Dress, 4);
    EXPECT_EQ(pictureOf(worn(Dressup::Dress)), "DressupView_Use_dress_04.png");
    EXPECT_FLOAT_EQ(item(Dressup::Dress, 4)->getScaleX(), 0.8f) << "the press pulse ends at 0.8";

    showDressup();
    EXPECT_FALSE(dressup()->getBadge(Dressup::Dress, 4)->isVisible());
    EXPECT_TRUE(dressup()->getBadge(Dressup::Dress, 2)->isVisible());
    tapItem(Dressup::Dress, 4);
    EXPECT_EQ(pictureOf(worn(Dressup::Dress)), "DressupView_Use_dress_04.png");
    EXPECT_EQ(hostCalls("callRewardedVideo"), 1);
}

// The scene leaves the fan's direction to the last activity; on a first visit that is 0, and
// a fan that never opens hides the menu button, the one way back besides the back key.
TEST_F(DressupTest, TheSettingsFanOpensOnAFirstVisit) {
    setting_panel_open_mode = 0;
    showDressup();
    tap({60, 960});
    seconds(1.2f);
    ASSERT_TRUE(dressup()->getSettingPanel()->isOpen());
    auto* menu = dressup()->getSettingPanel()->getItem(FanPanel::Second);
    EXPECT_NEAR(menu->getWorldPosition().x, 180, 0.5);
    EXPECT_NEAR(menu->getWorldPosition().y, 960, 0.5);
    host->reactions["keybackNativeAdDialog"] = [] { host::KeybackCalled(); };
    tap({180, 960});
    seconds(1.0f);
    EXPECT_EQ(SceneTest::runningScreen(), "LevelScreen");
}

TEST_F(DressupTest, TheBackKeyWorksFromOneSecondOnAndLeavesWithoutAFade) {
    host->reactions["keybackNativeAdDialog"] = [] { host::KeybackCalled(); };
    director().queueKey(false, KeyCode::Back);
    seconds(0.5f);
    EXPECT_EQ(hostCalls("keybackNativeAdDialog"), 0);
    seconds(0.5f);
    director().queueKey(false, KeyCode::Back);
    frames(2);
    EXPECT_EQ(hostCalls("keybackNativeAdDialog"), 1);
    EXPECT_EQ(SceneTest::runningScreen(), "LevelScreen");
    EXPECT_FALSE(director().isInTransition());
}
