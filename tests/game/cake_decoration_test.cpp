// The cake decoration through the headless director with the real pictures: taps on the strip's
// choices, the arrows that page it, and the parts they put on the cake.
#include "scene_test_fixture.h"

#include "activities/CakeDecoration.h"
#include "app/Globals.h"
#include "frame/Setting_Playarea.h"

#include <engine/sprite.h>

#include <cmath>

using namespace eng;
using Part = CakeDecoration::Part;

namespace {
struct CakeDecorationTest : SceneTest {
    void SetUp() override {
        SceneTest::SetUp();
        show([] { return CakeDecoration::createScene(); });
        ASSERT_NE(cake(), nullptr);
        seconds(1.1f);  // table and plate slide in
    }
    static CakeDecoration* cake() { return layer<CakeDecoration>(); }
    static const std::string& pictureOf(const Node* n) { return *n->pictureFile(); }

    static void next() { tap(centreOf(cake()->getNextArrow())); }
    static void previous() { tap(centreOf(cake()->getPreviousArrow())); }
    // Pages the strip and lets it settle.
    static void turnTo(int page) {
        while (cake()->getStripPage() < page) next(), seconds(0.6f);
        while (cake()->getStripPage() > page) previous(), seconds(0.6f);
    }
    static void choose(int page, int n) {
        turnTo(page);
        tap(centreOf(cake()->getChoice(page, n)));
    }
    std::string lastSound() const {
        auto played = soundsPlayed();
        return played.empty() ? "" : played.back();
    }
};

TEST_F(CakeDecorationTest, StartsWithAnEmptyPlateOnPageZeroAndTheFanAtTheBottomLeft) {
    for (int p = 0; p < CakeDecoration::PartCount; ++p) EXPECT_FALSE(cake()->getPart(Part(p))->isVisible()) << "part " << p;
    EXPECT_EQ(cake()->getStripPage(), 0);
    EXPECT_EQ(cake()->getPreviousArrow()->getOpacity(), 150);
    EXPECT_EQ(cake()->getNextArrow()->getOpacity(), 255);
    EXPECT_EQ(Setting_CakeDecoration, cake()->getSettingPanel());
    EXPECT_EQ(setting_panel_open_mode, 3);
    EXPECT_EQ(cake()->getSettingPanel()->getPosition(), Vec2(0, -900));
    EXPECT_EQ(cake()->getSettingPanel()->getLocalZOrder(), 1000);
    EXPECT_TRUE(missingAssets.empty()) << missingAssets.front();
}

// Each choice, from its own page, puts its picture on its part of the cake with its sound.
struct Choice {
    int page, n;
    Part part;
    const char* picture;
    const char* sound;
};
const Choice kChoices[] = {
    {0, 3, Part::Base, "CakeDecoration_cake_3.png", "tap_sound.mp3"},
    {2, 2, Part::Cream, "CakeDecoration_cake_use_2.png", "Change_Sound.mp3"},
    {3, 5, Part::Clipart, "CakeDecoration_clipart_5.png", "click.mp3"},
    {3, 1, Part::Clipart, "CakeDecoration_clipart_1.png", "click.mp3"},
    {4, 4, Part::Toy, "CakeDecoration_toy_4.png", "texture_change.mp3"},
    {4, 1, Part::Toy, "CakeDecoration_toy_1.png", "texture_change.mp3"},
};

TEST_F(CakeDecorationTest, EveryKindOfChoicePutsItsPictureOnItsPartWithItsSound) {
    for (const Choice& c : kChoices) {
        Sprite* part = cake()->getPart(c.part);
        choose(c.page, c.n);
        EXPECT_TRUE(part->isVisible()) << c.picture;
        EXPECT_EQ(pictureOf(part), c.picture);
        EXPECT_EQ(lastSound(), c.sound) << c.picture;
        EXPECT_EQ(cake()->getPart(c.part), part) << "the same sprite takes the new picture";
    }
    EXPECT_EQ(cake()->getChosenCake(), 3);
    EXPECT_EQ(cake()->getChosenClipart(), 1);
    EXPECT_EQ(cake()->getChosenToy(), 1);
}

TEST_F(CakeDecorationTest, TiersFollowTheChosenCakeButANewBaseLeavesTheTierOnTheCake) {
    // Before a base: one tier of each cake on offer, and a tap takes cake 0's tier.
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(pictureOf(cake()->getChoice(1, n)), "CakeDecoration_cake_" + std::to_string(n) + "_" + std::to_string(n) + "_panel.png");
    choose(1, 2);
    EXPECT_EQ(pictureOf(cake()->getPart(Part::Tier)), "CakeDecoration_cake_0_2.png");
    EXPECT_FALSE(cake()->getPart(Part::Base)->isVisible());
    EXPECT_EQ(lastSound(), "click.mp3");

    choose(0, 1);
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(pictureOf(cake()->getChoice(1, n)), "CakeDecoration_cake_1_" + std::to_string(n) + "_panel.png");
    EXPECT_EQ(pictureOf(cake()->getPart(Part::Tier)), "CakeDecoration_cake_0_2.png") << "the tier on the cake stays";
    choose(1, 3);
    EXPECT_EQ(pictureOf(cake()->getPart(Part::Tier)), "CakeDecoration_cake_1_3.png");
    choose(0, 2);
    EXPECT_EQ(pictureOf(cake()->getPart(Part::Tier)), "CakeDecoration_cake_1_3.png");
    EXPECT_EQ(pictureOf(cake()->getChoice(1, 1)), "CakeDecoration_cake_2_1_panel.png");
    EXPECT_TRUE(missingAssets.empty()) << missingAssets.front();
}

TEST_F(CakeDecorationTest, OnlyThePageInViewCanBeHit) {
    // Page 0's first base and page 1's first tier stand at the same screen point once paged.
    const Vec2 at = centreOf(cake()->getChoice(0, 1));
    turnTo(1);
    EXPECT_FALSE(cake()->getChoice(0, 1)->getWorldBoundingBox().intersectsRect({0, 0, 768, 1024}));
    tap(at);
    EXPECT_FALSE(cake()->getPart(Part::Base)->isVisible());
    EXPECT_TRUE(cake()->getPart(Part::Tier)->isVisible());
    // A tap beside every choice does nothing.
    const size_t sounds = soundsPlayed().size();
    tap({384, 700});
    EXPECT_EQ(soundsPlayed().size(), sounds);
}

TEST_F(CakeDecorationTest, ArrowsAreDeadAtTheEndsAndQuickTapsStillEndOnAWholePage) {
    const float x0 = cake()->getStrip()->getPositionX();
    previous();
    seconds(0.6f);
    EXPECT_EQ(cake()->getStripPage(), 0);
    EXPECT_EQ(cake()->getStrip()->getPositionX(), x0);

    // Two taps within one move: the moves add up to two pages.
    next();
    next();
    seconds(0.6f);
    EXPECT_EQ(cake()->getStripPage(), 2);
    EXPECT_NEAR(cake()->getStrip()->getPositionX(), x0 - 2 * 768, 0.01);
    EXPECT_EQ(cake()->getPreviousArrow()->getOpacity(), 255);

    turnTo(4);
    EXPECT_EQ(cake()->getNextArrow()->getOpacity(), 150);
    next();
    seconds(0.6f);
    EXPECT_EQ(cake()->getStripPage(), 4);
    EXPECT_NEAR(cake()->getStrip()->getPositionX(), x0 - 4 * 768, 0.01);

    turnTo(0);
    EXPECT_EQ(cake()->getPreviousArrow()->getOpacity(), 150);
    EXPECT_EQ(cake()->getNextArrow()->getOpacity(), 255);
    EXPECT_NEAR(cake()->getStrip()->getPositionX(), x0, 0.01);
}
}  // namespace

// Neighbouring choices may overlap (their pictures are wider than their spacing): a tap where two
// overlap chooses only the one drawn on top, with one sound.
TEST_F(CakeDecorationTest, ATapWhereTwoChoicesOverlapChoosesOnlyTheOneOnTop) {
    struct Case {
        int page, under, onTop;
        Part part;
        int (CakeDecoration::*chosen)() const;
    };
    for (const Case& c : {Case{3, 4, 5, Part::Clipart, &CakeDecoration::getChosenClipart},
                          Case{4, 3, 4, Part::Toy, &CakeDecoration::getChosenToy}}) {
        turnTo(c.page);
        Sprite* under = cake()->getChoice(c.page, c.under);
        Sprite* top = cake()->getChoice(c.page, c.onTop);
        // Half of the lower one under the upper one, whatever the pictures' widths.
        under->setPosition(top->getPosition() - Vec2{top->getBoundingBox().size.width / 2, 0});
        const Rect a = under->getWorldBoundingBox(), b = top->getWorldBoundingBox();
        const Vec2 overlap{(std::max(a.minX(), b.minX()) + std::min(a.maxX(), b.maxX())) / 2, b.midY()};
        const size_t sounds = soundsPlayed().size();
        tap(overlap);
        EXPECT_EQ((cake()->*c.chosen)(), c.onTop) << "page " << c.page;
        EXPECT_EQ(soundsPlayed().size(), sounds + 1) << "page " << c.page;
    }
}
