// The leg spa played through the headless director with the real pictures: their sizes decide
// every hit, so these tests also show that each of the seven steps can be finished by strokes.
#include "scene_test_fixture.h"

#include "activities/legspa_screen_playarea.h"
#include "frame/Invite.h"

#include <engine/sprite.h>

#include <algorithm>
#include <functional>

using namespace eng;
using Leg = legspa_screen_playarea;

namespace {
// Fingers for the mask: its marker lies 80 left of and 20 above the finger. The first serves
// the right leg, the second the left leg outside the right one's box, the third their overlap.
constexpr Vec2 kRightLeg{400, 610};
constexpr Vec2 kLeftLeg{210, 580};
constexpr Vec2 kOverlap{305, 600};

struct LegSpaTest : SceneTest {
    void SetUp() override {
        SceneTest::SetUp();
        show([] { return Leg::createScene(); });
        ASSERT_NE(leg(), nullptr);
    }
    static Leg* leg() { return layer<Leg>(); }
    static int state(int button) { return leg()->getToolPanel().state(button); }
    static std::vector<int> enabledButtons() {
        std::vector<int> out;
        for (int b = 1; b <= 6; ++b)
            if (state(b) == 1) out.push_back(b);
        return out;
    }
    static void tapButton(int button) {
        tap(centreOf(leg()->getToolPanel().button(button)));
        seconds(1.1f);
    }
    // One touch from `from`, moving round the points while `holding()` says the finger works.
    static int work(Vec2 from, const std::vector<Vec2>& points, const std::function<bool()>& holding,
                    int maxMoves = 600) {
        touch(TouchPhase::Began, from);
        frames();
        int moves = 0;
        while (holding() && moves < maxMoves) {
            touch(TouchPhase::Moved, points[static_cast<size_t>(moves) % points.size()]);
            frames();
            ++moves;
        }
        touch(TouchPhase::Ended, points.back());
        frames();
        return moves;
    }
    static int workTool(int tool, const std::vector<Vec2>& points, int maxMoves = 600) {
        return work(centreOf(leg()->getTool(tool)), points, [tool] { return leg()->getDragFlag(tool) == 1; }, maxMoves);
    }
    static std::vector<Vec2> centres(const std::vector<Sprite*>& sprites, Vec2 offset = {0, 0}) {
        std::vector<Vec2> out;
        for (auto* s : sprites) out.push_back(s->getPosition() + offset);
        return out;
    }
    static void layStrip(int side) {
        drag(centreOf(leg()->getStripInHand(side)), leg()->getStripOnLeg(side)->getPosition(), 10);
    }
    void playStep(int step) {
        switch (step) {
        case 1: tapButton(Leg::TweezerButton); workTool(Leg::Tweezer, centres(leg()->getLongHairs(), {80, -20})); break;
        case 2: tapButton(Leg::MaskButton); workTool(Leg::MaskTool, {kRightLeg, kLeftLeg}); break;
        case 3:
            tapButton(Leg::WaxButton);
            layStrip(0);
            seconds(1.1f);
            layStrip(1);
            break;
        case 4:
            tap(centreOf(leg()->getStripOnLeg(0)));
            tap(centreOf(leg()->getStripOnLeg(1)));
            seconds(2.6f);
            break;
        case 5: tapButton(Leg::SoapButton); workTool(Leg::Soap, centres(leg()->getBubbles())); break;
        case 6: tapButton(Leg::ShowerButton); workTool(Leg::Shower, centres(leg()->getBubbles())); break;
        case 7: tapButton(Leg::TowelButton); workTool(Leg::Towel, centres(leg()->getDrops())); break;
        default: break;
        }
    }
    void playUpTo(int step) {
        for (int s = 1; s < step; ++s) {
            playStep(s);
            seconds(1.6f);
        }
    }
};
}  // namespace

TEST_F(LegSpaTest, SevenStepsInTheirOrderThenTheCompletionView) {
    struct Step {
        int step;
        const char* closing;
        bool starBurst;
        std::vector<int> enabledAfter;
        int page;
    };
    const Step steps[] = {{1, "ohwow.mp3", false, {Leg::MaskButton}, 0},
                          {2, "ohwow.mp3", false, {Leg::WaxButton}, 0},
                          {3, nullptr, false, {}, 1},
                          {4, "ohwow.mp3", false, {Leg::SoapButton}, 1},
                          {5, "ohwow.mp3", true, {Leg::ShowerButton}, 1},
                          {6, "cool.mp3", true, {Leg::TowelButton}, 1},
                          {7, "nice1.mp3", true, {}, 1}};
    EXPECT_EQ(Setting_Playarealeg, leg()->getSettingPanel());
    EXPECT_EQ(enabledButtons(), std::vector<int>{Leg::TweezerButton});
    EXPECT_EQ(leg()->getToolPanel().button(1)->getNumberOfRunningActions(), 0u) << "nothing pulses at the start";
    for (const Step& s : steps) {
        SCOPED_TRACE(s.step);
        audio->clearCalls();
        playStep(s.step);
        auto played = soundsPlayed();
        if (s.closing) {
            EXPECT_EQ(std::count(played.begin(), played.end(), std::string(s.closing)), 1);
        }
        EXPECT_EQ(std::count(played.begin(), played.end(), std::string("Particle_sound.mp3")), s.starBurst ? 1 : 0);
        EXPECT_EQ(enabledButtons(), s.enabledAfter);
        if (s.step == 7) break;
        seconds(1.6f);
        EXPECT_FLOAT_EQ(leg()->getToolPanel().layer()->getPositionX(), -768.0f * s.page);
    }
    for (int t = 0; t < Leg::ToolCount; ++t) EXPECT_EQ(leg()->getDragFlag(t), 2) << t;
    EXPECT_EQ(leg()->getStripFlag(1), 3);
    seconds(0.7f);
    EXPECT_EQ(timesPlayed("cheering.mp3"), 0u);
    seconds(0.2f);
    EXPECT_EQ(timesPlayed("cheering.mp3"), 1u) << "0.8 s after the towel";
    EXPECT_EQ(nodesShowing("black_bg.png").size(), 1u);
    EXPECT_TRUE(missingAssets.empty());
}

TEST_F(LegSpaTest, AMaskTakes40MovesAndTheRightLegComesFirstWhereTheyOverlap) {
    playUpTo(2);
    tapButton(Leg::MaskButton);
    Sprite* left = leg()->getLegMask(0);
    Sprite* right = leg()->getLegMask(1);
    touch(TouchPhase::Began, centreOf(leg()->getTool(Leg::MaskTool)));
    frames();
    for (int k = 1; k <= 40; ++k) {
        touch(TouchPhase::Moved, kOverlap + Vec2{static_cast<float>(k % 2), 0});
        frames();
        EXPECT_EQ(right->getOpacity(), k < 40 ? 5 * k : 255) << k;
    }
    for (int k = 0; k < 5; ++k) {
        touch(TouchPhase::Moved, kOverlap);
        frames();
    }
    EXPECT_EQ(left->getOpacity(), 0) << "the overlap serves only the right leg, complete or not";
    touch(TouchPhase::Moved, kLeftLeg);
    frames();
    EXPECT_EQ(left->getOpacity(), 5);
    touch(TouchPhase::Ended, kLeftLeg);
    frames();
}

TEST_F(LegSpaTest, StripsFollowTheFingerUntilLaidAndOnePulledStripEnablesNothing) {
    playUpTo(3);
    Sprite* onLeft = leg()->getStripOnLeg(0);
    EXPECT_EQ(onLeft->getPosition(), (Vec2{107.46f, 585.88f})) << "moved onto the leg, still hidden";
    EXPECT_FALSE(onLeft->isVisible());
    tap(onLeft->getPosition());  // where it will lie: nothing to pull yet
    EXPECT_EQ(leg()->getAfterWax(0)->getOpacity(), 0);

    tapButton(Leg::WaxButton);
    Sprite* strip = leg()->getStripInHand(0);
    // Lifted halfway, the strip does not go back; the next drag anywhere takes it along.
    drag(centreOf(strip), {500, 700}, 5);
    EXPECT_EQ(leg()->getStripFlag(0), 1);
    seconds(1.0f);
    EXPECT_EQ(strip->getPosition(), (Vec2{500, 700}));
    drag({450, 850}, {600, 800}, 5);
    EXPECT_EQ(strip->getPosition(), (Vec2{600, 800}));
    drag({450, 850}, onLeft->getPosition(), 5);
    EXPECT_EQ(leg()->getStripFlag(0), 2);
    EXPECT_TRUE(onLeft->isVisible());
    seconds(1.1f);
    layStrip(1);
    EXPECT_EQ(leg()->getStripFlag(1), 3);
    seconds(1.6f);

    audio->clearCalls();
    tap(centreOf(onLeft));
    seconds(3.0f);
    EXPECT_EQ(leg()->getAfterWax(0)->getOpacity(), 250);
    EXPECT_EQ(*onLeft->pictureFile(), "leg_wax_anim5_brindleholt.png");
    EXPECT_EQ(enabledButtons(), std::vector<int>{}) << "the soap waits for the second strip";
    EXPECT_EQ(timesPlayed("ohwow.mp3"), 0u);
    tap(centreOf(leg()->getStripOnLeg(1)));
    EXPECT_EQ(enabledButtons(), std::vector<int>{Leg::SoapButton});
    EXPECT_EQ(timesPlayed("ohwow.mp3"), 1u);
}

// When the strips are what must be tapped, they pulse and no panel tool looks usable; each rests
// once pulled, and the soap lights up when both are off.
TEST_F(LegSpaTest, TheStripsPulseOnlyWhileTheyAreToBePulled) {
    playUpTo(3);
    tapButton(Leg::WaxButton);
    auto pulsing = [](int side) { return frame::isInviting(leg()->getStripOnLeg(side)); };
    layStrip(0);
    seconds(1.1f);
    EXPECT_FALSE(pulsing(0)) << "the right strip is still to lay";
    EXPECT_EQ(leg()->getToolPanel().isLit(Leg::WaxButton), true);
    layStrip(1);
    seconds(1.6f);
    EXPECT_TRUE(pulsing(0));
    EXPECT_TRUE(pulsing(1));
    for (int b = 1; b <= 6; ++b) EXPECT_FALSE(leg()->getToolPanel().isLit(b)) << "panel tool " << b;

    tap(centreOf(leg()->getStripOnLeg(0)));
    EXPECT_FALSE(pulsing(0));
    EXPECT_TRUE(pulsing(1));
    tap(centreOf(leg()->getStripOnLeg(1)));
    EXPECT_FALSE(pulsing(1));
    EXPECT_TRUE(leg()->getToolPanel().isLit(Leg::SoapButton));
    seconds(3);
    for (int side : {0, 1}) EXPECT_FALSE(pulsing(side));
}

TEST_F(LegSpaTest, TheShowerKeepsItsLoopWhileItWorksAndOnlyTheFirstTenBubblesLeaveDrops) {
    playUpTo(6);
    tapButton(Leg::ShowerButton);
    audio->clearCalls();
    const auto bubbles = centres(leg()->getBubbles());
    touch(TouchPhase::Began, centreOf(leg()->getTool(Leg::Shower)));
    frames();
    for (size_t i = 10; i < 20; ++i) {
        touch(TouchPhase::Moved, bubbles[i]);
        frames();
    }
    unsigned loop = 0;
    for (auto& c : audio->calls())
        if (c.kind == RecordingAudioBackend::Kind::PlayEffect && c.file == "shower.mp3") loop = c.id;
    ASSERT_NE(loop, 0u);
    EXPECT_NE(audio->voice(loop), nullptr) << "still running after ten moves";
    touch(TouchPhase::Ended, bubbles[19]);
    seconds(0.6f);
    EXPECT_EQ(audio->voice(loop), nullptr);
    // Only bubbles 1 to 10 leave a drop, each at its own place; the shower's spray reaches some
    // of them from the places of bubbles 11 to 20.
    const auto& washed = leg()->getBubbles();
    EXPECT_EQ(washed[19]->getScaleX(), 0);
    int drops = 0;
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(leg()->getDrops()[i]->getScaleX() == 1, washed[i]->getScaleX() == 0) << i + 1;
        drops += leg()->getDrops()[i]->getScaleX() == 1;
    }
    EXPECT_LT(drops, 10);
}

// A step ends as soon as its last piece is done: the finger may lift while the last bubble or
// drop is still growing or shrinking, and no further move is needed.
TEST_F(LegSpaTest, AStepEndsWhenItsLastPieceIsDoneWithoutAnotherMove) {
    struct Case {
        int step, button, tool;
        std::function<const std::vector<Sprite*>&()> pieces;
        std::function<bool(const Sprite*)> started;
        std::vector<int> enabledAfter;
    };
    const Case cases[] = {
        {5, Leg::SoapButton, Leg::Soap, []() -> const std::vector<Sprite*>& { return leg()->getBubbles(); },
         [](const Sprite* b) { return b->getScaleX() > 0; }, {Leg::ShowerButton}},
        {6, Leg::ShowerButton, Leg::Shower, []() -> const std::vector<Sprite*>& { return leg()->getBubbles(); },
         [](const Sprite* b) { return b->getScaleX() < 1; }, {Leg::TowelButton}},
        {7, Leg::TowelButton, Leg::Towel, []() -> const std::vector<Sprite*>& { return leg()->getDrops(); },
         [](const Sprite* d) { return d->getScaleX() < 1; }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        TearDown();
        SetUp();
        playUpTo(c.step);
        tapButton(c.button);
        const auto allStarted = [&c] {
            const auto& pieces = c.pieces();
            return std::all_of(pieces.begin(), pieces.end(), c.started);
        };
        work(centreOf(leg()->getTool(c.tool)), centres(c.pieces()), [&] { return !allStarted(); });
        ASSERT_EQ(leg()->getDragFlag(c.tool), 0) << "lifted while the last piece was still on its way";
        seconds(1.1f);
        EXPECT_EQ(leg()->getDragFlag(c.tool), 2) << "the step ended by itself";
        EXPECT_EQ(enabledButtons(), c.enabledAfter);
    }
}
