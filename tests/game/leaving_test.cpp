// Leaving an activity with a finger still down: the tool's loop stops with its scene, the touch
// never reaches the next screen, and the next activity's first stroke is heard.
#include "scene_test_fixture.h"

#include "activities/BackSpa.h"
#include "activities/spa_screen_playarea.h"
#include "bridge/HostCallbacks.h"
#include "activities/legspa_screen_playarea.h"
#include "app/StateDump.h"
#include "screens/LevelScreen.h"
#include "screens/Loading_Screen.h"
#include "screens/Mainscreen.h"

#include <engine/audio.h>

#include <functional>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>

using namespace eng;

namespace {

// An activity kind: how to open it and how to get its tool's loop sounding with the finger down.
struct Kind {
    const char* name;
    std::function<RefPtr<Scene>()> make;
    std::function<void()> startStroke;  // leaves the finger down on a working tool
    Vec2 menuItem;                      // the settings fan's menu button once the fan is open
};

void backSpaSoapStroke() {
    auto* spa = SceneTest::layer<BackSpa>();
    SceneTest::pickTool(spa, 1, 150);
    Vec2 spot = SceneTest::centreOf(spa->getLatherSpots()[0]);
    SceneTest::touch(TouchPhase::Began, spot + Vec2{0, 1});
    SceneTest::frames();
    SceneTest::touch(TouchPhase::Moved, spot);
    SceneTest::frames();
}

void faceSpaSoapStroke() {
    auto* spa = SceneTest::layer<spa_screen_playarea>();
    SceneTest::tap(SceneTest::centreOf(spa->getToolPanel().button(1)));
    SceneTest::seconds(1.1f);
    SceneTest::touch(TouchPhase::Began, SceneTest::centreOf(spa->getTool(spa_screen_playarea::Soap)));
    SceneTest::frames();
    Vec2 foam = SceneTest::centreOf(spa->getFoam());
    SceneTest::touch(TouchPhase::Moved, foam);
    SceneTest::frames();
    SceneTest::touch(TouchPhase::Moved, foam + Vec2{2, 0});
    SceneTest::frames();
}

const Kind kToolStrip{"BackSpa", [] { return BackSpa::createScene(); }, backSpaSoapStroke, {60, 840}};
const Kind kSlidingPanel{"spa_screen_playarea", [] { return spa_screen_playarea::createScene(); }, faceSpaSoapStroke,
                         {180, 960}};

enum class Way { BackKey, Menu };

struct LeaveCase {
    Kind kind;
    Way way;
};
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.kind.name << (c.way == Way::BackKey ? " by the back key" : " by the menu"); }

struct LeavingMidStroke : SceneTest, ::testing::WithParamInterface<LeaveCase> {
    std::vector<unsigned> loopsStarted() const {
        std::vector<unsigned> ids;
        for (auto& c : audio->calls())
            if (c.kind == RecordingAudioBackend::Kind::PlayEffect && c.loop) ids.push_back(c.id);
        return ids;
    }
    bool stopped(unsigned id) const {
        for (auto& c : audio->calls())
            if ((c.kind == RecordingAudioBackend::Kind::StopEffect && c.id == id) ||
                c.kind == RecordingAudioBackend::Kind::StopAllEffects)
                return true;
        return false;
    }
};

TEST_P(LeavingMidStroke, StopsTheLoopAndTheNextActivityIsHeard) {
    const LeaveCase& c = GetParam();
    show(c.kind.make);
    if (c.way == Way::Menu) {
        // The menu asks the host's dialog; the player goes on stroking until the host answers.
        tap({60, 960});
        seconds(1.5f);
        tap(c.kind.menuItem);
        seconds(1);
        ASSERT_EQ(hostCalls("keybackNativeAdDialog"), 1);
    }
    c.kind.startStroke();
    ASSERT_EQ(loopsStarted().size(), 1u) << "the tool works";
    const unsigned loop = loopsStarted()[0];
    ASSERT_NE(audio->voice(loop), nullptr);
    const size_t ohNoBefore = timesPlayed("ohono.mp3");

    if (c.way == Way::BackKey) {
        director().queueKey(true, KeyCode::Back);
        director().queueKey(false, KeyCode::Back);
        frames();
    }
    host::KeybackCalled();
    seconds(0.5f);
    ASSERT_EQ(SceneTest::runningScreen(), "LevelScreen");
    EXPECT_EQ(audio->voice(loop), nullptr) << "the loop went with its scene";
    EXPECT_TRUE(stopped(loop));
    EXPECT_FALSE(Is_Effect_Sound_Playing);
    EXPECT_EQ(timesPlayed("ohono.mp3"), ohNoBefore) << "leaving silences the tool; it does not say \"oh no\"";

    // The finger that was down on the activity lifts over a level button: nothing opens.
    auto* level = layer<LevelScreen>();
    ASSERT_NE(level, nullptr);
    touch(TouchPhase::Moved, {384, 512});
    frames();
    touch(TouchPhase::Ended, {384, 512});
    seconds(0.5f);
    EXPECT_EQ(SceneTest::runningScreen(), "LevelScreen") << "the old touch is never delivered to the next screen";

    // The next activity of the same kind: its first stroke is heard.
    director().replaceScene(c.kind.make());
    frames(2);
    c.kind.startStroke();
    ASSERT_EQ(loopsStarted().size(), 2u) << "the first stroke after leaving starts the loop";
    EXPECT_NE(audio->voice(loopsStarted()[1]), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LeavingMidStroke,
                         ::testing::Values(LeaveCase{kToolStrip, Way::BackKey}, LeaveCase{kToolStrip, Way::Menu},
                                           LeaveCase{kSlidingPanel, Way::BackKey}, LeaveCase{kSlidingPanel, Way::Menu}),
                         [](const auto& info) {
                             return std::string(info.param.kind.name) + (info.param.way == Way::BackKey ? "BackKey" : "Menu");
                         });

// ---- Every screen: a cancelled touch, and leaving again and again ---------------------------

struct ScreenCase {
    std::string name;
    std::function<RefPtr<Scene>()> make;
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

std::vector<ScreenCase> everyScreen(bool activitiesOnly) {
    std::vector<ScreenCase> out;
    if (!activitiesOnly) {
        out.push_back({"Loading", [] { return Loading_Screen::createScene(); }});
        out.push_back({"Main", [] { return Mainscreen::createScene(); }});
        out.push_back({"Levels", [] { return LevelScreen::createScene(); }});
    }
    for (int level = 1; level <= 12; ++level)
        out.push_back({"Level" + std::to_string(level), [level] { return sceneForLevel(level); }});
    return out;
}

// Takes the screen's first tool where it has one and gives back where the finger takes it.
Vec2 takeTheFirstTool() {
    if (auto* face = SceneTest::layer<spa_screen_playarea>()) {
        SceneTest::tap(SceneTest::centreOf(face->getToolPanel().button(1)));
        SceneTest::seconds(1.1f);
        return SceneTest::centreOf(face->getTool(spa_screen_playarea::Soap));
    }
    if (auto* leg = SceneTest::layer<legspa_screen_playarea>()) {
        SceneTest::tap(SceneTest::centreOf(leg->getToolPanel().button(1)));
        SceneTest::seconds(1.1f);
        return SceneTest::centreOf(leg->getTool(legspa_screen_playarea::Tweezer));
    }
    auto* activity = SceneTest::layer<ActivityLayer>();
    if (activity && !activity->getToolButtons().empty()) {
        activity->Main_Button_clicked(activity->getToolButtons()[0], ui::Button::TouchEventType::ENDED);
        SceneTest::seconds(0.6f);
    }
    return {384, 600};
}

// Down on the tool and a few working moves over the middle of the screen; the finger stays down.
void workWithTheFingerDown(Vec2 start) {
    SceneTest::touch(TouchPhase::Began, start);
    SceneTest::frames();
    for (Vec2 p : {Vec2{384, 560}, Vec2{400, 540}, Vec2{420, 520}, Vec2{430, 500}}) {
        SceneTest::touch(TouchPhase::Moved, p);
        SceneTest::frames();
    }
}

// Everything a player could see or hear of the running screen, and the game's globals.
std::string fingerprint(const RecordingAudioBackend& audio) {
    std::ostringstream out;
    for (Node* n : SceneTest::allNodes()) {
        const std::string* picture = n->pictureFile();
        out << n->typeName() << ' ' << (picture ? *picture : "-") << ' ' << n->getPositionX() << ',' << n->getPositionY()
            << ' ' << n->getScaleX() << ',' << n->getScaleY() << ' ' << n->getRotation() << ' ' << int(n->getOpacity())
            << ' ' << n->isVisible() << ' ' << n->getTag() << ' ' << n->getNumberOfRunningActions() << '\n';
    }
    // Sound ids run on for the whole process, so the id of the last loop is left out.
    out << std::regex_replace(globalsJson(), std::regex("\"Effect_sound\":[0-9]+"), "") << " voices " << audio.voiceCount() << " dispatch " << director().getEventDispatcher().isEnabled();
    return out.str();
}

struct EveryScreen : SceneTest, ::testing::WithParamInterface<ScreenCase> {};

// The system may take a finger away (a dialog taking focus): the screen ends it as if lifted.
TEST_P(EveryScreen, ACancelledTouchEndsLikeALiftedOne) {
    std::string seen[2];
    for (int cancelled = 0; cancelled < 2; ++cancelled) {
        if (cancelled) {
            TearDown();
            SetUp();
        }
        show(GetParam().make);
        seconds(1.2f);
        workWithTheFingerDown(takeTheFirstTool());
        touch(cancelled ? TouchPhase::Cancelled : TouchPhase::Ended, {430, 500});
        seconds(1.5f);
        EXPECT_FALSE(Is_Effect_Sound_Playing);
        EXPECT_EQ(director().getEventDispatcher().claimedTouchCount(), 0u);
        seen[cancelled] = fingerprint(*audio);
    }
    EXPECT_EQ(seen[1], seen[0]);
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryScreen, ::testing::ValuesIn(everyScreen(false)),
                         [](const auto& info) { return info.param.name; });

struct EveryActivity : SceneTest, ::testing::WithParamInterface<ScreenCase> {};

// Twenty visits, each left by the back key with a finger down on a working tool: the level
// screen is as fresh as on the first return, with no loop, schedule, action, listener or pause
// left from the visits.
TEST_P(EveryActivity, LeavingItTwentyTimesLeavesNothingBehind) {
    host->reactions["keybackNativeAdDialog"] = [] { host::KeybackCalled(); };
    struct Left {
        size_t schedules, actions, listeners;
    };
    std::vector<Left> onReturn;
    show([] { return LevelScreen::createScene(); });
    for (int visit = 0; visit < 20; ++visit) {
        SCOPED_TRACE(visit);
        director().replaceSceneWithFade(GetParam().make(), 0.3f);
        seconds(1.5f);
        ASSERT_NE(SceneTest::runningScreen(), "LevelScreen");
        workWithTheFingerDown(takeTheFirstTool());
        director().queueKey(true, KeyCode::Back);
        director().queueKey(false, KeyCode::Back);
        seconds(0.6f);
        ASSERT_EQ(SceneTest::runningScreen(), "LevelScreen");
        touch(TouchPhase::Ended, {430, 500});
        frames();
        EXPECT_FALSE(Is_Effect_Sound_Playing);
        EXPECT_TRUE(director().getEventDispatcher().isEnabled()) << "no pause left";
        EXPECT_EQ(director().getEventDispatcher().claimedTouchCount(), 0u);
        for (auto& c : audio->calls())
            if (c.kind == RecordingAudioBackend::Kind::PlayEffect && c.loop) {
                EXPECT_EQ(audio->voice(c.id), nullptr) << c.file << " still loops";
            }
        seconds(1);
        onReturn.push_back({director().getScheduler().liveCount(), director().getActionManager().liveCount(),
                            director().getEventDispatcher().listenerCount()});
    }
    for (size_t v = 1; v < onReturn.size(); ++v) {
        EXPECT_EQ(onReturn[v].schedules, onReturn[0].schedules) << "visit " << v;
        EXPECT_EQ(onReturn[v].actions, onReturn[0].actions) << "visit " << v;
        EXPECT_EQ(onReturn[v].listeners, onReturn[0].listeners) << "visit " << v;
    }
}

INSTANTIATE_TEST_SUITE_P(Activities, EveryActivity, ::testing::ValuesIn(everyScreen(true)),
                         [](const auto& info) { return info.param.name; });

}  // namespace

// A step that ends while its screen fades out (a bubble still growing, a docked tool's timer)
// pauses input no more: the pause's end would go with the screen, and the next one would never
// take a touch again.
TEST_F(SceneTest, AScreenFadingOutDoesNotPauseTheInputOfTheNextOne) {
    show([] { return legspa_screen_playarea::createScene(); });
    auto* leaving = layer<legspa_screen_playarea>();
    director().replaceSceneWithFade(LevelScreen::createScene().get(), 0.3f);
    frames(3);
    ASSERT_TRUE(director().isInTransition());
    leaving->pauseInput(1.0f);
    seconds(1.5f);
    ASSERT_EQ(runningScreen(), "LevelScreen");
    EXPECT_TRUE(director().getEventDispatcher().isEnabled());
    tap(centreOf(nodesShowing("LevelScreen_Level_3.png").at(0)));
    EXPECT_EQ(Level_no, 3) << "the level screen takes a tap";
}
