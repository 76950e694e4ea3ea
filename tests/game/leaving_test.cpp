// Leaving an activity with a finger still down: the tool's loop stops with its scene, the touch
// never reaches the next screen, and the next activity's first stroke is heard.
#include "scene_test_fixture.h"

#include "activities/BackSpa.h"
#include "activities/spa_screen_playarea.h"
#include "bridge/HostCallbacks.h"
#include "screens/LevelScreen.h"

#include <engine/audio.h>

#include <functional>
#include <ostream>
#include <string>

using namespace eng;

namespace {

std::string runningScreen() {
    auto* scene = director().getCurrentScene();
    if (!scene || scene->getChildren().empty()) return "";
    return scene->getChildren()[0]->typeName();
}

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

    if (c.way == Way::BackKey) {
        director().queueKey(true, KeyCode::Back);
        director().queueKey(false, KeyCode::Back);
        frames();
    }
    host::KeybackCalled();
    seconds(0.5f);
    ASSERT_EQ(runningScreen(), "LevelScreen");
    EXPECT_EQ(audio->voice(loop), nullptr) << "the loop went with its scene";
    EXPECT_TRUE(stopped(loop));
    EXPECT_FALSE(Is_Effect_Sound_Playing);

    // The finger that was down on the activity lifts over a level button: nothing opens.
    auto* level = layer<LevelScreen>();
    ASSERT_NE(level, nullptr);
    touch(TouchPhase::Moved, {384, 512});
    frames();
    touch(TouchPhase::Ended, {384, 512});
    seconds(0.5f);
    EXPECT_EQ(runningScreen(), "LevelScreen") << "the old touch is never delivered to the next screen";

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

}  // namespace
