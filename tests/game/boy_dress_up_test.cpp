// The boy's dress-up through the headless director with the real pictures: categories and items
// tapped in their lists, worn pictures, locks and their unlock by a watched rewarded video.
#include "scene_test_fixture.h"

#include "activities/Boy_DressUp.h"
#include "app/Globals.h"
#include "app/SettingsKeys.h"
#include "bridge/HostCallbacks.h"
#include "frame/Setting_Playarea.h"

#include <engine/sprite.h>

#include <algorithm>
#include <set>

using namespace eng;

namespace {

std::string worn(int c, int n) { return "Boy_DressUp_Use_Item_" + std::to_string(c) + "_" + std::to_string(n) + ".png"; }
std::string offered(int c, int n) { return "Boy_DressUp_Panel_Item_" + std::to_string(c) + "_" + std::to_string(n) + ".png"; }

struct BoyDressUpTest : SceneTest {
    void SetUp() override {
        SceneTest::SetUp();
        show([] { return Boy_DressUp::createScene(); });
        ASSERT_NE(boy(), nullptr);
    }
    static Boy_DressUp* boy() { return layer<Boy_DressUp>(); }
    static const std::string& pictureOf(const Node* n) { return *n->pictureFile(); }

    static void category(int c) {
        tap(centreOf(boy()->getToolButtons()[static_cast<size_t>(c - 1)]));
        seconds(0.6f);
    }
    // Scrolls the item list by dragging inside it until button n lies wholly in it, then taps it.
    static void item(int n) {
        Node* button = boy()->getItemButton(n);
        const Rect view = boy()->getItemList()->getWorldBoundingBox();
        for (int tries = 0; tries < 8; ++tries) {
            Rect box = button->getWorldBoundingBox();
            if (box.minY() >= view.minY() && box.maxY() <= view.maxY()) break;
            float shift = std::clamp(view.midY() - box.midY(), -250.0f, 250.0f);
            drag({725, view.midY() - shift / 2}, {725, view.midY() + shift / 2}, 10);
            seconds(0.6f);
        }
        tap(centreOf(button));
    }
    int videos() const { return hostCalls("callRewardedVideo"); }
    static std::string wornPicture(int k) { return pictureOf(boy()->getWornItem(k)); }
};

TEST_F(BoyDressUpTest, StartsInTheTenthItemsWithCategoryOneChosenAndTheItemListAway) {
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(wornPicture(k), worn(k, 10));
    EXPECT_EQ(Boy_DressUp_MainTool_clicked, 1);
    EXPECT_GT(boy()->getItemList()->getWorldBoundingBox().minX(), 768);
    EXPECT_EQ(Setting_Boy_DressUp, boy()->getSettingPanel());
    EXPECT_EQ(setting_panel_open_mode, 1);
    for (auto* b : boy()->getToolButtons()) EXPECT_TRUE(b->isEnabled() && b->getOpacity() == 255);
    EXPECT_TRUE(missingAssets.empty()) << missingAssets.front();
}

TEST_F(BoyDressUpTest, CategoryAndItemButtonsAnswerOnTouchEndOnly) {
    const Vec2 at = centreOf(boy()->getToolButtons()[2]);
    touch(TouchPhase::Began, at);
    seconds(0.5f);
    EXPECT_GT(boy()->getItemList()->getPositionX(), 768) << "the list came in on touch begin";
    EXPECT_TRUE(soundsPlayed().empty());
    touch(TouchPhase::Ended, at);
    frames();
    EXPECT_EQ(boy()->getItemList()->getPosition(), Vec2(650, 352));
    EXPECT_EQ(Boy_DressUp_MainTool_clicked, 3);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"click.mp3"});

    seconds(0.6f);
    const Vec2 first = centreOf(boy()->getItemButton(1));
    touch(TouchPhase::Began, first);
    seconds(1);
    EXPECT_EQ(wornPicture(3), worn(3, 10));
    touch(TouchPhase::Ended, first);
    seconds(1);
    EXPECT_EQ(wornPicture(3), worn(3, 1));
}

TEST_F(BoyDressUpTest, ACategoryOffersItsTenItemsWithItsOwnLocksOnTheEvenOnes) {
    for (int c : {2, 4, 1}) {
        category(c);
        for (int n = 1; n <= 10; ++n) {
            SCOPED_TRACE(testing::Message() << "category " << c << " item " << n);
            EXPECT_EQ(pictureOf(boy()->getItemButton(n)), offered(c, n));
            for (int k = 1; k <= 4 && n % 2 == 0; ++k) {
                Node* lock = boy()->getLock(k, n);
                const bool onButton = boy()->getItemButton(n)->getContentSize().width / 2 == lock->getPositionX();
                EXPECT_EQ(onButton, k == c) << "lock of category " << k;
                EXPECT_TRUE(lock->isVisible());
            }
        }
    }
}

TEST_F(BoyDressUpTest, AFreeItemFliesOntoTheBoyAndIsWornWithACelebration) {
    category(2);
    const size_t layerChildren = boy()->getChildren().size();
    item(5);
    const auto copies = nodesShowing(worn(2, 5));
    ASSERT_EQ(copies.size(), 1u) << "the flying copy";
    EXPECT_EQ(copies[0]->getParent(), boy());
    EXPECT_EQ(Boy_DressUp_SubTool_clicked, 5);
    seconds(0.3f);
    EXPECT_EQ(wornPicture(2), worn(2, 10)) << "worn only when the copy arrives";
    seconds(0.3f);
    EXPECT_EQ(wornPicture(2), worn(2, 5));
    EXPECT_EQ(praised(), 1u);
    // The copy is gone: a long play does not pile up hidden copies (the celebration stays a while).
    EXPECT_EQ(nodesShowing(worn(2, 5)).size(), 1u);
    EXPECT_EQ(boy()->getChildren().size(), layerChildren + 1) << "only the celebration was added";
    EXPECT_EQ(videos(), 0);
}

TEST_F(BoyDressUpTest, ALockedItemPulsesAndAsksForAVideoButIsNotWorn) {
    category(1);
    item(4);
    frames(6);
    EXPECT_EQ(videos(), 1);
    EXPECT_EQ(Boy_DressUp_MainTool_clicked, 1);
    EXPECT_EQ(Boy_DressUp_SubTool_clicked, 4);
    EXPECT_LT(boy()->getItemButton(4)->getScaleX(), 1.0f) << "the button pulses";
    seconds(1);
    EXPECT_EQ(wornPicture(1), worn(1, 10));
    EXPECT_TRUE(nodesShowing(worn(1, 4)).empty());
    EXPECT_EQ(praised(), 0u);
    EXPECT_TRUE(boy()->getLock(1, 4)->isVisible());
}

TEST_F(BoyDressUpTest, AWatchedVideoTakesTheLockOffAndTheNextTapWearsTheItemForGood) {
    host->reactions["callRewardedVideo"] = [] { host::callCppMethod(); };
    category(3);
    item(6);
    frames(2);
    EXPECT_TRUE(settings::loadBool(keys::BoyDressLock(3, 6)));
    EXPECT_FALSE(boy()->getLock(3, 6)->isVisible());
    EXPECT_EQ(wornPicture(3), worn(3, 10)) << "the unlocking tap wears nothing";

    // Away to another category and back: the lock stays off.
    category(4);
    EXPECT_TRUE(boy()->getLock(4, 6)->isVisible());
    category(3);
    frames(1);
    EXPECT_FALSE(boy()->getLock(3, 6)->isVisible());
    item(6);
    seconds(0.6f);
    EXPECT_EQ(wornPicture(3), worn(3, 6));
    EXPECT_EQ(videos(), 1);

    // A new visit finds it unlocked from the first frame.
    show([] { return Boy_DressUp::createScene(); });
    EXPECT_FALSE(boy()->getLock(3, 6)->isVisible());
    EXPECT_TRUE(boy()->getLock(3, 8)->isVisible());
}

// While the video is on, the child may go on tapping: the watched video must still unlock the
// item it was asked for, not whatever was tapped last when the host answers.
TEST_F(BoyDressUpTest, TapsWhileTheVideoPlaysDoNotRedirectItsUnlock) {
    category(2);
    item(8);
    ASSERT_EQ(videos(), 1);
    category(4);
    item(3);  // free: worn at once
    seconds(0.6f);
    EXPECT_EQ(wornPicture(4), worn(4, 3));
    EXPECT_EQ(Boy_DressUp_MainTool_clicked, 2);
    EXPECT_EQ(Boy_DressUp_SubTool_clicked, 8);

    host::callCppMethod();  // the video ends now
    frames(2);
    EXPECT_TRUE(settings::loadBool(keys::BoyDressLock(2, 8)));
    EXPECT_FALSE(settings::loadBool(keys::BoyDressLock(4, 3)));
    EXPECT_FALSE(boy()->getLock(2, 8)->isVisible());
    // Once answered, the globals follow the player's choices again.
    EXPECT_EQ(Boy_DressUp_MainTool_clicked, 4);
    EXPECT_EQ(Boy_DressUp_SubTool_clicked, 3);

    // A second locked item asked for replaces the first request.
    item(10);
    category(1);
    item(2);
    EXPECT_EQ(videos(), 3);
    host::callCppMethod();
    frames(2);
    EXPECT_TRUE(settings::loadBool(keys::BoyDressLock(1, 2)));
    EXPECT_FALSE(settings::loadBool(keys::BoyDressLock(4, 10)));
}

// An item tapped just before a category change is worn in its own category, not as the other
// category's item of the same number (which might still be locked).
TEST_F(BoyDressUpTest, ACategoryChangeDuringTheFlightWearsTheTappedItemWhereItBelongs) {
    category(1);
    item(7);
    category(2);
    seconds(0.6f);
    EXPECT_EQ(wornPicture(1), worn(1, 7));
    EXPECT_EQ(wornPicture(2), worn(2, 10));

    // Two items of different categories in quick succession are both worn.
    item(9);
    category(3);
    item(1);
    seconds(0.6f);
    EXPECT_EQ(wornPicture(2), worn(2, 9));
    EXPECT_EQ(wornPicture(3), worn(3, 1));
}

TEST_F(BoyDressUpTest, TappingTheClothesOnTheBoyChangesNothing) {
    category(1);
    const size_t sounds = soundsPlayed().size();
    for (int k = 1; k <= 4; ++k) tap(centreOf(boy()->getWornItem(k)));
    seconds(1);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(wornPicture(k), worn(k, 10));
    EXPECT_EQ(soundsPlayed().size(), sounds);
    EXPECT_EQ(Boy_DressUp_MainTool_clicked, 1);
    EXPECT_EQ(videos(), 0);
}
}  // namespace
