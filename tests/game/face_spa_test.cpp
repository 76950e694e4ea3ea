// The face spa played through the headless director with the real pictures: their sizes decide
// every hit, so these tests also show that each of the fifteen steps can be finished by strokes.
#include "scene_test_fixture.h"

#include "activities/spa_screen_playarea.h"
#include "bridge/HostCallbacks.h"
#include "frame/Setting_Playarea.h"

#include <engine/sprite.h>

#include <algorithm>

using namespace eng;
using Spa = spa_screen_playarea;

namespace {
constexpr Vec2 kNowhere{700, 300};  // on no tool, spot or button

struct FaceSpaTest : SceneTest {
    void SetUp() override {
        SceneTest::SetUp();
        show([] { return Spa::createScene(); });
        ASSERT_NE(spa(), nullptr);
    }
    static Spa* spa() { return layer<Spa>(); }
    static Sprite* tool(int t) { return spa()->getTool(t); }
    static int flag(int t) { return spa()->getDragFlag(t); }
    static int state(int step) { return spa()->getToolPanel().state(step); }
    static Sprite* drop(int i) { return spa()->getDrops()[static_cast<size_t>(i - 1)]; }
    static Sprite* pimple(int i) { return spa()->getPimples()[static_cast<size_t>(i - 1)]; }
    static Vec2 at(const Node* n) { return n->getPosition(); }

    static int toolOf(int step) { return step == 14 ? Spa::Steamer : step == 15 ? Spa::Towel4 : step - 1; }
    static std::vector<int> enabledSteps() {
        std::vector<int> out;
        for (int s = 1; s <= 15; ++s)
            if (state(s) == 1) out.push_back(s);
        return out;
    }

    // Where the finger goes so that step's tool works: the markers of the pimple remover and
    // the tweezer sit left of and above the finger.
    static std::vector<Vec2> workPoints(int step) {
        std::vector<Vec2> out;
        auto near = [](const Node* n) { Vec2 c = centreOf(n); return std::vector<Vec2>{c, c + Vec2{2, 0}}; };
        switch (step) {
        case 1: case 2: return near(spa()->getFoam());
        case 7: case 8: return near(spa()->getMaskLayer(1));
        case 10: case 11: return near(spa()->getMaskLayer(2));
        case 4: return near(spa()->getBlackheadPatch());
        case 5: for (auto* p : spa()->getPimples()) out.push_back(centreOf(p) + Vec2{90, -40}); return out;
        case 6: for (auto* p : spa()->getEyebrows()) out.push_back(centreOf(p) + Vec2{80, -20}); return out;
        case 14: return {{400, 600}, {402, 600}};
        default: for (auto* d : spa()->getDrops()) out.push_back(d->getPosition()); return out;
        }
    }
    void tapButton(int step) {
        tap(centreOf(spa()->getToolPanel().button(step)));
        seconds(1.1f);
    }
    // Takes the tool where it waits and moves it through the points, round and round, while the
    // finger still holds it.
    static int work(int t, const std::vector<Vec2>& points, int maxMoves = 600) {
        touch(TouchPhase::Began, centreOf(tool(t)));
        frames();
        int moves = 0;
        while (flag(t) == 1 && moves < maxMoves) {
            touch(TouchPhase::Moved, points[static_cast<size_t>(moves) % points.size()]);
            frames();
            ++moves;
        }
        touch(TouchPhase::Ended, points.back());
        frames();
        return moves;
    }
    void playStep(int step) {
        if (step == 13) {
            tap(kNowhere);  // any touch hands a slice out
            seconds(1.1f);
            work(Spa::Slice1, {centreOf(spa()->getEyeCucumbers()[0])});
            tap(kNowhere);
            seconds(1.1f);
            work(Spa::Slice2, {centreOf(spa()->getEyeCucumbers()[1])});
            seconds(3.1f);
            return;
        }
        tapButton(step);
        work(toolOf(step), workPoints(step));
        if (step == 4) seconds(3.1f);
    }
    void playUpTo(int step) {
        for (int s = 1; s < step; ++s) {
            playStep(s);
            ASSERT_GE(flag(toolOf(s)), 2) << "step " << s << " did not end";
            seconds(1.6f);  // the input pause and the panel's slide
        }
    }
};
}  // namespace

TEST_F(FaceSpaTest, FifteenStepsInTheirOrderThenTheCompletionView) {
    struct Step {
        int step;
        const char* closing;  // nullptr: none
        bool starBurst;
        int page;             // the panel's page once the step is done
    };
    const Step steps[] = {{1, "ohwow.mp3", true, 0},  {2, "cool.mp3", true, 0},   {3, "nice1.mp3", true, 1},
                          {4, nullptr, true, 1},      {5, "ohwow.mp3", true, 1},  {6, "ohwow.mp3", false, 2},
                          {7, "ohwow.mp3", true, 2},  {8, "cool.mp3", true, 2},   {9, "nice1.mp3", true, 3},
                          {10, "ohwow.mp3", true, 3}, {11, "cool.mp3", true, 3},  {12, "nice1.mp3", true, 4},
                          {13, nullptr, true, 4},     {14, "ohwow.mp3", false, 4}, {15, "nice1.mp3", true, 4}};
    EXPECT_EQ(Setting_Playarea_spa_screen, spa()->getSettingPanel());
    for (const Step& s : steps) {
        SCOPED_TRACE(s.step);
        if (s.step != 13) {
            EXPECT_EQ(enabledSteps(), std::vector<int>{s.step});
        }
        audio->clearCalls();
        playStep(s.step);
        EXPECT_GE(flag(toolOf(s.step)), 2);
        auto played = soundsPlayed();
        const auto has = [&](const char* f) { return std::count(played.begin(), played.end(), std::string(f)) > 0; };
        if (s.closing) {
            EXPECT_TRUE(has(s.closing));
        }
        EXPECT_EQ(has("Particle_sound.mp3"), s.starBurst);
        seconds(1.6f);
        EXPECT_FLOAT_EQ(spa()->getToolPanel().layer()->getPositionX(), -768.0f * s.page);
        if (s.step < 12) {
            EXPECT_EQ(enabledSteps(), std::vector<int>{s.step + 1});
        }
    }
    EXPECT_EQ(spa()->getCucumberState(), 4);
    EXPECT_EQ(timesPlayed("cheering.mp3"), 1u) << "1 s after the last towel";
    EXPECT_EQ(nodesShowing("black_bg.png").size(), 1u);
    EXPECT_EQ(hostCalls("RateUS_PopUp"), 1);
    EXPECT_TRUE(missingAssets.empty());
}

TEST_F(FaceSpaTest, OnlyTheEnabledButtonReactsAndOnlyOnce) {
    audio->clearCalls();
    tapButton(2);  // locked
    tapButton(1);
    tapButton(1);  // taken
    EXPECT_EQ(timesPlayed("click.mp3"), 1u);
    EXPECT_EQ(state(1), 2);
    EXPECT_EQ(state(2), 0);
    EXPECT_EQ(at(tool(Spa::Soap)), (Vec2{580, 512}));
    EXPECT_EQ(at(tool(Spa::Shower1)), (Vec2{1000, 512}));
}

TEST_F(FaceSpaTest, SoapTakes120MovesAndTheShower103) {
    tapButton(1);
    Sprite* foam = spa()->getFoam();
    touch(TouchPhase::Began, centreOf(tool(Spa::Soap)));
    frames();
    for (int k = 1; k <= 120; ++k) {
        touch(TouchPhase::Moved, centreOf(foam) + Vec2{static_cast<float>(k % 2), 0});
        frames();
        if (k < 120) {
            ASSERT_EQ(foam->getOpacity(), 2 * k) << k;
        }
    }
    EXPECT_EQ(foam->getOpacity(), 255);
    EXPECT_EQ(flag(Spa::Soap), 2);
    EXPECT_EQ(at(tool(Spa::Soap)), (Vec2{154.38f, -2000}));
    touch(TouchPhase::Ended, centreOf(foam));
    seconds(1.2f);

    tapButton(2);
    EXPECT_EQ(drop(4)->getScaleX(), 0);
    const int moves = work(Spa::Shower1, {centreOf(foam), centreOf(foam) + Vec2{1, 0}});
    EXPECT_EQ(moves, 103);
    EXPECT_EQ(foam->getOpacity(), 0);
    EXPECT_FALSE(spa()->getDust()->isVisible());
    for (auto* d : spa()->getDrops()) EXPECT_EQ(d->getScaleX(), 1.0f) << "even drops the shower never reached";
}

TEST_F(FaceSpaTest, ATowelCannotEndWhileADropShows) {
    playUpTo(3);
    tapButton(3);
    // The towel is 130 high: wiped from above or below, drop 10 stays outside it.
    std::vector<Vec2> allButTen;
    for (int i = 1; i <= 9; ++i) allButTen.push_back(at(drop(i)) + Vec2{0, at(drop(i)).y > 650 ? 60.0f : -60.0f});
    work(Spa::Towel1, allButTen, 200);
    EXPECT_EQ(flag(Spa::Towel1), 0) << "released, not done";
    EXPECT_EQ(drop(10)->getScaleX(), 1.0f);
    EXPECT_EQ(enabledSteps(), std::vector<int>{});
    work(Spa::Towel1, {at(drop(10))});
    EXPECT_EQ(flag(Spa::Towel1), 2);
    EXPECT_EQ(enabledSteps(), std::vector<int>{4});
}

TEST_F(FaceSpaTest, AReleasedToolGoesBackToItsPlaceAndTheFaceKeepsItsProgress) {
    tapButton(1);
    Sprite* foam = spa()->getFoam();
    audio->clearCalls();
    work(Spa::Soap, {centreOf(foam), centreOf(foam) + Vec2{1, 0}}, 10);
    EXPECT_EQ(timesPlayed("ohono.mp3"), 1u);
    EXPECT_EQ(flag(Spa::Soap), 0);
    seconds(0.6f);
    EXPECT_EQ(at(tool(Spa::Soap)), (Vec2{580, 512}));
    EXPECT_EQ(foam->getOpacity(), 20);
    work(Spa::Soap, {centreOf(foam)}, 1);
    EXPECT_EQ(foam->getOpacity(), 22);
}

TEST_F(FaceSpaTest, AToolStillFlyingInIsAtTheFingerAtOnce) {
    tap(centreOf(spa()->getToolPanel().button(1)));
    seconds(0.6f);
    const Vec2 onTheWay = centreOf(tool(Spa::Soap));
    ASSERT_GT(onTheWay.x, 580);
    touch(TouchPhase::Began, onTheWay);
    frames();
    touch(TouchPhase::Moved, {300, 300});
    frames();
    EXPECT_EQ(at(tool(Spa::Soap)), (Vec2{300, 300}));
    seconds(1.0f);
    EXPECT_EQ(at(tool(Spa::Soap)), (Vec2{300, 300}));
    touch(TouchPhase::Ended, {300, 300});
    frames();
}

TEST_F(FaceSpaTest, APimpleOnceTouchedShrinksAwayOnItsOwn) {
    playUpTo(5);
    tapButton(5);
    work(Spa::PimpleRemover, {centreOf(pimple(1)) + Vec2{90, -40}, kNowhere}, 2);
    seconds(1.1f);
    EXPECT_EQ(pimple(1)->getScaleX(), 0);
    EXPECT_EQ(pimple(2)->getScaleX(), 1.0f);
}

TEST_F(FaceSpaTest, TheDockedBlackheadRemoverCanBeTakenAgainAndDocksAnew) {
    playUpTo(4);
    tapButton(4);
    Sprite* patch = spa()->getBlackheadPatch();
    work(Spa::Blackheads, {centreOf(patch)});
    EXPECT_EQ(flag(Spa::Blackheads), 0);
    EXPECT_EQ(at(tool(Spa::Blackheads)), at(patch)) << "docked, not sent back by the lifted finger";
    seconds(2.0f);
    // Taken off the patch and docked again: the 3 s count from the new docking.
    touch(TouchPhase::Began, centreOf(tool(Spa::Blackheads)));
    frames();
    touch(TouchPhase::Moved, {650, 300});
    frames();
    touch(TouchPhase::Moved, centreOf(patch));
    frames();
    touch(TouchPhase::Ended, centreOf(patch));
    seconds(2.0f);
    EXPECT_EQ(flag(Spa::Blackheads), 0);
    EXPECT_EQ(state(5), 0);
    seconds(1.1f);
    EXPECT_EQ(flag(Spa::Blackheads), 2);
    EXPECT_EQ(state(5), 1);
    EXPECT_EQ(at(patch), (Vec2{2000, 2000}));
}

TEST_F(FaceSpaTest, TouchesInThePauseAreLostAndTheNextToolStillSounds) {
    tapButton(1);
    Sprite* foam = spa()->getFoam();
    // The finger that finished the soap lifts during the pause: its end never arrives.
    work(Spa::Soap, {centreOf(foam), centreOf(foam) + Vec2{1, 0}});
    ASSERT_FALSE(director().getEventDispatcher().isEnabled());
    tap(centreOf(spa()->getToolPanel().button(2)));
    EXPECT_EQ(state(2), 1) << "a tap in the pause is lost";
    seconds(1.0f);
    ASSERT_TRUE(director().getEventDispatcher().isEnabled());
    tapButton(2);
    EXPECT_EQ(state(2), 2);
    audio->clearCalls();
    touch(TouchPhase::Began, centreOf(tool(Spa::Shower1)));
    frames();
    touch(TouchPhase::Moved, centreOf(foam));
    frames();
    EXPECT_EQ(timesPlayed("shower.mp3"), 1u) << "the first stroke of the shower is heard";
    touch(TouchPhase::Ended, centreOf(foam));
    frames();
}

TEST_F(FaceSpaTest, TheSteamerWorksAnywhereAndTheLastTowelWipesItsSixDrops) {
    playUpTo(14);
    tapButton(14);
    const int moves = work(Spa::Steamer, {{700, 950}, {702, 950}});
    EXPECT_NEAR(moves, 120, 3) << "the sixth drop is full 2.0 s after the first move";
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(drop(i)->getScaleX(), i <= 6 ? 1.0f : 0.0f) << i;
    EXPECT_EQ(enabledSteps(), std::vector<int>{15});
    seconds(0.2f);
    tapButton(15);
    std::vector<Vec2> six;
    for (int i = 1; i <= 6; ++i) six.push_back(at(drop(i)));
    work(Spa::Towel4, six);
    EXPECT_EQ(flag(Spa::Towel4), 2);
    seconds(0.9f);
    EXPECT_EQ(timesPlayed("cheering.mp3"), 0u);
    seconds(0.2f);
    EXPECT_EQ(timesPlayed("cheering.mp3"), 1u);
}

// The cucumbers have no panel step of their own: their plate lights up when they are due, and a
// slice dragged off it is laid in one touch.
TEST_F(FaceSpaTest, TheCucumbersLightUpWhenDueAndASliceDraggedOffThePlateIsCarried) {
    playUpTo(12);
    EXPECT_LT(spa()->getSlicePicture(1)->getOpacity(), 255) << "not yet";
    playStep(12);
    seconds(1.6f);
    ASSERT_EQ(spa()->getCucumberState(), 1);
    for (int n : {1, 2}) EXPECT_EQ(spa()->getSlicePicture(n)->getOpacity(), 255) << n;
    for (int step : {12, 14, 15}) EXPECT_FALSE(spa()->getToolPanel().isLit(step)) << step;

    const Vec2 eye = centreOf(spa()->getEyeCucumbers()[0]);
    drag(centreOf(spa()->getSlicePicture(1)), eye, 12);
    EXPECT_EQ(flag(Spa::Slice1), 2) << "laid on the eye";
    EXPECT_TRUE(spa()->getEyeCucumbers()[0]->isVisible());
    // Handed out by a touch elsewhere, a slice is not taken along.
    drag(kNowhere, eye, 12);
    EXPECT_EQ(flag(Spa::Slice2), 0);
}

TEST_F(FaceSpaTest, TheBackKeyLeavesForTheLevelsWithoutAFade) {
    host->reactions["keybackNativeAdDialog"] = [] { host::KeybackCalled(); };
    director().queueKey(true, KeyCode::Back);
    director().queueKey(false, KeyCode::Back);
    frames(3);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_STREQ(director().getCurrentScene()->getChildren()[0]->typeName(), "LevelScreen");
}

// A step ends as soon as its last piece is done: the finger may lift while the last drop or
// pimple is still shrinking, or the steam's drops are still coming, and no move is needed.
TEST_F(FaceSpaTest, AStepEndsWhenItsLastPieceIsDoneWithoutAnotherMove) {
    struct Case {
        int step;
        std::function<std::vector<Sprite*>()> pieces;
        std::function<bool(const Sprite*)> started;
    };
    const auto firstSixDrops = [] { return std::vector<Sprite*>(spa()->getDrops().begin(), spa()->getDrops().begin() + 6); };
    const Case cases[] = {
        {3, [] { return spa()->getDrops(); }, [](const Sprite* d) { return d->getScaleX() < 1; }},
        {5, [] { return spa()->getPimples(); }, [](const Sprite* p) { return p->getScaleX() < 1; }},
        {14, firstSixDrops, [](const Sprite* d) { return d->getNumberOfRunningActions() > 0 || d->getScaleX() > 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        TearDown();
        SetUp();
        playUpTo(c.step);
        tapButton(c.step);
        const int t = toolOf(c.step);
        const std::vector<Vec2> points = workPoints(c.step);
        touch(TouchPhase::Began, centreOf(tool(t)));
        frames();
        for (int moves = 0; moves < 600; ++moves) {
            const auto pieces = c.pieces();
            if (std::all_of(pieces.begin(), pieces.end(), c.started)) break;
            touch(TouchPhase::Moved, points[static_cast<size_t>(moves) % points.size()]);
            frames();
        }
        ASSERT_EQ(flag(t), 1) << "the last piece is still on its way";
        touch(TouchPhase::Ended, points.back());
        frames();
        seconds(2.5f);
        EXPECT_EQ(flag(t), 2) << "the step ended by itself";
        EXPECT_EQ(state(c.step + 1), SlidingToolPanel::Enabled);
    }
}
