// The feet spa played through the headless director with the real pictures: their sizes decide
// every hit, so these tests also show that each step can be finished by ordinary strokes that
// begin above the tool strip.
#include "scene_test_fixture.h"

#include "activities/FeetSpa.h"
#include "headless/offscreen_view.h"

#include <engine/sprite.h>

#include <algorithm>
#include <set>

using namespace eng;

namespace {
constexpr Vec2 kStart{700, 560};   // beside the foot, on no spot, tool or button
constexpr Vec2 kPicked{700, 854};  // where a picked tool comes to

struct FeetSpaTest : SceneTest {
    void SetUp() override {
        SceneTest::SetUp();
        show([] { return FeetSpa::createScene(); });
        ASSERT_NE(spa(), nullptr);
    }

    static FeetSpa* spa() { return layer<FeetSpa>(); }
    static ui::Button* button(int n) { return spa()->getToolButtons()[static_cast<size_t>(n - 1)]; }
    static void pick(int n) { pickTool(spa(), n, 162); }
    static void stroke(const std::vector<Vec2>& points) { SceneTest::stroke(kStart, points); }

    // What tool n works on.
    static std::vector<Sprite*> targets(int tool) {
        switch (tool) {
        case 1: case 2: return spa()->getBubbles();
        case 3: return spa()->getDrops();
        case 5: return spa()->getLongNails();
        case 6: return {spa()->getDirtyNails()[0]};
        default: return spa()->getPolishSpots();
        }
    }
    // Where the finger goes for tool n to work on a target centred at p: each tool's marker
    // lies at its own offset from the finger.
    static Vec2 fingerFor(int tool, Vec2 p) {
        switch (tool) {
        case 2: return {p.x, p.y - 150};
        case 4: return {p.x + 50, p.y - 90};
        case 5: return {p.x + 60, p.y + 110};
        case 7: case 8: case 9: case 10: case 11: return {p.x + 110, p.y + 110};
        default: return p;
        }
    }
    static std::vector<Vec2> fingersOver(int tool, const std::vector<Sprite*>& spots) {
        std::vector<Vec2> out;
        for (Sprite* s : spots) out.push_back(fingerFor(tool, centreOf(s)));
        return out;
    }
    // Works tool n over every target, one move each, until its step ends.
    void work(int tool) {
        const bool polish = tool >= 7;
        for (int round = 0; round < 3 && spa()->getCurrentTool() == tool; ++round) {
            touch(TouchPhase::Began, kStart);
            frames();
            for (Vec2 p : fingersOver(tool, targets(tool))) {
                touch(TouchPhase::Moved, p);
                frames();
                if (spa()->getCurrentTool() != tool) break;
            }
            touch(TouchPhase::Ended, kStart);
            frames();
            if (polish) break;
        }
    }
    // Plays every step before `step` and lets the last one settle.
    void playUpTo(int step) {
        for (int s = 1; s < step && s <= 6; ++s) {
            pick(s);
            work(s);
            ASSERT_EQ(spa()->getCurrentTool(), 100) << "step " << s << " did not end";
            seconds(s == 6 ? 9.5f : 1.5f);
        }
    }
    std::vector<int> enabledButtons() const {
        std::vector<int> out;
        for (auto* b : spa()->getToolButtons())
            if (b->isEnabled()) out.push_back(b->getTag());
        return out;
    }
    static std::vector<int> colours() { return {7, 8, 9, 10, 11}; }
    static int tagCount(const std::vector<Sprite*>& spots, int tag) {
        return static_cast<int>(std::count_if(spots.begin(), spots.end(), [tag](Sprite* s) { return s->getTag() == tag; }));
    }
};
}  // namespace

TEST_F(FeetSpaTest, WithNoToolInHandAStrokeMovesOnlyTheMarker) {
    ASSERT_EQ(spa()->getCurrentTool(), 0);
    EXPECT_EQ(enabledButtons(), std::vector<int>{1});
    stroke(fingersOver(1, spa()->getBubbles()));
    EXPECT_EQ(tagCount(spa()->getBubbles(), 1), FeetSpa::kBubbles);
    EXPECT_EQ(spa()->getLatherCounter(), 0);
    EXPECT_TRUE(soundsPlayed().empty());
    EXPECT_EQ(spa()->getTool(1)->getPositionX(), 1200);
}

TEST_F(FeetSpaTest, EachStepHandsOnToTheNextTool) {
    struct Step {
        int tool;
        std::vector<int> enabledAfter;
    };
    const Step steps[] = {{1, {2}}, {2, {3}}, {3, {4}}, {4, {5}}, {5, {6}}, {6, colours()}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.tool);
        EXPECT_EQ(enabledButtons(), std::vector<int>{s.tool});
        EXPECT_EQ(button(s.tool)->getOpacity(), 255);
        pick(s.tool);
        EXPECT_EQ(spa()->getCurrentTool(), s.tool);
        EXPECT_EQ(spa()->getTool(s.tool)->getPosition(), (s.tool == 6 ? Vec2{600, 854} : kPicked));
        const size_t praiseBefore = praised();
        work(s.tool);
        EXPECT_EQ(spa()->getCurrentTool(), 100);
        EXPECT_EQ(enabledButtons(), s.enabledAfter);
        EXPECT_FALSE(Is_Effect_Sound_Playing);
        if (s.tool < 6) {
            const float workingY = spa()->getTool(s.tool)->getPositionY();
            seconds(0.9f);
            EXPECT_EQ(spa()->getTool(s.tool)->getPosition(), (Vec2{1200, workingY}));
            EXPECT_EQ(praised(), praiseBefore);
            seconds(0.2f);
            EXPECT_EQ(praised(), praiseBefore + 1);
            seconds(0.5f);
        } else {
            seconds(9.5f);
            EXPECT_EQ(praised(), praiseBefore + 1);
        }
    }
}

TEST_F(FeetSpaTest, ShowerCountsEachBubbleDownOnceAndTheDirtGoesWithTheFirst) {
    playUpTo(2);
    pick(2);
    ASSERT_EQ(spa()->getLatherCounter(), FeetSpa::kBubbles);
    Sprite* first = spa()->getBubbles()[0];
    const Vec2 finger = fingerFor(2, centreOf(first));
    stroke({finger, finger + Vec2{1, 0}, finger});
    const int rinsed = FeetSpa::kBubbles - spa()->getLatherCounter();
    EXPECT_GE(rinsed, 1);
    EXPECT_EQ(rinsed, tagCount(spa()->getBubbles(), 1)) << "a bubble rubbed again is not counted again";
    seconds(1.0f);
    EXPECT_EQ(spa()->getDirt()->getOpacity(), 0) << "the dirt fades with the first rinsed bubble";
    // Only even-numbered drops show, and they drip.
    for (int i = 1; i <= FeetSpa::kBubbles; ++i) {
        Sprite* drop = spa()->getDrops()[static_cast<size_t>(i - 1)];
        const bool rinsedHere = spa()->getBubbles()[static_cast<size_t>(i - 1)]->getTag() == 1;
        EXPECT_EQ(drop->getOpacity(), rinsedHere && i % 2 == 0 ? 255 : 0) << "drop " << i;
    }
}

TEST_F(FeetSpaTest, TheShowerStaysBelow660AndWetsWithAThreeFoldMarker150AboveIt) {
    playUpTo(2);
    pick(2);
    touch(TouchPhase::Began, kStart);
    frames();
    for (float y : {500.0f, 660.0f, 900.0f}) {
        SCOPED_TRACE(y);
        touch(TouchPhase::Moved, {700, y});
        frames();
        const float showerY = std::min(y, 660.0f);
        EXPECT_EQ(spa()->getTool(2)->getPosition(), (Vec2{700, showerY}));
        EXPECT_EQ(spa()->getHitMarker()->getPosition(), (Vec2{700, showerY + 150}));
        EXPECT_FLOAT_EQ(spa()->getHitMarker()->getBoundingBox().size.width, 90);  // "Pimpal.png" is 30
    }
    touch(TouchPhase::Ended, kStart);
    frames();
}

TEST_F(FeetSpaTest, TheTowelMustPassOverEveryDropPlaceAlsoTheOnesThatNeverShowed) {
    playUpTo(3);
    pick(3);
    std::vector<Sprite*> shown, hidden;
    for (size_t i = 0; i < spa()->getDrops().size(); ++i) (i % 2 ? shown : hidden).push_back(spa()->getDrops()[i]);
    ASSERT_EQ(shown.size(), 20u);
    // Dry the 20 that show, from below, where the marker reaches no odd place above or beside.
    int dried = 0;
    for (Sprite* drop : shown) {
        if (drop->getTag() == 2) continue;
        stroke({centreOf(drop)});
        dried = spa()->getLatherCounter();
    }
    EXPECT_LT(dried, FeetSpa::kBubbles);
    EXPECT_EQ(spa()->getCurrentTool(), 3) << "the step goes on while hidden places are wet";
    stroke(fingersOver(3, hidden));
    EXPECT_EQ(spa()->getLatherCounter(), FeetSpa::kBubbles);
    EXPECT_EQ(spa()->getCurrentTool(), 100);
    EXPECT_FLOAT_EQ(spa()->getHitMarker()->getScaleX(), 1);
}

TEST_F(FeetSpaTest, TheRemoverUncoversCleanNailsAndRubsEverySpot) {
    playUpTo(4);
    pick(4);
    Sprite* overlay = spa()->getNailOverlay();
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(*overlay->pictureFile(), "Feet_Spa_nail_normal.png");
    for (Sprite* nail : spa()->getDirtyNails()) EXPECT_FALSE(nail->isVisible());
    // The remover works 50 left of and 90 above the finger; its marker sits on it, where it wipes.
    touch(TouchPhase::Began, kStart);
    frames();
    touch(TouchPhase::Moved, {400, 500});
    frames();
    EXPECT_EQ(spa()->getTool(4)->getPosition(), (Vec2{350, 590}));
    EXPECT_EQ(spa()->getHitMarker()->getPosition(), (Vec2{350, 590}));
    touch(TouchPhase::Ended, kStart);
    frames();
    work(4);
    EXPECT_EQ(spa()->getRubCounter(), FeetSpa::kPolishSpots);
    EXPECT_EQ(tagCount(spa()->getPolishSpots(), 2), FeetSpa::kPolishSpots);
    EXPECT_EQ(enabledButtons(), std::vector<int>{5});
}

// What looks clean is what counts: after part of the remover's work every polish spot that the
// eraser has wiped clean is counted and every counted one looks clean; picking the remover
// again keeps the look, so the polish still to remove still shows and the step can end.
TEST_F(FeetSpaTest, TheRemoverCountsWhatLooksCleanAndPickingItAgainHidesNothing) {
    ASSERT_TRUE(platform::offscreenGL().ready()) << platform::offscreenGL().error;
    playUpTo(4);
    pick(4);
    RenderTexture* paint = spa()->getPaintLayer().texture();
    const auto alphaAt = [](const std::vector<unsigned char>& px, Vec2 p) {
        const size_t x = static_cast<size_t>(p.x), y = static_cast<size_t>(p.y);
        return static_cast<int>(px[((1023 - y) * 768 + x) * 4 + 3]);
    };
    const auto& spots = spa()->getPolishSpots();
    stroke(fingersOver(4, {spots.begin(), spots.begin() + 31}));  // the big toe's nail
    const std::vector<unsigned char> look = paint->readPixels();
    ASSERT_EQ(look.size(), 768u * 1024u * 4u);
    int clean = 0, left = 0;
    for (size_t i = 0; i < spots.size(); ++i) {
        const int alpha = alphaAt(look, spots[i]->getPosition());
        if (spots[i]->getTag() == 2) {
            EXPECT_LE(alpha, 64) << "spot " << i + 1 << " is counted, so it looks clean";
        }
        if (alpha <= 8) {
            EXPECT_EQ(spots[i]->getTag(), 2) << "spot " << i + 1 << " looks clean, so it is counted";
        }
        clean += alpha <= 8;
        left += spots[i]->getTag() == 1;
    }
    EXPECT_GE(clean, 31) << "the big toe's nail is clean";
    ASSERT_GT(left, 0) << "polish is left on the other nails";

    pick(4);  // again, mid-step
    EXPECT_TRUE(paint->readPixels() == look) << "the look is kept: the polish left still shows";
    work(4);
    EXPECT_EQ(spa()->getRubCounter(), FeetSpa::kPolishSpots);
    EXPECT_EQ(enabledButtons(), std::vector<int>{5});
}

TEST_F(FeetSpaTest, TheCutterCutsEachNailOnce) {
    playUpTo(5);
    pick(5);
    Sprite* nail = spa()->getLongNails()[2];
    const Vec2 finger = fingerFor(5, centreOf(nail));
    stroke({finger, finger + Vec2{2, 0}});
    stroke({finger});
    EXPECT_EQ(spa()->getCutCounter(), 1);
    EXPECT_EQ(nail->getTag(), 2);
    EXPECT_FALSE(nail->isVisible());
    EXPECT_EQ(timesPlayed("nail cutter.mp3"), 1u);
    work(5);
    EXPECT_EQ(spa()->getCutCounter(), FeetSpa::kNails);
    EXPECT_EQ(timesPlayed("nail cutter.mp3"), 5u);
    seconds(2.0f);
    EXPECT_EQ(spa()->getWater(1)->getOpacity(), 255);
    EXPECT_EQ(spa()->getTubBackground()->getOpacity(), 255);
}

TEST_F(FeetSpaTest, PouringEnablesTheColoursAtOnceButDimmedUntilTheTubIsDone) {
    playUpTo(6);
    pick(6);
    const Vec2 onNail = centreOf(spa()->getDirtyNails()[1]);
    stroke({{600, 900}, onNail, onNail + Vec2{5, 0}});
    EXPECT_EQ(spa()->getCurrentTool(), 100);
    EXPECT_EQ(timesPlayed("water.mp3"), 1u) << "the pouring starts once";
    EXPECT_EQ(enabledButtons(), colours());
    for (int c : colours()) EXPECT_EQ(button(c)->getOpacity(), 150);
    seconds(0.6f);
    EXPECT_EQ(spa()->getTool(6)->getPosition(), (Vec2{464.87f, 657.76f}));
    seconds(7.2f);
    for (int c : colours()) EXPECT_EQ(button(c)->getOpacity(), 150) << "still dimmed at 7.8 s";
    const size_t praiseBefore = praised();
    seconds(1.3f);
    for (int c : colours()) EXPECT_EQ(button(c)->getOpacity(), 255);
    EXPECT_EQ(praised(), praiseBefore + 1) << "the celebration 9 s after the pouring began";
    seconds(0.5f);  // 0.5 s there, 8 s pouring, 1 s back
    EXPECT_EQ(spa()->getTool(6)->getPosition(), (Vec2{1200, onNail.y}));
    EXPECT_EQ(spa()->getWater(1)->getOpacity(), 0);
    EXPECT_EQ(spa()->getTubBackground()->getOpacity(), 0);
}

TEST_F(FeetSpaTest, AColourPickedDuringThePouringStaysAloneUntilItTouchesANail) {
    playUpTo(6);
    pick(6);
    const Vec2 onNail = centreOf(spa()->getDirtyNails()[1]);
    stroke({onNail});
    pick(8);  // while the tub still pours
    seconds(9.0f);
    EXPECT_TRUE(enabledButtons().empty());
    for (int c : colours()) EXPECT_EQ(button(c)->getOpacity(), 0) << "the tub's brightening does not bring them back";
}

TEST_F(FeetSpaTest, AfterChoosingAColourNoOtherUntilItsBottleTouchesANail) {
    playUpTo(7);
    pick(9);
    seconds(0.3f);  // the bottle waits 0.5 s, then flies in for 0.3 s
    EXPECT_EQ(spa()->getCurrentTool(), 9);
    EXPECT_TRUE(enabledButtons().empty());
    for (int c : colours()) EXPECT_EQ(button(c)->getOpacity(), 0);
    EXPECT_EQ(*spa()->getNailOverlay()->pictureFile(), "Feet_Spa_nailpolish_color_3_use.png");
    EXPECT_EQ(tagCount(spa()->getPolishSpots(), 2), FeetSpa::kPolishSpots);
    EXPECT_EQ(spa()->getTool(9)->getPosition(), kPicked);
    tap(centreOf(button(10)));
    EXPECT_EQ(spa()->getCurrentTool(), 9);
    // Beside the nails: nothing changes.
    stroke({{700, 950}});
    EXPECT_TRUE(enabledButtons().empty());
    EXPECT_FALSE(spa()->isPolishStarted());
    const Vec2 spot = centreOf(spa()->getPolishSpots()[40]);
    stroke({fingerFor(9, spot)});
    EXPECT_TRUE(spa()->isPolishStarted());
    EXPECT_EQ(enabledButtons(), colours());
    seconds(0.5f);
    for (int c : colours()) EXPECT_EQ(button(c)->getOpacity(), 255);
}

TEST_F(FeetSpaTest, PaintingEveryNailCelebratesAndTheSameColourAgainStartsFromCleanNails) {
    playUpTo(7);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        pick(7);
        EXPECT_EQ(spa()->getRubCounter(), 0);
        EXPECT_EQ(tagCount(spa()->getPolishSpots(), 2), FeetSpa::kPolishSpots);
        const size_t praiseBefore = praised();
        work(7);
        EXPECT_EQ(spa()->getRubCounter(), FeetSpa::kPolishSpots);
        EXPECT_EQ(spa()->getCurrentTool(), 100);
        EXPECT_FALSE(Is_Effect_Sound_Playing);
        EXPECT_EQ(enabledButtons(), colours());
        seconds(1.1f);
        EXPECT_EQ(praised(), praiseBefore + 1);
        EXPECT_EQ(spa()->getTool(7)->getPositionX(), 1200);
        EXPECT_EQ(*spa()->getNailOverlay()->pictureFile(), "Feet_Spa_nailpolish_color_1_use.png");
    }
}

// A colour finished while the tub still pours: both celebrations come, the colour's a second
// after its last nail and the tub's 9 s after the pouring began.
TEST_F(FeetSpaTest, AColourFinishedDuringThePouringKeepsTheTubsCelebration) {
    playUpTo(6);
    pick(6);
    const Vec2 onNail = centreOf(spa()->getDirtyNails()[1]);
    stroke({{600, 900}, onNail, onNail + Vec2{5, 0}});
    ASSERT_EQ(spa()->getCurrentTool(), 100) << "pouring";
    const size_t praiseBefore = praised();
    pick(7);
    work(7);
    ASSERT_EQ(spa()->getRubCounter(), FeetSpa::kPolishSpots) << "the colour is done while the tub pours";
    seconds(1.1f);
    EXPECT_EQ(praised(), praiseBefore + 1) << "the colour's celebration";
    seconds(8);
    EXPECT_EQ(praised(), praiseBefore + 2) << "and the tub's";
}

// Each tool's looping sound: one loop per working stretch, stopped at every touch end.
namespace {
struct LoopCase {
    int tool;
    const char* sound;
};
void PrintTo(const LoopCase& c, std::ostream* os) { *os << "tool " << c.tool << " " << c.sound; }
struct FeetSpaSoundTest : FeetSpaTest, ::testing::WithParamInterface<LoopCase> {};
}  // namespace

TEST_P(FeetSpaSoundTest, LoopsWhileWorkingAndStopsAtEveryTouchEnd) {
    const LoopCase& c = GetParam();
    playUpTo(c.tool);
    pick(c.tool);
    using K = RecordingAudioBackend::Kind;
    auto spots = targets(c.tool);
    audio->clearCalls();
    stroke(fingersOver(c.tool, {spots[0], spots[2]}));
    std::vector<RecordingAudioBackend::Call> loops;
    for (auto& call : audio->calls())
        if (call.kind == K::PlayEffect) loops.push_back(call);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops[0].file, c.sound);
    EXPECT_TRUE(loops[0].loop);
    EXPECT_EQ(audio->voice(loops[0].id), nullptr) << "the touch end stopped it";
    // The remover's wide eraser wipes spot 11 on its way to the first: it goes to one untouched.
    Sprite* next = spots[10];
    if (c.tool == 4) next = *std::find_if(spots.begin(), spots.end(), [](Sprite* s) { return s->getTag() == 1; });
    stroke(fingersOver(c.tool, {next}));
    size_t started = 0;
    for (auto& call : audio->calls()) started += call.kind == K::PlayEffect && call.file == c.sound;
    EXPECT_EQ(started, 2u) << "the next working move starts it again";
}

INSTANTIATE_TEST_SUITE_P(EveryTool, FeetSpaSoundTest,
                         ::testing::Values(LoopCase{1, "Bubble_playing.mp3"}, LoopCase{2, "shower_playing.mp3"},
                                           LoopCase{3, "towel_playing.mp3"}, LoopCase{4, "Cream_playing.mp3"},
                                           LoopCase{7, "Cream_playing.mp3"}),
                         [](const auto& info) { return "tool" + std::to_string(info.param.tool); });
