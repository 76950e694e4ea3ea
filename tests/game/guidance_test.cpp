// The small cues that show a young child what to do next: the next tool scrolled into view and
// pulsing, a tool dragged straight out of its button, hidden work twinkling, the level list
// showing that it scrolls, the celebration above its dimmer, one praise voice at a time and one
// button per tap.
#include "scene_test_fixture.h"

#include "activities/BackSpa.h"
#include "activities/CakeDecoration.h"
#include "activities/legspa_screen_playarea.h"
#include "activities/spa_screen_playarea.h"
#include "frame/DrawnOnTop.h"
#include "frame/Invite.h"
#include "frame/Praise.h"
#include "frame/Setting_Playarea.h"
#include "frame/Twinkle.h"
#include "screens/LevelScreen.h"

#include <engine/audio.h>
#include <engine/menu.h>
#include <engine/ui.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace eng;

namespace {

using Guidance = SceneTest;

// The back spa with its step ends at hand: a test can offer any tool.
class OfferingBackSpa : public BackSpa {
public:
    static RefPtr<Scene> createScene() { return sceneHolding(createWith<OfferingBackSpa>()); }
    void offerOnly(int n) {
        MainTool_Button_Desable();
        enableToolButton(n);
    }
    ui::ListView* strip() const { return toolList; }
};

bool wholeOnScreen(const Node* n) {
    const Rect b = n->getWorldBoundingBox();
    return b.minX() >= 0 && b.maxX() <= 768;
}

}  // namespace

// ---- The next tool is always in view ----------------------------------------------------------

TEST_F(Guidance, TheStripGlidesToTheOfferedToolWhichPulsesUntilPicked) {
    show([] { return OfferingBackSpa::createScene(); });
    auto* spa = layer<OfferingBackSpa>();
    ui::Button* first = spa->getToolButtons()[0];
    ui::Button* last = spa->getToolButtons()[5];
    EXPECT_TRUE(frame::isInviting(first)) << "the first tool invites from the start";
    ASSERT_FALSE(wholeOnScreen(last));

    spa->offerOnly(6);
    EXPECT_FALSE(frame::isInviting(first));
    EXPECT_TRUE(frame::isInviting(last));
    seconds(0.2f);
    const float midway = last->getWorldBoundingBox().maxX();
    seconds(0.4f);
    EXPECT_TRUE(wholeOnScreen(last));
    EXPECT_GT(midway, last->getWorldBoundingBox().maxX()) << "a glide, not a jump";

    tap(centreOf(last));
    EXPECT_EQ(spa->getCurrentTool(), 6);
    EXPECT_FALSE(frame::isInviting(last)) << "picked, it rests";

    // Offered again while in view, the strip stays where it is.
    const Vec2 at = spa->strip()->getInnerContainerPosition();
    spa->offerOnly(5);
    seconds(0.6f);
    EXPECT_EQ(spa->strip()->getInnerContainerPosition(), at);
}

TEST_F(Guidance, AStripUnderADraggingFingerIsLeftAloneUntilTheFingerLetsGo) {
    show([] { return OfferingBackSpa::createScene(); });
    auto* spa = layer<OfferingBackSpa>();
    ui::Button* last = spa->getToolButtons()[5];
    const Vec2 grip = centreOf(spa->getToolButtons()[1]);
    touch(TouchPhase::Began, grip);
    frames();
    for (int i = 1; i <= 5; ++i) {
        touch(TouchPhase::Moved, grip + Vec2{8.0f * static_cast<float>(i), 0});
        frames();
    }
    ASSERT_TRUE(spa->strip()->isScrolling());
    const Vec2 held = spa->strip()->getInnerContainerPosition();
    spa->offerOnly(6);
    seconds(1);
    EXPECT_EQ(spa->strip()->getInnerContainerPosition(), held) << "never moved from under the finger";
    touch(TouchPhase::Ended, grip + Vec2{40, 0});
    frames();
    seconds(1.5f);
    EXPECT_TRUE(wholeOnScreen(last));
}

// ---- A tool can be dragged out of its button ---------------------------------------------------

TEST_F(Guidance, DraggingAToolOutOfItsButtonPutsItInTheFingerAndWorksOn) {
    show([] { return BackSpa::createScene(); });
    auto* spa = layer<BackSpa>();
    audio->clearCalls();
    const Vec2 from = centreOf(spa->getToolButtons()[0]);
    const Vec2 spot = centreOf(spa->getLatherSpots()[0]);
    // Up out of the strip and on to a spot of the back, drifting sideways as a finger does.
    touch(TouchPhase::Began, from);
    frames();
    Vec2 at = from;
    for (int i = 1; i <= 12 && spa->getCurrentTool() == 0; ++i) {
        at = from + Vec2{3.0f * static_cast<float>(i), 30.0f * static_cast<float>(i)};
        touch(TouchPhase::Moved, at);
        frames();
    }
    ASSERT_EQ(spa->getCurrentTool(), 1) << "picked once the finger left the strip";
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"tap_sound.mp3"}) << "the sound of a tap pick";
    EXPECT_EQ(spa->getInHandTool(1)->getPosition(), at) << "in the finger at once";
    touch(TouchPhase::Moved, spot);
    frames();
    EXPECT_EQ(spa->getInHandTool(1)->getPosition(), spot);
    EXPECT_GT(spa->getSpotCounter(), 0) << "the same touch works on";
    touch(TouchPhase::Ended, spot);
    frames();
    EXPECT_EQ(spa->getCurrentTool(), 1);
}

TEST_F(Guidance, ADragAlongTheStripScrollsItAndPicksNothing) {
    show([] { return BackSpa::createScene(); });
    auto* spa = layer<BackSpa>();
    const Vec2 from = centreOf(spa->getToolButtons()[0]);
    const float before = spa->getToolButtons()[0]->getWorldPosition().x;
    drag(from, from + Vec2{150, 20});
    EXPECT_EQ(spa->getCurrentTool(), 0);
    EXPECT_GT(spa->getToolButtons()[0]->getWorldPosition().x, before) << "over-scrolled, bouncing back";
}

// ---- Hidden work shows itself ------------------------------------------------------------------

namespace {
size_t sparkles() {
    size_t n = 0;
    for (Node* node : SceneTest::nodesShowing("particle_sparkle.png")) n += node->getTag() == frame::Twinkle::kSparkleTag;
    return n;
}
}  // namespace

TEST_F(Guidance, HiddenPlacesTwinkleOnlyAfterTheIdleTimeAndStopWhenTheStepIsDone) {
    show([] { return BackSpa::createScene(); });
    auto* spa = layer<BackSpa>();
    const auto& spots = spa->getLatherSpots();
    seconds(4);
    EXPECT_EQ(sparkles(), 0u) << "no tool in hand";

    tap(centreOf(spa->getToolButtons()[0]));
    seconds(2.8f);
    EXPECT_EQ(sparkles(), 0u) << "too early";
    seconds(0.4f);
    EXPECT_EQ(sparkles(), spots.size()) << "every hidden place";
    EXPECT_EQ(spa->getSpotCounter(), 0) << "showing counts nothing";
    seconds(1);
    EXPECT_EQ(sparkles(), 0u) << "briefly";
    seconds(2.2f);
    EXPECT_EQ(sparkles(), spots.size()) << "again a few seconds later";

    // Progress starts the wait again, and the twinkle shows only what is left.
    seconds(1);
    stroke(centreOf(spots[0]) + Vec2{0, 1}, {centreOf(spots[0])});
    ASSERT_GT(spa->getSpotCounter(), 0);
    const size_t left = spots.size() - static_cast<size_t>(spa->getSpotCounter());
    seconds(2.8f);
    EXPECT_EQ(sparkles(), 0u);
    seconds(0.4f);
    EXPECT_EQ(sparkles(), left);

    // Done: nothing twinkles any more.
    std::vector<Vec2> all;
    for (auto* spot : spots) all.push_back(centreOf(spot));
    stroke(all.front() + Vec2{0, 1}, all);
    ASSERT_NE(spa->getCurrentTool(), 1) << "the soap's step ended";
    seconds(8);
    EXPECT_EQ(sparkles(), 0u);
}

// ---- More levels below ------------------------------------------------------------------------

TEST_F(Guidance, TheLevelListPeeksAtItsNextRowOnTheFirstVisitOfARunOnly) {
    show([] { return LevelScreen::createScene(); });
    ui::ScrollView* view = layer<LevelScreen>()->getScrollView();
    const float top = view->getInnerContainerPosition().y;
    float highest = top;
    for (int f = 0; f < 120; ++f) {
        frames();
        highest = std::max(highest, view->getInnerContainerPosition().y);
    }
    EXPECT_GT(highest - top, 100) << "the next row peeks in";
    EXPECT_LT(highest - top, 200) << "a peek, not a page";
    EXPECT_NEAR(view->getInnerContainerPosition().y, top, 0.01) << "and the list is back at its top";

    director().replaceScene(LevelScreen::createScene());
    frames(2);
    view = layer<LevelScreen>()->getScrollView();
    for (int f = 0; f < 120; ++f) {
        frames();
        ASSERT_NEAR(view->getInnerContainerPosition().y, top, 0.01) << "once a run";
    }
}

TEST_F(Guidance, AFingerThatCatchesThePeekKeepsTheList) {
    show([] { return LevelScreen::createScene(); });
    ui::ScrollView* view = layer<LevelScreen>()->getScrollView();
    const float top = view->getInnerContainerPosition().y;
    seconds(0.8f);
    ASSERT_GT(view->getInnerContainerPosition().y, top) << "peeking";
    // On a level button: it stays under the finger, and the tap opens its level.
    const Vec2 level5 = centreOf(nodesShowing("LevelScreen_Level_5.png").at(0));
    touch(TouchPhase::Began, level5);
    frames();
    const float caught = view->getInnerContainerPosition().y;
    frames(30);
    EXPECT_NEAR(view->getInnerContainerPosition().y, caught, 0.01);
    touch(TouchPhase::Ended, level5);
    frames();
    EXPECT_EQ(Level_no, 5);
}

// ---- One praise voice at a time ---------------------------------------------------------------

TEST_F(Guidance, ANewPraiseStopsTheOneStillBeingSaid) {
    show([] { return BackSpa::createScene(); });
    auto* spa = layer<BackSpa>();
    audio->clearCalls();
    std::vector<unsigned> said;
    for (int tap = 0; tap < 6; ++tap) {
        spa->Particle(0);
        frames();
        for (auto& c : audio->calls())
            if (c.kind == RecordingAudioBackend::Kind::PlayEffect && c.file.ends_with(".mp3") &&
                (said.empty() || c.id > said.back()))
                said.push_back(c.id);
    }
    ASSERT_EQ(said.size(), 6u);
    for (size_t i = 0; i + 1 < said.size(); ++i) EXPECT_EQ(audio->voice(said[i]), nullptr) << "praise " << i + 1;
    EXPECT_NE(audio->voice(said.back()), nullptr) << "the newest is heard";

    // Words said together stay together, and go together.
    praise::say({"ohwow.mp3", "Lovely.mp3"});
    const unsigned ohWow = audio->calls()[audio->calls().size() - 2].id, word = audio->calls().back().id;
    EXPECT_NE(audio->voice(ohWow), nullptr);
    EXPECT_NE(audio->voice(word), nullptr);
    praise::say("cool.mp3");
    EXPECT_EQ(audio->voice(ohWow), nullptr);
    EXPECT_EQ(audio->voice(word), nullptr);
}

// ---- One button per tap -----------------------------------------------------------------------

TEST(DrawnOnTop, TakesTheOneDrawnOnTop) {
    auto root = Node::create();
    auto first = Node::create(), second = Node::create(), raised = Node::create();
    root->addChild(first);
    root->addChild(second);
    root->addChild(raised, 5);
    auto behind = Node::create(), inSecond = Node::create();
    first->addChild(behind, -1);
    second->addChild(inSecond);
    EXPECT_EQ(frame::drawnOnTop(std::vector<Node*>{inSecond.get(), raised.get(), behind.get()}), raised.get());
    EXPECT_EQ(frame::drawnOnTop(std::vector<Node*>{}), nullptr);
}

// ---- The celebration is seen ------------------------------------------------------------------

TEST_F(Guidance, CompletionBalloonsRiseAboveTheDimmerAndTheMenuButtonInvites) {
    show([] { return BackSpa::createScene(); });
    auto* spa = layer<BackSpa>();
    spa->ComleteView(0);
    frames();
    std::vector<Node*> dimmer = nodesShowing("black_bg.png");
    ASSERT_EQ(dimmer.size(), 1u);
    for (const char* balloon : {"ballon_Red.plist", "ballon_Green.plist", "ballon_Purple.plist", "ballon_Blue.plist"}) {
        std::vector<Node*> found = nodesShowing(balloon);
        ASSERT_EQ(found.size(), 1u) << balloon;
        EXPECT_TRUE(Node::drawnAbove(found[0], dimmer[0])) << balloon;
    }
    MenuItemImage* menuButton = spa->getSettingPanel()->getItem(FanPanel::Second);
    float smallest = 1, largest = 0;
    for (int f = 0; f < 120; ++f) {
        frames();
        smallest = std::min(smallest, menuButton->getScaleX());
        largest = std::max(largest, menuButton->getScaleX());
    }
    EXPECT_LT(smallest, 0.95f) << "the way on pulses";
    EXPECT_GT(smallest, 0.8f) << "gently";
    EXPECT_LE(largest, 1.0f) << "never past its place";
}

// ---- The sliding-panel spas show the way too ---------------------------------------------------

namespace {
using Face = spa_screen_playarea;
using Leg = legspa_screen_playarea;
constexpr Vec2 kNowhereOnTheLegSpa{600, 300};  // on no tool, leg or button

// The first step of each spa: its button, the tool it brings, the places still to do, a point
// where the finger does some of it and the points that do all of it.
struct FirstStep {
    const char* name;
    std::function<RefPtr<Scene>()> make;
    std::function<SlidingPanelActivity*()> spa;
    std::function<Node*()> tool;
    std::function<int()> dragFlag;
    std::function<std::vector<Vec2>()> workPoints;  // the first does a little of the work
    std::function<bool()> someDone;
    size_t places;  // twinkling at the start of the step
};

const FirstStep kFirstSteps[] = {
    {"face spa soap", [] { return Face::createScene(); }, [] { return SceneTest::layer<Face>(); },
     [] { return SceneTest::layer<Face>()->getTool(Face::Soap); },
     [] { return SceneTest::layer<Face>()->getDragFlag(Face::Soap); },
     [] {
         const Vec2 c = SceneTest::centreOf(SceneTest::layer<Face>()->getFoam());
         return std::vector<Vec2>{c, c + Vec2{2, 0}};
     },
     [] { return SceneTest::layer<Face>()->getFoam()->getOpacity() > 0; }, 1},
    {"leg spa tweezers", [] { return Leg::createScene(); }, [] { return SceneTest::layer<Leg>(); },
     [] { return SceneTest::layer<Leg>()->getTool(Leg::Tweezer); },
     [] { return SceneTest::layer<Leg>()->getDragFlag(Leg::Tweezer); },
     [] {
         // Its tip lies 80 left of and 20 above the finger.
         std::vector<Vec2> out;
         for (auto* h : SceneTest::layer<Leg>()->getLongHairs()) out.push_back(h->getPosition() + Vec2{80, -20});
         return out;
     },
     [] {
         auto& hairs = SceneTest::layer<Leg>()->getLongHairs();
         return std::any_of(hairs.begin(), hairs.end(), [](const Sprite* h) { return h->getScaleX() == 0; });
     },
     10},
};

// Moves the held finger through the points, round and round, while `working()` holds.
void workThrough(const std::vector<Vec2>& points, const std::function<bool()>& working, int maxMoves = 600) {
    for (int m = 0; m < maxMoves && working(); ++m) {
        SceneTest::touch(TouchPhase::Moved, points[static_cast<size_t>(m) % points.size()]);
        SceneTest::frames();
    }
}

std::vector<int> litSteps(const SlidingToolPanel& panel) {
    std::vector<int> out;
    for (int n = 1; n <= panel.steps(); ++n)
        if (panel.isLit(n)) out.push_back(n);
    return out;
}
}  // namespace

TEST_F(Guidance, InTheSpasThePlacesLeftTwinkleOnlyAfterTheIdleTimeAndStopWhenTheStepIsDone) {
    for (const FirstStep& c : kFirstSteps) {
        SCOPED_TRACE(c.name);
        show(c.make);
        SlidingPanelActivity* spa = c.spa();
        seconds(4);
        EXPECT_EQ(sparkles(), 0u) << "no tool out";

        tap(centreOf(spa->getToolPanel().button(1)));
        seconds(2.8f);
        EXPECT_EQ(sparkles(), 0u) << "too early";
        seconds(0.4f);
        EXPECT_EQ(sparkles(), c.places) << "every place, seen or not";
        seconds(1.2f);
        EXPECT_EQ(sparkles(), 0u) << "briefly";
        seconds(2.0f);
        EXPECT_EQ(sparkles(), c.places) << "again a few seconds later";

        // Some work starts the wait again.
        const std::vector<Vec2> points = c.workPoints();
        touch(TouchPhase::Began, centreOf(c.tool()));
        frames();
        ASSERT_EQ(c.dragFlag(), 1);
        workThrough({points.front(), points.front() + Vec2{1, 0}}, [] { return true; }, 4);
        touch(TouchPhase::Ended, points.front());
        seconds(2.8f);
        EXPECT_EQ(sparkles(), 0u) << "progress starts the wait again";
        seconds(0.6f);
        EXPECT_GT(sparkles(), 0u);

        // Done: nothing twinkles any more.
        seconds(1.5f);
        touch(TouchPhase::Began, centreOf(c.tool()));
        frames();
        workThrough(points, [&c] { return c.dragFlag() == 1; });
        touch(TouchPhase::Ended, points.back());
        frames();
        ASSERT_EQ(c.dragFlag(), 2) << "the step ended";
        seconds(8);
        EXPECT_EQ(sparkles(), 0u);
    }
}

TEST_F(Guidance, InTheSpasAToolDraggedOutOfItsPanelButtonIsInTheFingerAndWorks) {
    for (const FirstStep& c : kFirstSteps) {
        SCOPED_TRACE(c.name);
        show(c.make);
        SlidingPanelActivity* spa = c.spa();
        Node* button = spa->getToolPanel().button(1);
        const Vec2 from = centreOf(button);
        // Up out of the panel and on to the work, in one touch.
        touch(TouchPhase::Began, from);
        frames();
        const Vec2 towards = c.workPoints().front();
        Vec2 at = from;
        for (int i = 1; i <= 10; ++i) {
            at = from + (towards - from) * (static_cast<float>(i) / 10);
            touch(TouchPhase::Moved, at);
            frames();
            if (!button->getWorldBoundingBox().containsPoint(at)) {
                ASSERT_EQ(c.dragFlag(), 1) << "carried once the finger left the button";
                EXPECT_EQ(c.tool()->getPosition(), at) << "at the finger at once";
            }
        }
        workThrough(c.workPoints(), [] { return true; }, 4);
        EXPECT_EQ(c.tool()->getPosition(), c.workPoints()[3 % c.workPoints().size()]);
        EXPECT_TRUE(c.someDone()) << "the same touch works on";
        touch(TouchPhase::Ended, at);
        frames();
        EXPECT_EQ(c.dragFlag(), 0) << "let go, it goes back to its waiting place";

        // A plain tap still only brings the tool to where it waits.
        show(c.make);
        tap(centreOf(c.spa()->getToolPanel().button(1)));
        seconds(1.1f);
        EXPECT_EQ(c.dragFlag(), 0);
        EXPECT_GT(c.tool()->getPositionX(), 500) << "beside the work, waiting";
    }
}

TEST_F(Guidance, InTheSpasOnlyThePanelToolOnOfferOrInUseLooksUsable) {
    for (const FirstStep& c : kFirstSteps) {
        SCOPED_TRACE(c.name);
        show(c.make);
        const SlidingToolPanel& panel = c.spa()->getToolPanel();
        EXPECT_EQ(litSteps(panel), std::vector<int>{1});
        EXPECT_EQ(panel.button(2)->getOpacity(), SlidingToolPanel::kDimmed);
        tap(centreOf(panel.button(1)));
        seconds(1.1f);
        EXPECT_EQ(litSteps(panel), std::vector<int>{1}) << "in use";
        touch(TouchPhase::Began, centreOf(c.tool()));
        frames();
        workThrough(c.workPoints(), [&c] { return c.dragFlag() == 1; });
        touch(TouchPhase::Ended, c.workPoints().back());
        frames();
        ASSERT_EQ(c.dragFlag(), 2);
        EXPECT_EQ(litSteps(panel), std::vector<int>{2}) << "done, the next one is on offer";
    }
}

// Where nothing pulses at the start, the first thing to tap is shown to a child who has not
// touched the screen for 5 s.
TEST_F(Guidance, TheFirstToolInvitesOnlyAfterFiveSecondsWithoutATouch) {
    struct Screen {
        const char* name;
        std::function<RefPtr<Scene>()> make;
        std::function<Node*()> first;
        Vec2 nowhere;  // on nothing that reacts
    };
    const Screen screens[] = {
        {"leg spa", [] { return Leg::createScene(); }, [] { return layer<Leg>()->getToolPanel().button(1); }, kNowhereOnTheLegSpa},
        {"cake", [] { return CakeDecoration::createScene(); }, [] { return layer<CakeDecoration>()->getChoice(0, 1); }, {400, 600}},
    };
    for (const Screen& c : screens) {
        SCOPED_TRACE(c.name);
        show(c.make);
        auto pulsing = [&c] { return c.first()->getNumberOfRunningActions() > 0; };
        seconds(3);
        tap(c.nowhere);
        seconds(4.8f);
        EXPECT_FALSE(pulsing()) << "a touch starts the wait again";
        seconds(0.4f);
        EXPECT_TRUE(pulsing());
        float smallest = 1;
        for (int f = 0; f < 60; ++f) {
            frames();
            smallest = std::min(smallest, c.first()->getScaleX());
        }
        EXPECT_GT(smallest, 0.8f) << "gently";
        tap(centreOf(c.first()));
        EXPECT_FALSE(pulsing()) << "taken, it rests";
        EXPECT_FLOAT_EQ(c.first()->getScaleX(), 1.0f);

        // Found before the wait is over, nothing pulses later.
        show(c.make);
        tap(centreOf(c.first()));
        seconds(8);
        EXPECT_FALSE(pulsing());
    }
}

TEST_F(Guidance, TheCompletionViewsWayOnIsInSightWhetherTheFanWasOpenOrNot) {
    const std::function<RefPtr<Scene>()> spas[] = {[] { return Face::createScene(); }, [] { return Leg::createScene(); },
                                                   [] { return BackSpa::createScene(); }};
    for (const auto& make : spas) {
        for (bool leftOpen : {false, true}) {
            show(make);
            auto* spa = layer<ActivityLayer>();
            SCOPED_TRACE(std::string(spa->typeName()) + (leftOpen ? ", fan left open" : ", fan closed"));
            Setting_Playarea* panel = spa->getSettingPanel();
            if (leftOpen) {
                tap(centreOf(panel->getSettingsItem()));
                seconds(1.2f);
                ASSERT_TRUE(panel->isOpen());
            }
            spa->ComleteView(0);
            seconds(1.5f);
            EXPECT_TRUE(panel->isOpen());
            MenuItemImage* wayOn = panel->getItem(FanPanel::Second);
            EXPECT_TRUE(frame::isInviting(wayOn));
            const Rect onScreen = wayOn->getWorldBoundingBox();
            EXPECT_TRUE(onScreen.minX() >= 0 && onScreen.maxX() <= 768 && onScreen.minY() >= 0 && onScreen.maxY() <= 1024);
            EXPECT_FALSE(onScreen.intersectsRect(panel->getSettingsItem()->getWorldBoundingBox()))
                << "clear of the gear";
        }
    }
}
