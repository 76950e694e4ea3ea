// GameApp's start-up: window and timing set-up, music, the first-run defaults exactly once
// (again whenever "temp" is not 1), the first scene; background and foreground.
#include "game_fixture.h"

#include "app/GameApp.h"

#include <engine/director.h>

#include <vector>

namespace {

using Value = eng::KeyValueStore::Value;

// The first-run defaults, spelt out by hand so that a slip in a key format shows.
std::map<std::string, Value> expectedFirstRun() {
    // Built without the game's own key-writing code, so the two can disagree. The sizes are 2
    // single keys, 15 videos, 16 kinds with 5 items, and two tables of 4 by 10: 2 + 15 + 80 + 40 +
    // 40 = 177.
    std::map<std::string, Value> m;
    m["temp"] = 1;
    m["PuzzleView_NO"] = 1;
    for (int n = 1; n <= 15; ++n) m["UserDefault_LevelVideo[" + std::to_string(n) + "]"] = true;
    const char* kinds[] = {"dress", "hair", "earning", "shoes", "flower", "crown", "wings",
                           "lence", "lash", "liner", "shadow", "blush", "makeuphair", "makeupearing", "lips", "makeupcrown"};
    // Just the even items have a lock: n runs 2, 4, 6, 8, 10, which gives five keys a kind.
    for (const char* kind : kinds)
        for (int n = 2; n <= 10; n += 2) m[std::string(kind) + "[" + std::to_string(n) + "]"] = false;
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 10; ++j) {
            std::string ij = "[" + std::to_string(i) + "][" + std::to_string(j) + "]";
            m["NailDecoration_Item_lock" + ij] = false;
            m["Boy_DressUp_Item_lock" + ij] = false;
        }
    return m;
}

// Twice the design size of 768 by 1024 in both directions, so a test can tell the design size from
// the pixel size.
struct FakeView : eng::GLView {
    int pixelWidth() const override { return 1536; }
    int pixelHeight() const override { return 2048; }
};

struct StartUp : GameFixture {
    std::vector<std::string> viewsAskedFor;
    int firstScenes = 0;

    void SetUp() override {
        GameFixture::SetUp();
        // Stands in for a real window and records the name asked for. Both factories capture this
        // fixture, so TearDown clears them before the object goes away.
        eng::setGLViewFactory([this](const std::string& name) {
            viewsAskedFor.push_back(name);
            return std::make_unique<FakeView>();
        });
        GameApp::setFirstSceneFactory([this] {
            ++firstScenes;
            return eng::Scene::create();
        });
    }
    void TearDown() override {
        eng::setGLViewFactory(nullptr);
        GameApp::setFirstSceneFactory(nullptr);
        GameFixture::TearDown();
    }

    // One launch of the game as a fresh process would do it.
    void launch() {
        // Closing first makes the launch read its settings back from the file, as a new process
        // would, instead of finding the store already open.
        settings::store().close();
        GameApp& app = GameApp::createInstance();
        app.setStorePath(storePath());
        ASSERT_TRUE(app.applicationDidFinishLaunching());
    }
};

}  // namespace

TEST_F(StartUp, SetsUpTheWindowMusicAndFirstScene) {
    // Wrong values on purpose: if the director already had the right ones, the checks below would
    // pass even when the launch set nothing.
    eng::director().setDesignResolutionSize(100, 100);
    eng::director().setAnimationInterval(1.0f / 30);
    launch();
    auto& d = eng::director();
    EXPECT_EQ(viewsAskedFor, std::vector<std::string>{"Velvarine"});
    ASSERT_NE(d.getOpenGLView(), nullptr);
    EXPECT_EQ(d.getWinSize().width, 768);
    EXPECT_EQ(d.getWinSize().height, 1024);
    EXPECT_FLOAT_EQ(d.getAnimationInterval(), 1.0f / 60);
    EXPECT_TRUE(audio->musicLoaded());
    ASSERT_FALSE(audio->calls().empty());
    auto music = std::find_if(audio->calls().begin(), audio->calls().end(),
                              [](auto& c) { return c.kind == eng::RecordingAudioBackend::Kind::PlayMusic; });
    // Has to come before the iterator is used, because find_if returns the end when no music was
    // played.
    ASSERT_NE(music, audio->calls().end());
    EXPECT_EQ(music->file, "Quillamoor.mp3");
    EXPECT_TRUE(music->loop);
    EXPECT_FLOAT_EQ(audio->musicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(eng::Audio::getInstance().getEffectsVolume(), 1.0f);
    EXPECT_EQ(firstScenes, 1);
    EXPECT_NE(d.getRunningScene(), nullptr);

    // A view the platform already made is kept.
    launch();
    EXPECT_EQ(viewsAskedFor.size(), 1u);
}

TEST_F(StartUp, WithoutAFirstSceneAPlaceholderRuns) {
    // Undoes the factory set in SetUp, so the launch has to supply a scene of its own.
    GameApp::setFirstSceneFactory(nullptr);
    launch();
    EXPECT_NE(eng::director().getRunningScene(), nullptr);
}

TEST_F(StartUp, FreshInstallWritesExactlyTheFirstRunDefaults) {
    launch();
    auto expected = expectedFirstRun();
    // 35 is the first seven kinds times 5 and 45 the remaining nine times 5. Two keys that
    // collided in the map would make the sum come out short.
    ASSERT_EQ(expected.size(), 2u + 15 + 35 + 45 + 40 + 40);
    EXPECT_EQ(saved(), expected);
}

TEST_F(StartUp, SecondLaunchWritesNothing) {
    launch();
    // The store is closed before the file is read, here and after the second launch, so that two
    // finished files are compared.
    settings::store().close();
    const std::string before = readFile(storePath());
    const auto stamp = std::filesystem::last_write_time(storePath());
    firstScenes = 0;
    launch();
    settings::store().close();
    EXPECT_EQ(readFile(storePath()), before);  // SQLite bumps its change counter on any write
    EXPECT_EQ(std::filesystem::last_write_time(storePath()), stamp);
    EXPECT_EQ(firstScenes, 1);
}

TEST_F(StartUp, TempOtherThanOneRunsTheBlockAgainAndResetsTheLocks) {
    // Values on both sides of 1, so that a test for "missing", "zero" or "less than 1" in the
    // launch would not pass for "not 1".
    for (int temp : {2, 0, -1, 100}) {
        SCOPED_TRACE(temp);
        launch();
        settings::saveInt("temp", temp);
        settings::saveBool("dress[2]", true);
        settings::saveBool("makeupcrown[10]", true);
        settings::saveBool("NailDecoration_Item_lock[4][10]", true);
        settings::saveBool("UserDefault_LevelVideo[3]", false);
        // Keys outside the defaults (a video unlock before any level was chosen) are kept.
        settings::saveBool("UserDefault_LevelVideo[0]", true);
        // The changed locks must return to false and video 3 to true, and "temp" to 1, while the
        // extra key is left alone. A launch that wiped the store first would lose that key.
        launch();
        auto expected = expectedFirstRun();
        expected["UserDefault_LevelVideo[0]"] = true;
        EXPECT_EQ(saved(), expected);
        settings::store().close();
        // Clears the way for the next value: the store is closed, then deleted, so the round
        // starts as a fresh install again.
        std::filesystem::remove(storePath());
    }
}

TEST_F(StartUp, BackgroundAndForegroundOnlyStopAndRestartTheFrameLoop) {
    launch();
    GameApp* app = static_cast<GameApp*>(eng::Application::getInstance());
    ASSERT_NE(app, nullptr);
    frames(2);
    // Taken after the launch and two frames, so that start-up sounds and first-run writes are not
    // counted as work of the background or foreground calls.
    const auto audioCalls = audio->calls().size();
    const auto settingsBefore = saved();
    const auto frame = eng::director().getFrameCount();

    app->applicationDidEnterBackground();
    // Three frames are asked for while the loop is stopped, and the count must not move.
    frames(3);
    EXPECT_EQ(eng::director().getFrameCount(), frame);
    EXPECT_TRUE(audio->isMusicPlaying());

    app->applicationWillEnterForeground();
    frames(1);
    // Exactly one more: the three frames asked for in the background are not made up later.
    EXPECT_EQ(eng::director().getFrameCount(), frame + 1);
    // No new audio call of any kind, so the music was neither paused nor started again.
    EXPECT_EQ(audio->calls().size(), audioCalls);
    EXPECT_EQ(saved(), settingsBefore);
}
