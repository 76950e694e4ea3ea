// The hair spa played through the headless director with the real pictures: their sizes decide
// every hit, so these tests also show that each step can be finished by ordinary strokes.
#include "scene_test_fixture.h"

#include "activities/HairSpa.h"

#include <engine/particles.h>
#include <engine/sprite.h>

#include <algorithm>
#include <map>
#include <set>

using namespace eng;

namespace {
constexpr Vec2 kStart{384, 480};   // where strokes begin: above the tool strip, on no spot or button
constexpr Vec2 kPicked{700, 854};  // where a picked tool comes to
const std::set<std::string> kPraise = {"cool.mp3",   "Fantastic!.mp3", "good.mp3",    "nice.mp3",  "nice1.mp3",
                                       "ohwow.mp3",  "owsome.mp3",     "Perfect.mp3", "pretty.mp3"};

struct HairSpaTest : SceneTest {
    void SetUp() override {
        SceneTest::SetUp();
        show([] { return HairSpa::createScene(); });
        ASSERT_NE(spa(), nullptr);
    }

    static HairSpa* spa() { return layer<HairSpa>(); }
    static Sprite* bubble(int i) { return spa()->getBubbles()[static_cast<size_t>(i - 1)]; }
    static Sprite* drop(int i) { return spa()->getDrops()[static_cast<size_t>(i - 1)]; }
    static ui::Button* button(int n) { return spa()->getToolButtons()[static_cast<size_t>(n - 1)]; }
    static Vec2 at(const Node* n) { return n->getPosition(); }

    // Where the finger goes for the tool to work on spot i: the showers' marker lies 150 above
    // the finger, the dryer's 150 to its left.
    static Vec2 fingerFor(int tool, int i) {
        Vec2 spot = centreOf(bubble(i));
        if (tool == 2 || tool == 4) return {spot.x, spot.y - 150};
        if (tool == 5) return {spot.x + 150, spot.y};
        return spot;
    }

    // Taps tool button n as a player would, scrolling the strip while it lies off screen.
    void pick(int n) { pickTool(spa(), n, 192); }
    // One touch: down at kStart, one move to each point, up at the last.
    static void stroke(const std::vector<Vec2>& points) { SceneTest::stroke(kStart, points); }
    // Works tool n over every spot, one move each, and lifts the finger when its step ends.
    void work(int tool) {
        std::vector<Vec2> points;
        if (tool == 3)
            for (int k = 0; k < 49; ++k) points.push_back(k % 2 ? Vec2{380, 700} : Vec2{390, 700});
        else if (tool == 6)
            points.push_back(centreOf(spa()->getDustMask()));
        else
            for (int i = 1; i <= 28; ++i) points.push_back(fingerFor(tool, i));
        touch(TouchPhase::Began, kStart);
        frames();
        for (Vec2 p : points) {
            touch(TouchPhase::Moved, p);
            frames();
            if (spa()->getCurrentTool() != tool) break;
        }
        touch(TouchPhase::Ended, kStart);
        frames();
    }
    // Plays every step before `step` and lets the last one settle.
    void playUpTo(int step) {
        for (int s = 1; s < step; ++s) {
            pick(s);
            work(s);
            ASSERT_EQ(spa()->getCurrentTool(), 100) << "step " << s << " did not end";
            seconds(1.5f);
        }
    }
    std::vector<int> enabledButtons() const {
        std::vector<int> out;
        for (auto* b : spa()->getToolButtons())
            if (b->isEnabled()) out.push_back(b->getTag());
        return out;
    }
    // Looping effects started, and effects stopped, since the last clearCalls().
    std::vector<RecordingAudioBackend::Call> calls(RecordingAudioBackend::Kind kind) const {
        std::vector<RecordingAudioBackend::Call> out;
        for (auto& c : audio->calls())
            if (c.kind == kind) out.push_back(c);
        return out;
    }
};

// What a player can see of every node but the hit marker.
struct Look {
    float x, y;
    int opacity, tag;
    bool visible;
    bool operator==(const Look&) const = default;
};
std::vector<Look> lookOfAllBut(const Node* marker) {
    std::vector<Look> out;
    for (Node* n : SceneTest::allNodes())
        if (n != marker) {
            Vec2 w = n->getWorldPosition();
            out.push_back({w.x, w.y, n->getOpacity(), n->getTag(), n->isVisible()});
        }
    return out;
}
}  // namespace

TEST_F(HairSpaTest, WithNoToolInHandAStrokeMovesOnlyTheMarker) {
    for (bool afterAStep : {false, true}) {
        SCOPED_TRACE(afterAStep ? "between steps (tool 100)" : "before any tool (tool 0)");
        if (afterAStep) playUpTo(2);
        ASSERT_EQ(spa()->getCurrentTool(), afterAStep ? 100 : 0);
        const auto before = lookOfAllBut(spa()->getHitMarker());
        const size_t sounds = soundsPlayed().size();
        std::vector<Vec2> everywhere;
        for (int i = 1; i <= 28; ++i) everywhere.push_back(centreOf(bubble(i)));
        everywhere.push_back(centreOf(spa()->getDustMask()));
        stroke(everywhere);
        EXPECT_EQ(lookOfAllBut(spa()->getHitMarker()), before);
        EXPECT_EQ(soundsPlayed().size(), sounds);
        EXPECT_EQ(at(spa()->getHitMarker()), everywhere.back());
        EXPECT_FALSE(spa()->getHitMarker()->isVisible());
    }
}

TEST_F(HairSpaTest, ATouchThatOnlyBeginsAndEndsChangesNothing) {
    pick(1);
    Vec2 spot = centreOf(bubble(10));
    tap(spot);
    touch(TouchPhase::Began, spot);
    seconds(0.5f);
    touch(TouchPhase::Ended, spot);
    frames();
    EXPECT_EQ(spa()->getLatherCounter(), 0);
    EXPECT_EQ(bubble(10)->getTag(), 1);
    EXPECT_EQ(at(spa()->getTool(1)), kPicked);
}

TEST_F(HairSpaTest, APickedToolIsAtTheFingerOnTheFirstMoveEvenWhileStillFlyingIn) {
    tap(centreOf(button(1)));
    touch(TouchPhase::Began, kStart);
    frames();
    for (Vec2 p : {Vec2{300, 700}, Vec2{320, 720}}) {
        touch(TouchPhase::Moved, p);
        frames();
        EXPECT_EQ(at(spa()->getTool(1)), p);
    }
    touch(TouchPhase::Ended, kStart);
    seconds(0.6f);
    EXPECT_EQ(at(spa()->getTool(1)), (Vec2{320, 720}));
}

TEST_F(HairSpaTest, LatherCountsBothBubblesOnOnePointOnOneMoveAndNoBubbleTwice) {
    pick(1);
    // Right of the shared point of bubbles 15 and 16: the marker meets both, not bubble 14.
    const Vec2 point{640, 807.51f};
    touch(TouchPhase::Began, kStart);
    frames();
    touch(TouchPhase::Moved, point);
    frames();
    EXPECT_EQ(spa()->getLatherCounter(), 2);
    EXPECT_EQ(bubble(15)->getTag(), 2);
    EXPECT_EQ(bubble(16)->getTag(), 2);
    EXPECT_EQ(bubble(14)->getTag(), 1);
    EXPECT_EQ(at(spa()->getTool(1)), point);
    // Rubbed again in the same touch and in a new one.
    touch(TouchPhase::Moved, point + Vec2{2, 0});
    frames();
    touch(TouchPhase::Ended, point);
    frames();
    stroke({point, point + Vec2{-2, 0}});
    EXPECT_EQ(spa()->getLatherCounter(), 2);
    seconds(1.0f);
    EXPECT_EQ(bubble(15)->getOpacity(), 255);
    EXPECT_EQ(bubble(16)->getOpacity(), 255);
    EXPECT_EQ(bubble(14)->getOpacity(), 0);
}

TEST_F(HairSpaTest, RinseWetsTheHairInStepsOfTenThatStopAt240) {
    playUpTo(2);
    pick(2);
    Sprite* wet = spa()->getWetHair();
    ASSERT_EQ(wet->getOpacity(), 0);
    std::map<int, int> opacityAtRinsed;  // bubbles rinsed so far -> overlay opacity
    touch(TouchPhase::Began, kStart);
    frames();
    for (int i = 1; i <= 28 && spa()->getCurrentTool() == 2; ++i) {
        touch(TouchPhase::Moved, fingerFor(2, i));
        frames();
        if (spa()->getCurrentTool() == 2) opacityAtRinsed[28 - spa()->getLatherCounter()] = wet->getOpacity();
    }
    touch(TouchPhase::Ended, kStart);
    frames();
    ASSERT_EQ(spa()->getCurrentTool(), 100);
    ASSERT_GE(opacityAtRinsed.rbegin()->first, 25) << "no rinse went past 24 bubbles before the last move";
    for (auto [rinsed, opacity] : opacityAtRinsed) EXPECT_EQ(opacity, std::min(10 * rinsed, 240)) << rinsed << " rinsed";
    // The last bubble soaks the hair, which then dries off over 2 s.
    EXPECT_EQ(wet->getOpacity(), 255);
    seconds(1.9f);
    EXPECT_EQ(wet->getOpacity(), 255);
    seconds(2.2f);
    EXPECT_EQ(wet->getOpacity(), 0);
}

// The move that lays the last of the cream ends the step: no further move is needed.
TEST_F(HairSpaTest, CreamRisesBy5On48TouchingMovesAndTheLastOneEndsTheStep) {
    playUpTo(3);
    pick(3);
    Sprite* cream = spa()->getCreamOverlay();
    touch(TouchPhase::Began, kStart);
    frames();
    for (int k = 0; k < 47; ++k) {
        touch(TouchPhase::Moved, k % 2 ? Vec2{380, 700} : Vec2{390, 700});
        frames();
    }
    EXPECT_EQ(cream->getOpacity(), 235);
    EXPECT_EQ(spa()->getCurrentTool(), 3);
    touch(TouchPhase::Moved, {740, 900});  // the marker misses the cream
    frames();
    EXPECT_EQ(cream->getOpacity(), 235);
    EXPECT_EQ(spa()->getCurrentTool(), 3);
    EXPECT_EQ(enabledButtons(), std::vector<int>{3});
    touch(TouchPhase::Moved, {380, 700});
    frames();
    EXPECT_EQ(cream->getOpacity(), 255);
    EXPECT_EQ(spa()->getCurrentTool(), 100);
    EXPECT_EQ(enabledButtons(), std::vector<int>{4});
    touch(TouchPhase::Ended, {380, 700});
    frames();
}

TEST_F(HairSpaTest, DryerStaysRightOf250WithItsFiveFoldMarker150ToTheLeft) {
    EXPECT_EQ(at(spa()->getTool(5)).x, 12000);
    playUpTo(5);
    pick(5);
    struct Case {
        float fingerX, dryerX, markerX;
    };
    const Case cases[] = {{60, 250, 100}, {249, 250, 100}, {250, 250, 100}, {420, 420, 270}};
    touch(TouchPhase::Began, kStart);
    frames();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fingerX);
        touch(TouchPhase::Moved, {c.fingerX, 450});
        frames();
        EXPECT_EQ(at(spa()->getTool(5)), (Vec2{c.dryerX, 450}));
        EXPECT_EQ(at(spa()->getHitMarker()), (Vec2{c.markerX, 450}));
        EXPECT_FLOAT_EQ(spa()->getHitMarker()->getScaleX(), 5);
        EXPECT_FLOAT_EQ(spa()->getHitMarker()->getBoundingBox().size.width, 150);  // "Pimpal.png" is 30 wide
    }
    touch(TouchPhase::Ended, kStart);
    frames();
    work(5);
    ASSERT_EQ(spa()->getDriedCounter(), 28);
    seconds(0.9f);
    EXPECT_EQ(at(spa()->getTool(5)).x, 12000);
    EXPECT_EQ(*spa()->getHair()->pictureFile(), "Hair_Spa_spa_hair_2.png");
    EXPECT_EQ(at(spa()->getHair()), (Vec2{387.99f, 555.93f}));
}

TEST_F(HairSpaTest, TowelWipesWithTheEnlargedMarkerAndTheCompletionViewFollowsASecondLater) {
    playUpTo(6);
    pick(6);
    EXPECT_EQ(enabledButtons(), std::vector<int>{6});
    Sprite* mask = spa()->getDustMask();
    // Beside the dust mask: only a marker five times "Pimpal.png" reaches it from here.
    const Vec2 beside{mask->getBoundingBox().minX() - 60, centreOf(mask).y};
    touch(TouchPhase::Began, kStart);
    frames();
    touch(TouchPhase::Moved, {100, 900});  // far above it: nothing
    frames();
    EXPECT_EQ(spa()->getCurrentTool(), 6);
    touch(TouchPhase::Moved, beside);
    frames();
    EXPECT_EQ(spa()->getCurrentTool(), 100);
    EXPECT_EQ(*spa()->getHair()->pictureFile(), "Hair_Spa_spa_towel_use.png");
    EXPECT_EQ(at(spa()->getHair()), (Vec2{387.99f, 821.46f}));
    EXPECT_EQ(timesPlayed("Particle_sound.mp3"), 1u);
    EXPECT_TRUE(enabledButtons().empty());
    touch(TouchPhase::Ended, beside);
    frames();

    seconds(0.9f);
    EXPECT_EQ(timesPlayed("cheering.mp3"), 0u);
    EXPECT_EQ(at(spa()->getTool(6)).x, 1200);
    seconds(0.2f);
    EXPECT_EQ(timesPlayed("cheering.mp3"), 1u);
    EXPECT_EQ(nodesShowing("black_bg.png").size(), 1u);
    EXPECT_EQ(hostCalls("RateUS_PopUp"), 1);
}

// Each tool's looping sound: one loop per working stretch, stopped at every touch end, started
// again only by the next move that works a spot.
struct LoopCase {
    int tool;
    const char* sound;
    Vec2 miss;  // a finger point where the tool works nothing
};
void PrintTo(const LoopCase& c, std::ostream* os) { *os << "tool " << c.tool << " " << c.sound; }
struct HairSpaSoundTest : HairSpaTest, ::testing::WithParamInterface<LoopCase> {};

TEST_P(HairSpaSoundTest, LoopsWhileWorkingAndStopsAtEveryTouchEnd) {
    const LoopCase& c = GetParam();
    playUpTo(c.tool);
    pick(c.tool);
    using K = RecordingAudioBackend::Kind;
    audio->clearCalls();
    stroke({fingerFor(c.tool, 10), fingerFor(c.tool, 7)});
    auto loops = calls(K::PlayEffect);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops[0].file, c.sound);
    EXPECT_TRUE(loops[0].loop);
    auto stops = calls(K::StopEffect);
    ASSERT_FALSE(stops.empty());
    EXPECT_EQ(stops.back().id, loops[0].id);
    EXPECT_EQ(audio->voice(loops[0].id), nullptr);

    touch(TouchPhase::Began, kStart);
    frames();
    touch(TouchPhase::Moved, c.miss);
    frames();
    EXPECT_EQ(calls(K::PlayEffect).size(), 1u);
    touch(TouchPhase::Moved, fingerFor(c.tool, 4));
    frames();
    loops = calls(K::PlayEffect);
    ASSERT_EQ(loops.size(), 2u);
    EXPECT_EQ(loops[1].file, c.sound);
    EXPECT_NE(loops[1].id, loops[0].id);
    EXPECT_NE(audio->voice(loops[1].id), nullptr);
    touch(TouchPhase::Ended, kStart);
    frames();
    EXPECT_EQ(audio->voice(loops[1].id), nullptr);
}

INSTANTIATE_TEST_SUITE_P(EveryTool, HairSpaSoundTest,
                         ::testing::Values(LoopCase{1, "Bubble_playing.mp3", {384, 480}},
                                           LoopCase{2, "shower_playing.mp3", {384, 330}},
                                           LoopCase{3, "Cream_playing.mp3", {740, 900}},
                                           LoopCase{4, "shower_playing.mp3", {384, 330}},
                                           LoopCase{5, "hairDryer.mp3", {700, 400}}),
                         [](const auto& info) { return "tool" + std::to_string(info.param.tool); });

TEST_F(HairSpaTest, EachStepHandsOnToTheNextToolOnly) {
    struct Step {
        int tool;
        float parkX;
        std::vector<int> enabledAfter;
    };
    const Step steps[] = {{1, 1200, {2}}, {2, 1200, {3}}, {3, 1200, {4}},
                          {4, 1200, {5}}, {5, 12000, {6}}, {6, 1200, {}}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.tool);
        EXPECT_EQ(enabledButtons(), std::vector<int>{s.tool});
        EXPECT_EQ(button(s.tool)->getOpacity(), 255);
        for (auto* b : spa()->getToolButtons())
            if (b->getTag() != s.tool) {
                EXPECT_EQ(b->getOpacity(), 150);
            }
        pick(s.tool);
        EXPECT_EQ(spa()->getCurrentTool(), s.tool);
        EXPECT_EQ(at(spa()->getTool(s.tool)), kPicked);
        audio->clearCalls();
        work(s.tool);
        EXPECT_EQ(spa()->getCurrentTool(), 100);
        EXPECT_EQ(enabledButtons(), s.enabledAfter);
        // The tool flies home after 0.3 s in 0.5 s; the celebration comes 1 s after the step.
        const float workingY = spa()->getTool(s.tool)->getPositionY();
        seconds(0.9f);
        EXPECT_EQ(at(spa()->getTool(s.tool)), (Vec2{s.parkX, workingY}));
        size_t praised = 0;
        for (auto& f : soundsPlayed()) praised += kPraise.count(f);
        EXPECT_EQ(praised, 0u);
        seconds(0.2f);
        for (auto& f : soundsPlayed()) praised += kPraise.count(f);
        EXPECT_EQ(praised, 1u);
        seconds(0.5f);
        if (s.tool == 4) {
            for (int i = 1; i <= 28; ++i) EXPECT_EQ(drop(i)->getOpacity(), 255) << "drop " << i;
            EXPECT_EQ(spa()->getCreamOverlay()->getOpacity(), 0);
        }
        if (s.tool == 5) {
            for (int i = 1; i <= 28; ++i) EXPECT_EQ(drop(i)->getOpacity(), 0) << "drop " << i;
        }
    }
    EXPECT_EQ(layer<HairSpa>(), spa());
    EXPECT_EQ(nodesShowing("black_bg.png").size(), 1u);
}
