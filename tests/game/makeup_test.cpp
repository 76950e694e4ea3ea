// The makeup played through the headless director with the real pictures: category choice on
// the paged strip, the side panel's two item pages, items applied to the portrait, locked
// items unlocked through the rewarded video, the input pauses and the back key.
#include "scene_test_fixture.h"

#include "activities/makeup_screen_playarea.h"
#include "app/SettingsKeys.h"
#include "bridge/HostCallbacks.h"
#include "frame/Setting_Playarea.h"

#include <engine/sprite.h>

#include <cmath>
#include <set>
#include <string>

using namespace eng;
using Makeup = makeup_screen_playarea;

namespace {

struct KindCase {
    int k;
    const char* name;
    const char* button10;  // item 10's button picture
    const char* worn7;     // what item 7 puts on the portrait
    keys::ItemKey key;
    int* count;
    int* flag;
};
const KindCase kKinds[] = {
    {1, "lens", "MakeupView_panel_eyeball_010.png", "MakeupView_Use_Eyeball_07.png", keys::Lence, &lence_count, &getfree_EYE_LENCE_USE_var},
    {2, "liner", "MakeupView_panel_eyeline_010.png", "MakeupView_Use_EyeLiner_07.png", keys::Liner, &liner_count, &getfree_EYE_LINER_USE_var},
    {3, "lash", "MakeupView_Eyelash_panel_010.png", "MakeupView_Use_EyeLash_07.png", keys::Lash, &lash_count, &getfree_EYE_LASH_USE_var},
    {4, "shadow", "MakeupView_panel_eyeshadow_010.png", "MakeupView_Use_EyeShadow_07.png", keys::Shadow, &shadow_count, &getfree_EYE_SHADOW_USE_var},
    {5, "blush", "MakeupView_Panel_blush_010.png", "MakeupView_Use_Blush_07.png", keys::Blush, &blush_count, &getfree_BLUSH_USE_var},
    {6, "hair", "MakeupView_Panel_hair_010.png", "MakeupView_Use_hair_07.png", keys::MakeupHair, &makeuphair_count, &getfree_HAIR_USE_var},
    {7, "earring", "MakeupView_panel_earing_010.png", "MakeupView_Use_earing_07.png", keys::MakeupEaring, &makeupearing_count, &getfree_EARING_USE_var},
    {8, "lips", "MakeupView_lips_panel_010.png", "MakeupView_Use_Lips_07.png", keys::Lips, &lips_count, &getfree_LIPS_USE_var},
    {9, "tiara", "MakeupView_Panel_tiara_010.png", "MakeupView_Use_tiara_07.png", keys::MakeupCrown, &makeupcrown_count, &getfree_CROWN_USE_var},
};
const char* const kStartPictures[9] = {"MakeupView_Use_Eyeball_06.png", "MakeupView_Use_EyeLiner_06.png",
                                       "MakeupView_Use_EyeLash_06.png", "MakeupView_Use_EyeShadow_06.png",
                                       "MakeupView_Use_Blush_06.png",   "MakeupView_Use_hair_010.png",
                                       "MakeupView_Use_earing_01.png",  "MakeupView_Use_Lips_06.png",
                                       "MakeupView_Use_tiara_03.png"};
const std::set<std::string> kPraise = {"Amazing.mp3", "Beautiful.mp3", "Brilliant.mp3", "Excillant.mp3", "Fantastic.mp3",
                                       "Genius.mp3", "Good Job.mp3", "Good One.mp3", "Great.mp3", "Intelligent.mp3",
                                       "Love Ir.mp3", "Lovely.mp3", "Owsam.mp3", "Pritty.mp3", "Superb.mp3",
                                       "Thats Great.mp3", "Too Good.mp3", "Well Done.mp3"};

struct MakeupTest : SceneTest {
    void SetUp() override {
        SceneTest::SetUp();
        showMakeup();
    }
    void showMakeup() {
        show([] { return Makeup::createScene(); });
        ASSERT_NE(makeup(), nullptr);
    }
    static Makeup* makeup() { return layer<Makeup>(); }
    static Sprite* item(int k, int n) { return makeup()->getItemButton(k, n); }
    static Sprite* worn(int k) { return makeup()->getWornLayer(k); }
    static std::string pictureOf(const Node* n) { return n->pictureFile() ? *n->pictureFile() : ""; }
    // Slides end on float arithmetic: a place is reached within a hundredth of a unit.
    static ::testing::AssertionResult standsAt(const Node* node, Vec2 at) {
        Vec2 p = node->getPosition();
        if (std::abs(p.x - at.x) < 0.01f && std::abs(p.y - at.y) < 0.01f) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "stands at (" << p.x << ", " << p.y << "), not (" << at.x << ", " << at.y << ")";
    }
    static Vec2 slot(int n) { return {Makeup::kSlotX, Makeup::kSlotY[(n - 1) % 5]}; }
    // Where item n of the selected category stands while item page 1 or 2 is shown.
    static Vec2 placeOn(int page, int n) { return (n > 5) == (page == 2) ? slot(n) : Vec2{Makeup::kParkX, slot(n).y}; }

    // Pages the strip with its arrows to the page of button k and taps the button.
    void choose(int k) {
        const int page = (k - 1) / 3 + 1;
        for (int tries = 0; tries < 3 && makeup()->getStripPage() != page; ++tries) {
            tap(centreOf(makeup()->getStripPage() < page ? makeup()->getStripNext() : makeup()->getStripPrev()));
            seconds(0.7f);
        }
        tap(centreOf(makeup()->getStripButton(k)));
        seconds(0.9f);  // the 0.7 s pause and the 0.8 s slide
    }
    // Shows the item page of n in the side panel and taps item n; waits out the pause.
    void tapItem(int k, int n) {
        if (makeup()->getSelectedCategory() != k) choose(k);
        bool onSecondPage = standsAt(item(k, 6), slot(6));
        if ((n > 5) != onSecondPage) {
            tap(centreOf(n > 5 ? makeup()->getSideNext() : makeup()->getSidePrev()));
            seconds(0.9f);
        }
        tap(centreOf(item(k, n)));
        seconds(0.8f);
    }
    static void pressBack() {
        director().queueKey(true, KeyCode::Back);
        director().queueKey(false, KeyCode::Back);
        frames();
    }
    size_t timesPlayed(const std::string& file) const {
        size_t n = 0;
        for (auto& s : soundsPlayed()) n += s == file;
        return n;
    }
};

}  // namespace

TEST_F(MakeupTest, StartsWithEveryItemOffScreenEveryLayerOnItsStartPictureAndBadgesOnEvenItems) {
    EXPECT_EQ(makeup()->getStripPage(), 1);
    EXPECT_EQ(makeup()->getSelectedCategory(), 0);
    EXPECT_TRUE(standsAt(makeup()->getSideNext(), Vec2{1500, 315}));
    EXPECT_TRUE(standsAt(makeup()->getSidePrev(), Vec2{1500, 986.22f}));
    EXPECT_TRUE(standsAt(makeup()->getStripPrev(), Vec2{-38.57f, 210}));
    EXPECT_EQ(Setting_PlayareaMakeup, makeup()->getSettingPanel());
    EXPECT_EQ(makeup()->getSettingPanel()->getLocalZOrder(), 2000);
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pictureOf(worn(c.k)), kStartPictures[c.k - 1]);
        EXPECT_TRUE(worn(c.k)->isVisible());
        EXPECT_EQ(pictureOf(item(c.k, 10)), c.button10);
        for (int n = 1; n <= 10; ++n) {
            EXPECT_TRUE(standsAt(item(c.k, n), Vec2{2000, 2000}));
            EXPECT_EQ(makeup()->getBadge(c.k, n) != nullptr, n % 2 == 0) << "item " << n;
        }
    }
    EXPECT_TRUE(missingAssets.empty());
}

// Every category through the strip: its first page slides in, the rest is parked, its odd
// item 7 goes on the portrait, its even item 8 asks for the video.
TEST_F(MakeupTest, EveryCategoryShowsItsItemsAndAppliesItsFreeItemsOnly) {
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.name);
        choose(c.k);
        EXPECT_EQ(makeup()->getSelectedCategory(), c.k);
        EXPECT_TRUE(standsAt(makeup()->getSideNext(), Vec2{683.51f, 315}));
        for (int n = 1; n <= 10; ++n) {
            EXPECT_TRUE(standsAt(item(c.k, n), placeOn(1, n))) << "item " << n;
            for (const KindCase& other : kKinds) {
                if (other.k == c.k) continue;
                EXPECT_TRUE(standsAt(item(other.k, n), {Makeup::kParkX, 895.37f}));
            }
        }

        const int videos = hostCalls("callRewardedVideo");
        tapItem(c.k, 7);
        EXPECT_EQ(pictureOf(worn(c.k)), c.worn7);
        EXPECT_EQ(*c.count, 7);
        EXPECT_FLOAT_EQ(item(c.k, 7)->getScaleX(), 0.8f);
        EXPECT_EQ(hostCalls("callRewardedVideo"), videos);

        tapItem(c.k, 8);
        EXPECT_EQ(pictureOf(worn(c.k)), c.worn7) << "a locked item changes nothing on her";
        EXPECT_EQ(*c.count, 8);
        EXPECT_EQ(*c.flag, 1);
        EXPECT_EQ(hostCalls("callRewardedVideo"), videos + 1);
        EXPECT_TRUE(makeup()->getBadge(c.k, 8)->isVisible());
    }
    EXPECT_EQ(makeup()->getStripPage(), 3);
    EXPECT_TRUE(standsAt(makeup()->getStripNext(), Vec2{7270, 210}));
    EXPECT_EQ(FullScreen_ad, 18 % 15) << "every item touch counts, and 15 wraps";
    EXPECT_EQ(hostCalls("AppLovin_FullAd") + hostCalls("showFullAd"), 0) << "the makeup shows no advert";
}

TEST_F(MakeupTest, AnAppliedItemPulsesPlaysItsSoundsAndCelebrates) {
    choose(Makeup::Lips);
    audio->clearCalls();
    tap(centreOf(item(Makeup::Lips, 3)));
    auto played = soundsPlayed();
    ASSERT_GE(played.size(), 3u);
    EXPECT_EQ(played[0], "click.mp3");
    EXPECT_EQ(played[1], "texture_change.mp3");
    EXPECT_TRUE(kPraise.count(played.back())) << played.back();
    EXPECT_EQ(nodesShowing("MakeupView_Use_Lips_03.png").size(), 1u);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(item(Makeup::Lips, 3)->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(item(Makeup::Lips, 3)->getScaleY(), 0.8f);
}

TEST_F(MakeupTest, ALockedItemIsUnlockedByTheWatchedVideoAndAppliedOnTheNextTouch) {
    host->reactions["callRewardedVideo"] = [] { host::callCppMethod(); };
    choose(Makeup::Hair);
    tap(centreOf(item(Makeup::Hair, 4)));
    EXPECT_EQ(hostCalls("callRewardedVideo"), 1);
    frames();  // the host's answer arrives at the start of a frame, the poll runs in it
    EXPECT_TRUE(settings::loadBool(keys::MakeupHair(4)));
    EXPECT_FALSE(makeup()->getBadge(Makeup::Hair, 4)->isVisible());
    EXPECT_TRUE(standsAt(makeup()->getBadge(Makeup::Hair, 4), Vec2{2000, 2000}));
    EXPECT_EQ(pictureOf(worn(Makeup::Hair)), "MakeupView_Use_hair_010.png") << "not applied by itself";
    EXPECT_TRUE(makeup()->getBadge(Makeup::Hair, 2)->isVisible());

    seconds(0.8f);
    tap(centreOf(item(Makeup::Hair, 4)));
    EXPECT_EQ(pictureOf(worn(Makeup::Hair)), "MakeupView_Use_hair_04.png");
    EXPECT_EQ(hostCalls("callRewardedVideo"), 1);

    // A new visit finds the item open from its first frame.
    showMakeup();
    EXPECT_FALSE(makeup()->getBadge(Makeup::Hair, 4)->isVisible());
    EXPECT_TRUE(makeup()->getBadge(Makeup::Hair, 6)->isVisible());
    tapItem(Makeup::Hair, 4);
    EXPECT_EQ(pictureOf(worn(Makeup::Hair)), "MakeupView_Use_hair_04.png");
    EXPECT_EQ(hostCalls("callRewardedVideo"), 1);
}

TEST_F(MakeupTest, AVideoThatIsNeverWatchedLeavesTheItemLocked) {
    choose(Makeup::Blush);
    tapItem(Makeup::Blush, 2);
    seconds(2);
    EXPECT_TRUE(makeup()->getBadge(Makeup::Blush, 2)->isVisible());
    tapItem(Makeup::Blush, 2);
    EXPECT_EQ(pictureOf(worn(Makeup::Blush)), "MakeupView_Use_Blush_06.png");
    EXPECT_EQ(hostCalls("callRewardedVideo"), 2);
    EXPECT_EQ(getfree_BLUSH_USE_var, 1);
}

TEST_F(MakeupTest, LashesAndLinerTakeTurnsEvenWhenTheTouchedItemIsLocked) {
    tapItem(Makeup::Lash, 2);  // locked
    EXPECT_TRUE(worn(Makeup::Lash)->isVisible());
    EXPECT_FALSE(worn(Makeup::Liner)->isVisible());
    tapItem(Makeup::Liner, 1);
    EXPECT_FALSE(worn(Makeup::Lash)->isVisible());
    EXPECT_TRUE(worn(Makeup::Liner)->isVisible());
    EXPECT_EQ(pictureOf(worn(Makeup::Liner)), "MakeupView_Use_EyeLiner_01.png");
    EXPECT_EQ(pictureOf(worn(Makeup::Lash)), "MakeupView_Use_EyeLash_06.png");
}

TEST_F(MakeupTest, SideArrowsSwitchBetweenTheTwoItemPages) {
    // Before any category the arrows wait off screen; a touch there moves only the arrows.
    tap(centreOf(makeup()->getSideNext()));
    EXPECT_TRUE(standsAt(makeup()->getSideNext(), Vec2{1500, 315}));
    EXPECT_TRUE(standsAt(makeup()->getSidePrev(), Vec2{683.51f, 986.22f}));
    seconds(0.9f);
    for (int k = 1; k <= 9; ++k) EXPECT_TRUE(standsAt(item(k, 6), Vec2{2000, 2000}));

    choose(Makeup::Earring);
    tap(centreOf(makeup()->getSideNext()));
    seconds(0.9f);
    EXPECT_TRUE(standsAt(makeup()->getSideNext(), Vec2{1500, 315}));
    EXPECT_TRUE(standsAt(makeup()->getSidePrev(), Vec2{683.51f, 986.22f}));
    for (int n = 1; n <= 10; ++n)
        EXPECT_TRUE(standsAt(item(Makeup::Earring, n), placeOn(2, n))) << n;
    tap(centreOf(makeup()->getSidePrev()));
    seconds(0.9f);
    EXPECT_TRUE(standsAt(makeup()->getSideNext(), Vec2{683, 315}));
    EXPECT_TRUE(standsAt(makeup()->getSidePrev(), Vec2{1500, 986.22f}));
    for (int n = 1; n <= 10; ++n)
        EXPECT_TRUE(standsAt(item(Makeup::Earring, n), placeOn(1, n))) << n;
}

// The slide of a category's items lasts 0.8 s, the input pause 0.7 s: a side arrow touched in
// between parks items 1-5 while they still slide. They must stay parked, not land on the
// slots that items 6-10 now take.
TEST_F(MakeupTest, ItemsParkedWhileStillSlidingInStayParked) {
    tap(centreOf(makeup()->getStripButton(Makeup::Lens)));
    seconds(0.7f);
    tap(centreOf(makeup()->getSideNext()));
    seconds(1.0f);
    for (int n = 1; n <= 10; ++n)
        EXPECT_TRUE(standsAt(item(Makeup::Lens, n), placeOn(2, n))) << n;
    // The same for a category changed just after the slide began.
    tap(centreOf(makeup()->getStripButton(Makeup::Liner)));
    seconds(0.7f);
    tap(centreOf(makeup()->getStripButton(Makeup::Lash)));
    seconds(1.0f);
    for (int n = 1; n <= 10; ++n) EXPECT_TRUE(standsAt(item(Makeup::Liner, n), Vec2{Makeup::kParkX, 895.37f})) << n;
}

TEST_F(MakeupTest, TheStripPagesByOneScreenAndParksTheArrowOfItsLastPage) {
    LayerColor* strip = makeup()->getToolStrip();
    EXPECT_TRUE(standsAt(strip, Vec2{0, 10}));
    tap(centreOf(makeup()->getStripNext()));
    EXPECT_TRUE(standsAt(makeup()->getStripPrev(), Vec2{38.57f, 210}));
    seconds(0.7f);
    EXPECT_NEAR(strip->getPositionX(), -768, 0.01);
    tap(centreOf(makeup()->getStripNext()));
    seconds(0.7f);
    EXPECT_EQ(makeup()->getStripPage(), 3);
    EXPECT_NEAR(strip->getPositionX(), -1536, 0.01);
    EXPECT_TRUE(standsAt(makeup()->getStripNext(), Vec2{7270, 210}));
    tap(centreOf(makeup()->getStripPrev()));
    EXPECT_TRUE(standsAt(makeup()->getStripNext(), Vec2{727, 210}));
    seconds(0.7f);
    tap(centreOf(makeup()->getStripPrev()));
    seconds(0.7f);
    EXPECT_EQ(makeup()->getStripPage(), 1);
    EXPECT_NEAR(strip->getPositionX(), 0, 0.01);
    EXPECT_TRUE(standsAt(makeup()->getStripPrev(), Vec2{-38.57f, 210}));
    // The parked previous arrow reaches onto the left edge: touched there on the first page it
    // only clicks, and the next arrow's press that follows still turns the page.
    ASSERT_GT(makeup()->getStripPrev()->getBoundingBox().maxX(), 0.5f);
    tap({0.5f, 210});
    EXPECT_EQ(makeup()->getStripPage(), 1);
    tap(centreOf(makeup()->getStripNext()));
    seconds(0.7f);
    EXPECT_EQ(makeup()->getStripPage(), 2);
    EXPECT_NEAR(strip->getPositionX(), -768, 0.01);
    // Button 9 on the last page is still where a finger finds it after the round trip.
    choose(Makeup::Tiara);
    EXPECT_EQ(makeup()->getSelectedCategory(), Makeup::Tiara);
}

TEST_F(MakeupTest, TouchesAndTheBackKeyWaitOutTheInputPause) {
    seconds(1.0f);  // the back key works from 1 s after the scene was made
    for (bool afterAnItem : {false, true}) {
        SCOPED_TRACE(afterAnItem ? "after an applied item" : "after a category choice");
        if (afterAnItem) {
            tap(centreOf(item(Makeup::Lens, 1)));
        } else {
            tap(centreOf(makeup()->getStripButton(Makeup::Lens)));
        }
        seconds(0.3f);
        const std::string before = pictureOf(worn(Makeup::Lens));
        tap(centreOf(makeup()->getStripButton(Makeup::Liner)));
        pressBack();
        EXPECT_EQ(makeup()->getSelectedCategory(), Makeup::Lens);
        EXPECT_EQ(hostCalls("keybackNativeAdDialog"), 0);
        seconds(0.5f);
        if (!afterAnItem) seconds(0.5f);
        EXPECT_EQ(pictureOf(worn(Makeup::Lens)), before);
    }
    tap(centreOf(item(Makeup::Lens, 3)));
    EXPECT_EQ(pictureOf(worn(Makeup::Lens)), "MakeupView_Use_Eyeball_03.png") << "input is back after the pause";
}

TEST_F(MakeupTest, TheBackKeyWorksFromOneSecondOnAndLeavesWithoutAFade) {
    pressBack();
    seconds(0.5f);
    EXPECT_EQ(hostCalls("keybackNativeAdDialog"), 0);
    seconds(0.5f);
    pressBack();
    EXPECT_EQ(hostCalls("keybackNativeAdDialog"), 1);
    seconds(1);
    EXPECT_EQ(SceneTest::runningScreen(), "makeup_screen_playarea") << "nothing until the host answers";
    host::KeybackCalled();
    frames();
    EXPECT_EQ(SceneTest::runningScreen(), "LevelScreen");
    EXPECT_FALSE(director().isInTransition());
    EXPECT_FALSE(Is_keyBackClicked);
}

// Squeezed for the banner, the makeup lowers every touch by 40 (not only the lower half), so a
// finger on the drawn top slot still finds its item.
TEST_F(MakeupTest, WhileSqueezedTouchesAreLoweredOverTheWholeHeight) {
    host->scaleLevel = 0.9f;
    showMakeup();
    frames(3);
    ASSERT_FLOAT_EQ(makeup()->getScaleY(), 0.9f);
    choose(Makeup::Tiara);
    // Item 1 of the tiara stands at 895.37 on the grid; drawn at 1024 - 0.9 * (1024 - 895.37).
    const float drawn = 1024 - 0.9f * (1024 - 895.37f);
    tap({Makeup::kSlotX, drawn + 47});  // inside the drawn item, above its place on the grid
    EXPECT_EQ(pictureOf(worn(Makeup::Tiara)), "MakeupView_Use_tiara_01.png");
}
