// The beard grooming played through the headless director with the real pictures: six steps
// from the trimmer to the towel, each worked by ordinary strokes that begin above the tool strip.
#include "headless/offscreen_view.h"
#include "scene_test_fixture.h"

#include "activities/Boy_BearedView.h"

#include <engine/sprite.h>

#include <algorithm>
#include <set>

using namespace eng;

namespace {
constexpr Vec2 kStart{650, 380};   // right of his face: no tool reaches a spot from here
constexpr Vec2 kPicked{700, 854};  // where a picked tool comes to

struct BeardTest : SceneTest {
    void SetUp() override {
        SceneTest::SetUp();
        show([] { return Boy_BearedView::createScene(); });
        ASSERT_NE(view(), nullptr);
    }

    static Boy_BearedView* view() { return layer<Boy_BearedView>(); }
    static Sprite* spot(int i) { return view()->getBeardSpots()[static_cast<size_t>(i - 1)]; }
    static Sprite* drop(int i) { return view()->getDrops()[static_cast<size_t>(i - 1)]; }
    static ui::Button* button(int n) { return view()->getToolButtons()[static_cast<size_t>(n - 1)]; }
    static Vec2 at(const Node* n) { return n->getPosition(); }

    // Where each tool's marker lies from the finger: the trimmer, scissors and brush work 80
    // above it, the shower 150 above, the razor and towel at it.
    static Vec2 reach(int tool) {
        switch (tool) {
        case 1: case 2: case 3: return {0, 80};
        case 5: return {0, 150};
        default: return {0, 0};
        }
    }
    static Vec2 fingerFor(int tool, const Node* target) { return centreOf(target) - reach(tool); }
    static std::vector<Node*> targetsOf(int tool) {
        std::vector<Node*> out;
        if (tool == 2) out = {view()->getNoseHair(1), view()->getNoseHair(2)};
        else if (tool >= 5) out.assign(view()->getDrops().begin(), view()->getDrops().end());
        else out.assign(view()->getBeardSpots().begin(), view()->getBeardSpots().end());
        return out;
    }

    static void pick(int n) { pickTool(view(), n, 162); }
    static void stroke(const std::vector<Vec2>& points) { SceneTest::stroke(kStart, points); }
    // Works tool n over its targets in one touch, lifting the finger when its step ends.
    static void work(int tool) {
        touch(TouchPhase::Began, kStart);
        frames();
        for (Node* t : targetsOf(tool)) {
            touch(TouchPhase::Moved, fingerFor(tool, t));
            frames();
            if (view()->getCurrentTool() != tool) break;
        }
        touch(TouchPhase::Ended, kStart);
        frames();
    }
    void playUpTo(int step) {
        for (int s = 1; s < step; ++s) {
            pick(s);
            work(s);
            ASSERT_EQ(view()->getCurrentTool(), 100) << "step " << s << " did not end";
            seconds(s == 2 ? 2.6f : 1.5f);
        }
    }
    std::vector<int> enabledButtons() const {
        std::vector<int> out;
        for (auto* b : view()->getToolButtons())
            if (b->isEnabled()) out.push_back(b->getTag());
        return out;
    }
    static int spotsWithTag(int tag) {
        return static_cast<int>(std::count_if(view()->getBeardSpots().begin(), view()->getBeardSpots().end(),
                                               [tag](Sprite* s) { return s->getTag() == tag; }));
    }
    std::vector<RecordingAudioBackend::Call> calls(RecordingAudioBackend::Kind kind) const {
        std::vector<RecordingAudioBackend::Call> out;
        for (auto& c : audio->calls())
            if (c.kind == kind) out.push_back(c);
        return out;
    }
};
}  // namespace

TEST_F(BeardTest, TheSceneStartsWithTheLongBeardAndOnlyTheTrimmerReady) {
    EXPECT_EQ(Setting_Boy_BeardView, view()->getSettingPanel());
    EXPECT_EQ(setting_panel_open_mode, 3);
    EXPECT_TRUE(view()->getLongBeard()->isVisible());
    EXPECT_TRUE(view()->getStubble()->isVisible());
    EXPECT_FALSE(view()->getFoam()->isVisible());
    EXPECT_EQ(enabledButtons(), std::vector<int>{1});
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(at(view()->getTool(n)), (Vec2{1200, 854.44f})) << "tool " << n;
    // The trimmer buzzes once when the scene opens and keeps its second picture.
    EXPECT_EQ(*view()->getTool(1)->pictureFile(), "Boy_Beared_trimmer_use_1.png");
    seconds(0.3f);
    EXPECT_EQ(*view()->getTool(1)->pictureFile(), "Boy_Beared_trimmer_use_2.png");
    EXPECT_EQ(view()->getBeardSpots().size(), 65u);
    EXPECT_EQ(view()->getDrops().size(), 15u);
}

TEST_F(BeardTest, WithNoToolInHandAStrokeMovesOnlyTheMarker) {
    for (bool afterAStep : {false, true}) {
        SCOPED_TRACE(afterAStep ? "between steps (tool 100)" : "before any tool (tool 0)");
        if (afterAStep) playUpTo(2);
        ASSERT_EQ(view()->getCurrentTool(), afterAStep ? 100 : 0);
        const int counter = view()->getSpotCounter();
        const size_t sounds = soundsPlayed().size();
        std::vector<Vec2> everywhere;
        for (int tool = 1; tool <= 5; ++tool)
            for (Node* t : targetsOf(tool)) everywhere.push_back(fingerFor(tool, t));
        stroke(everywhere);
        EXPECT_EQ(view()->getSpotCounter(), counter);
        EXPECT_EQ(view()->getDropCounter(), 0);
        EXPECT_EQ(view()->getNoseHair(1)->getTag(), 1);
        EXPECT_EQ(soundsPlayed().size(), sounds);
        EXPECT_EQ(at(view()->getHitMarker()), everywhere.back());
        for (int n = 1; n <= 6; ++n) EXPECT_EQ(at(view()->getTool(n)).x, 1200) << "tool " << n;
    }
}

TEST_F(BeardTest, EachToolFollowsTheFingerWithItsMarkerAtItsReach) {
    const Vec2 finger{400, 450};
    for (int tool = 1; tool <= 6; ++tool) {
        SCOPED_TRACE(tool);
        pick(tool);
        touch(TouchPhase::Began, kStart);
        frames();
        touch(TouchPhase::Moved, {700, 700});  // on nothing, so the step goes on
        frames();
        EXPECT_EQ(at(view()->getTool(tool)), (Vec2{700, 700}));
        EXPECT_EQ(at(view()->getHitMarker()), (Vec2{700, 700} + reach(tool)));
        touch(TouchPhase::Moved, finger);
        frames();
        if (tool != 2) {
            EXPECT_EQ(at(view()->getTool(tool)).y, finger.y);
        }
        touch(TouchPhase::Ended, finger);
        frames();
        // The rest of the step, so the next button is ready.
        work(tool);
        ASSERT_EQ(view()->getCurrentTool(), 100);
        seconds(tool == 2 ? 2.6f : 1.5f);
    }
    // The towel's marker is three times "Pimpal.png" and stays so.
    EXPECT_FLOAT_EQ(view()->getHitMarker()->getScaleX(), 3);
    EXPECT_FLOAT_EQ(view()->getHitMarker()->getBoundingBox().size.width, 90);
}

// The trimmer, brush and razor steps end on the move that brings the counter to 55 of the 65
// spots. A move often meets several spots, so the counter may pass 55 in one go: the step ends
// then too.
namespace {
struct SpotStep {
    int tool;
    const char* sound;
};
void PrintTo(const SpotStep& c, std::ostream* os) { *os << "tool " << c.tool; }
struct BeardSpotStepTest : BeardTest, ::testing::WithParamInterface<SpotStep> {};
}  // namespace

TEST_P(BeardSpotStepTest, EndsOnTheMoveThatReaches55OfThe65Spots) {
    const SpotStep& s = GetParam();
    playUpTo(s.tool);
    pick(s.tool);
    EXPECT_EQ(view()->getSpotCounter(), 0);
    EXPECT_EQ(spotsWithTag(2), 0);
    // Spot by spot until one move can meet enough untreated spots to pass 55 at once.
    const Vec2 reachOf = reach(s.tool);
    auto untreatedMet = [&](Vec2 markerAt) {
        const Rect m{markerAt.x - 15, markerAt.y - 15, 30, 30};  // "Pimpal.png" is 30 x 30
        int n = 0;
        for (Sprite* spot : view()->getBeardSpots()) n += spot->getTag() == 1 && spot->getBoundingBox().intersectsRect(m);
        return n;
    };
    touch(TouchPhase::Began, kStart);
    frames();
    bool jumped = false;
    for (Node* t : targetsOf(s.tool)) {
        const int now = view()->getSpotCounter();
        for (Sprite* other : view()->getBeardSpots())
            if (other->getTag() == 1 && now + untreatedMet(centreOf(other)) > Boy_BearedView::kSpotsToFinish) {
                touch(TouchPhase::Moved, centreOf(other) - reachOf);
                frames();
                jumped = true;
                break;
            }
        if (jumped) break;
        touch(TouchPhase::Moved, fingerFor(s.tool, t));
        frames();
        EXPECT_EQ(view()->getSpotCounter(), spotsWithTag(2));
        EXPECT_EQ(view()->getCurrentTool(), s.tool) << view()->getSpotCounter() << " spots";
    }
    touch(TouchPhase::Ended, kStart);
    frames();
    ASSERT_TRUE(jumped);
    EXPECT_GT(view()->getSpotCounter(), Boy_BearedView::kSpotsToFinish);
    EXPECT_EQ(view()->getCurrentTool(), 100);
    EXPECT_EQ(enabledButtons(), std::vector<int>{s.tool + 1});
    EXPECT_GT(spotsWithTag(1), 0) << "the step should end before every spot is treated";
    EXPECT_GE(timesPlayed(s.sound), 1u);
    // What the step leaves: the trimmer the stubble, the brush the foam, the razor a clean chin.
    EXPECT_FALSE(view()->getLongBeard()->isVisible());
    EXPECT_EQ(view()->getStubble()->isVisible(), s.tool < 4);
    EXPECT_EQ(view()->getFoam()->isVisible(), s.tool == 3);
    // The next spot step starts again from untreated spots.
    if (s.tool < 4) {
        seconds(1.5f);
        if (s.tool == 1) {
            pick(2);
            work(2);
            seconds(2.6f);
        }
        pick(s.tool == 1 ? 3 : 4);
        EXPECT_EQ(view()->getSpotCounter(), 0);
        EXPECT_EQ(spotsWithTag(2), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(TrimmerBrushRazor, BeardSpotStepTest,
                         ::testing::Values(SpotStep{1, "trimmer sound.mp3"}, SpotStep{3, "Cream_playing.mp3"},
                                           SpotStep{4, "razer.mp3"}),
                         [](const auto& info) { return "tool" + std::to_string(info.param.tool); });

TEST_F(BeardTest, PickingTheSpotToolAgainMidStepGoesOnFromTheSpotsDone) {
    pick(1);
    const auto& spots = view()->getBeardSpots();
    std::vector<Vec2> half;
    for (size_t i = 0; i < 15; ++i) half.push_back(fingerFor(1, spots[i]));
    stroke(half);
    const int done = view()->getSpotCounter();
    ASSERT_GT(done, 0);
    ASSERT_LT(done, Boy_BearedView::kSpotsToFinish);
    pick(1);
    EXPECT_EQ(view()->getSpotCounter(), done);
    EXPECT_EQ(spotsWithTag(2), done);
    EXPECT_FALSE(view()->getLongBeard()->isVisible());
    work(1);
    EXPECT_EQ(view()->getCurrentTool(), 100);
}

TEST_F(BeardTest, BothNoseHairsCanBeCutInOneMoveAndStayShownForASecond) {
    playUpTo(2);
    pick(2);
    Sprite* hair1 = view()->getNoseHair(1);
    Sprite* hair2 = view()->getNoseHair(2);
    const Vec2 between{(centreOf(hair1).x + centreOf(hair2).x) / 2, (centreOf(hair1).y + centreOf(hair2).y) / 2};
    audio->clearCalls();
    touch(TouchPhase::Began, kStart);
    frames();
    touch(TouchPhase::Moved, between - reach(2));
    frames();
    EXPECT_EQ(hair1->getTag(), 2);
    EXPECT_EQ(hair2->getTag(), 2);
    EXPECT_EQ(timesPlayed("scissor_Cut.mp3"), 2u);
    EXPECT_EQ(view()->getCurrentTool(), 100);
    EXPECT_EQ(enabledButtons(), std::vector<int>{3});
    // The scissors jumped to the last hair they cut.
    EXPECT_EQ(at(view()->getTool(2)).x, hair2->getPositionX());
    // A snip effect at each hair.
    size_t snips = 0;
    for (auto& n : view()->getChildren())
        snips += std::string(n->typeName()) == "ParticleSystem" &&
                 (n->getPosition() == hair1->getPosition() || n->getPosition() == hair2->getPosition());
    EXPECT_EQ(snips, 2u);
    touch(TouchPhase::Ended, between);
    frames();
    EXPECT_TRUE(hair1->isVisible());
    EXPECT_TRUE(hair2->isVisible());
    seconds(1.0f);
    EXPECT_FALSE(hair1->isVisible());
    EXPECT_FALSE(hair2->isVisible());
    // The celebration after 1 s, the scissors leave only after 2 s.
    EXPECT_EQ(praised(), 1u);
    const float scissorsY = view()->getTool(2)->getPositionY();
    seconds(0.9f);
    EXPECT_EQ(at(view()->getTool(2)).x, hair2->getPositionX());
    seconds(0.6f);
    EXPECT_EQ(at(view()->getTool(2)), (Vec2{1200, scissorsY}));
}

TEST_F(BeardTest, ANoseHairIsCutOnceAndTheStepWaitsForTheOther) {
    playUpTo(2);
    pick(2);
    Sprite* hair1 = view()->getNoseHair(1);
    Sprite* hair2 = view()->getNoseHair(2);
    // Left of hair 1's box and right of hair 2's: the marker meets only one of them.
    const Vec2 onlyHair1{hair1->getBoundingBox().minX() - 6, centreOf(hair1).y};
    const Vec2 onlyHair2{hair2->getBoundingBox().maxX() + 6, centreOf(hair2).y};
    ASSERT_FALSE(hair2->getBoundingBox().intersectsRect(Rect{onlyHair1.x - 15, onlyHair1.y - 15, 30, 30}));
    audio->clearCalls();
    stroke({onlyHair1 - reach(2), onlyHair1 - reach(2) + Vec2{1, 0}});
    stroke({onlyHair1 - reach(2)});
    EXPECT_EQ(hair1->getTag(), 2);
    EXPECT_EQ(hair2->getTag(), 1);
    EXPECT_EQ(timesPlayed("scissor_Cut.mp3"), 1u);
    EXPECT_EQ(view()->getCurrentTool(), 2);
    seconds(1.2f);
    stroke({onlyHair1 - reach(2)});  // hidden and cut: nothing
    EXPECT_EQ(timesPlayed("scissor_Cut.mp3"), 1u);
    stroke({onlyHair2 - reach(2)});
    EXPECT_EQ(hair2->getTag(), 2);
    EXPECT_EQ(timesPlayed("scissor_Cut.mp3"), 2u);
    EXPECT_EQ(view()->getCurrentTool(), 100);
}

TEST_F(BeardTest, TheShowerWetsEachDropOnceAndTheyDripUntilTheTowelTakesThem) {
    playUpTo(5);
    pick(5);
    work(5);
    ASSERT_EQ(view()->getDropCounter(), 15);
    EXPECT_EQ(view()->getCurrentTool(), 100);
    for (int i = 1; i <= 15; ++i) {
        EXPECT_EQ(drop(i)->getTag(), 2) << "drop " << i;
        EXPECT_TRUE(drop(i)->isVisible()) << "drop " << i;
        EXPECT_GT(drop(i)->getNumberOfRunningActions(), 0u) << "drop " << i;
    }
    seconds(1.5f);
    pick(6);
    // Half the drops dried, then the same drops again: each is taken only once.
    std::vector<Vec2> firstHalf;
    for (int i = 1; i <= 7; ++i) firstHalf.push_back(fingerFor(6, drop(i)));
    stroke(firstHalf);
    const int left = view()->getDropCounter();
    EXPECT_LT(left, 15);
    EXPECT_GT(left, 0);
    int dried = 0;
    for (int i = 1; i <= 15; ++i)
        if (drop(i)->getTag() == 1) {
            ++dried;
            EXPECT_FALSE(drop(i)->isVisible());
            EXPECT_EQ(drop(i)->getNumberOfRunningActions(), 0u);
        }
    EXPECT_EQ(dried, 15 - left);
    stroke(firstHalf);
    EXPECT_EQ(view()->getDropCounter(), left);
    EXPECT_EQ(view()->getCurrentTool(), 6);

    work(6);
    EXPECT_EQ(view()->getDropCounter(), 0);
    EXPECT_EQ(view()->getCurrentTool(), 100);
    EXPECT_TRUE(enabledButtons().empty());
    seconds(0.9f);
    EXPECT_EQ(timesPlayed("cheering.mp3"), 0u);
    seconds(0.2f);
    EXPECT_EQ(timesPlayed("cheering.mp3"), 1u);
    EXPECT_EQ(nodesShowing("black_bg.png").size(), 1u);
    EXPECT_EQ(hostCalls("RateUS_PopUp"), 1);
}

// Each tool's looping sound: one loop per working stretch, stopped at every touch end.
namespace {
struct LoopCase {
    int tool;
    const char* sound;
    int first, second;  // two targets, worked in two touches
};
void PrintTo(const LoopCase& c, std::ostream* os) { *os << "tool " << c.tool << " " << c.sound; }
struct BeardSoundTest : BeardTest, ::testing::WithParamInterface<LoopCase> {};
}  // namespace

TEST_P(BeardSoundTest, LoopsWhileWorkingAndStopsAtEveryTouchEnd) {
    const LoopCase& c = GetParam();
    playUpTo(c.tool);
    pick(c.tool);
    using K = RecordingAudioBackend::Kind;
    audio->clearCalls();
    const auto targets = targetsOf(c.tool);
    stroke({fingerFor(c.tool, targets[static_cast<size_t>(c.first)])});
    auto loops = calls(K::PlayEffect);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops[0].file, c.sound);
    EXPECT_TRUE(loops[0].loop);
    EXPECT_EQ(audio->voice(loops[0].id), nullptr);

    touch(TouchPhase::Began, kStart);
    frames();
    touch(TouchPhase::Moved, {700, 700});
    frames();
    EXPECT_EQ(calls(K::PlayEffect).size(), 1u);
    touch(TouchPhase::Moved, fingerFor(c.tool, targets[static_cast<size_t>(c.second)]));
    frames();
    loops = calls(K::PlayEffect);
    ASSERT_EQ(loops.size(), 2u);
    EXPECT_NE(audio->voice(loops[1].id), nullptr);
    touch(TouchPhase::Ended, kStart);
    frames();
    EXPECT_EQ(audio->voice(loops[1].id), nullptr);
}

INSTANTIATE_TEST_SUITE_P(EveryTool, BeardSoundTest,
                         ::testing::Values(LoopCase{1, "trimmer sound.mp3", 0, 40},
                                           LoopCase{3, "Cream_playing.mp3", 0, 40},
                                           LoopCase{4, "razer.mp3", 0, 40},
                                           LoopCase{5, "shower_playing.mp3", 0, 5},
                                           LoopCase{6, "towel_playing.mp3", 0, 5}),
                         [](const auto& info) { return "tool" + std::to_string(info.param.tool); });

TEST_F(BeardTest, EachStepHandsOnToTheNextToolOnly) {
    for (int s = 1; s <= 6; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(enabledButtons(), std::vector<int>{s});
        EXPECT_EQ(button(s)->getOpacity(), 255);
        for (auto* b : view()->getToolButtons())
            if (b->getTag() != s) {
                EXPECT_EQ(b->getOpacity(), 150);
            }
        pick(s);
        EXPECT_EQ(view()->getCurrentTool(), s);
        EXPECT_EQ(at(view()->getTool(s)), kPicked);
        audio->clearCalls();
        work(s);
        EXPECT_EQ(view()->getCurrentTool(), 100);
        EXPECT_EQ(enabledButtons(), s < 6 ? std::vector<int>{s + 1} : std::vector<int>{});
        // The celebration comes 1 s after the step; the tool is home by then (the scissors later).
        const float workingY = view()->getTool(s)->getPositionY();
        seconds(0.9f);
        EXPECT_EQ(praised(), 0u);
        if (s != 2) {
            EXPECT_EQ(at(view()->getTool(s)), (Vec2{1200, workingY}));
        }
        seconds(0.2f);
        EXPECT_EQ(praised(), 1u);
        seconds(s == 2 ? 1.5f : 0.5f);
        EXPECT_EQ(at(view()->getTool(s)).x, 1200);
    }
    EXPECT_EQ(layer<Boy_BearedView>(), view());
    EXPECT_EQ(nodesShowing("black_bg.png").size(), 1u);
}

// The paint layer through a real GL context: each spot step's snapshot holds that step's old
// look (and nothing else), strokes wipe it, and the step's end clears it.
struct BeardPaintTest : BeardTest {
    void SetUp() override {
        ASSERT_TRUE(platform::offscreenGL().ready()) << platform::offscreenGL().error;
        BeardTest::SetUp();
    }
    // Alpha of what the paint layer shows at design point p (none while it is hidden).
    static int alphaAt(Vec2 p) {
        if (!view()->getPaintLayer()->isVisible()) return 0;
        auto px = view()->getPaintLayer()->readPixels();
        return px[(static_cast<size_t>(1023 - static_cast<int>(p.y)) * 768 + static_cast<size_t>(p.x)) * 4 + 3];
    }
};

TEST_F(BeardPaintTest, EachSpotStepPaintsItsOldLookAndClearsItAtTheEnd) {
    const Vec2 beardTip{395, 340};    // the long beard only
    const Vec2 corner{20, 1000};      // the background only
    const Vec2 panel{384, 20};        // the tool panel picture
    const Vec2 foamCentre = centreOf(view()->getFoam());
    EXPECT_EQ(alphaAt(beardTip), 0);

    pick(1);
    EXPECT_EQ(alphaAt(beardTip), 255);
    EXPECT_EQ(alphaAt(panel), 255);
    EXPECT_EQ(alphaAt(corner), 0);
    // A trimmer stroke 80 under the beard's tip wipes it there, and touches no spot.
    stroke({{300, 260}, {480, 260}});
    EXPECT_EQ(alphaAt(beardTip), 0);
    EXPECT_EQ(view()->getSpotCounter(), 0);
    work(1);
    EXPECT_EQ(alphaAt(panel), 0);
    seconds(1.5f);
    pick(2);
    work(2);
    seconds(2.6f);

    pick(3);
    EXPECT_EQ(alphaAt(corner), 255);
    EXPECT_EQ(alphaAt(panel), 255);
    work(3);
    EXPECT_EQ(alphaAt(corner), 0);
    seconds(1.5f);

    pick(4);
    EXPECT_EQ(alphaAt(foamCentre), 255);
    EXPECT_EQ(alphaAt(corner), 0);
    work(4);
    EXPECT_EQ(alphaAt(foamCentre), 0);
}
