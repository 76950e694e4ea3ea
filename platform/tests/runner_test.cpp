// The headless runner's script lines, dump, screenshots and log, driven line by line against a
// small scene in an offscreen GL context.
#include "common/runner_internal.h"
#include "headless/dump.h"
#include "headless/offscreen_view.h"
#include "headless/script.h"

#include <engine/assets.h>
#include <engine/director.h>
#include <engine/picture.h>
#include <engine/sprite.h>
#include <engine/texture.h>
#include <platform/runner.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using eng::TouchPhase;

class NamedLayer : public eng::LayerColor {
public:
    static eng::RefPtr<NamedLayer> create() { return eng::createWith<NamedLayer>(eng::Color4B{0, 0, 255, 255}); }
    const char* typeName() const override { return "Pampering_Room"; }
};

struct Seen {
    TouchPhase phase;
    eng::Vec2 at;
    uint64_t frame;
};

struct RunnerTest : ::testing::Test {
    platform::ScriptRunner runner;
    eng::RefPtr<eng::Scene> scene;
    NamedLayer* layer = nullptr;
    std::vector<Seen> touches;
    std::vector<uint64_t> backKeys;
    fs::path dir;

    void SetUp() override {
        ASSERT_TRUE(platform::offscreenGL().ready()) << platform::offscreenGL().error;
        dir = fs::temp_directory_path() /
              ("velvarine_runner_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        eng::assets::setRoot(dir.string());
        platform::extensions() = {};
        eng::Director::reset();
        eng::director().setOpenGLView(std::make_unique<platform::OffscreenView>(768, 1024));
        eng::director().setDrawingEnabled(false);
        scene = eng::Scene::create();
        auto l = NamedLayer::create();
        layer = l.get();
        scene->addChild(l.get());
        auto listener = eng::EventListenerTouchOneByOne::create();
        auto note = [this](TouchPhase p) {
            return [this, p](eng::Touch* t, eng::Event*) {
                touches.push_back({p, t->getLocation(), eng::director().getFrameCount()});
            };
        };
        listener->onTouchBegan = [this](eng::Touch* t, eng::Event*) {
            touches.push_back({TouchPhase::Began, t->getLocation(), eng::director().getFrameCount()});
            return true;
        };
        listener->onTouchMoved = note(TouchPhase::Moved);
        listener->onTouchEnded = note(TouchPhase::Ended);
        eng::director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener.get(), layer);
        auto keys = eng::EventListenerKeyboard::create();
        keys->onKeyReleased = [this](eng::KeyCode k, eng::Event*) {
            if (k == eng::KeyCode::Back) backKeys.push_back(eng::director().getFrameCount());
        };
        eng::director().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys.get(), layer);
        eng::director().runWithScene(scene);
    }

    void TearDown() override {
        eng::Director::reset();
        scene = nullptr;
        eng::textures::clear();
        eng::director().setOpenGLView(nullptr);
        platform::extensions() = {};
        platform::closeLog();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    uint64_t frame() const { return eng::director().getFrameCount(); }
    std::string run(const std::string& line) { return runner.runLine(line); }
};

TEST_F(RunnerTest, EachLineRunsItsFrames) {
    struct Case {
        const char* line;
        uint64_t frames;
    } const cases[] = {
        {"wait 0.5", 30},   {"wait 0.01", 1},    {"wait 0", 0},         {"tap 10 10", 2},
        {"drag 0 0 100 100 4", 6}, {"down 5 5", 1}, {"move 6 6  # along", 1}, {"up 6 6", 1},
        {"key back", 1},    {"# a comment", 0},  {"", 0},               {"   ", 0},
    };
    for (const Case& c : cases) {
        uint64_t before = frame();
        EXPECT_EQ(run(c.line), "") << c.line;
        EXPECT_EQ(frame() - before, c.frames) << c.line;
    }
}

TEST_F(RunnerTest, DragMovesOneStepAFrameAndEndsOnTheSecondPoint) {
    ASSERT_EQ(run("drag 100 200 300 400 4"), "");
    const eng::Vec2 want[] = {{100, 200}, {150, 250}, {200, 300}, {250, 350}, {300, 400}, {300, 400}};
    ASSERT_EQ(touches.size(), 6u);
    for (size_t i = 0; i < touches.size(); ++i) {
        EXPECT_EQ(touches[i].at, want[i]) << i;
        EXPECT_EQ(touches[i].phase, i == 0 ? TouchPhase::Began : i == 5 ? TouchPhase::Ended : TouchPhase::Moved) << i;
        if (i > 0) {
            EXPECT_EQ(touches[i].frame, touches[i - 1].frame + 1) << "one a frame";
        }
    }
}

TEST_F(RunnerTest, TapIsDownAFrameUpAFrame) {
    uint64_t start = frame();
    ASSERT_EQ(run("tap 384 512"), "");
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(touches[0].frame, start + 1) << "delivered at the start of the next frame";
    EXPECT_EQ(touches[1].phase, TouchPhase::Ended);
    EXPECT_EQ(touches[1].frame, start + 2);
    ASSERT_EQ(run("key back"), "");
    EXPECT_EQ(backKeys, (std::vector<uint64_t>{start + 3}));
}

TEST_F(RunnerTest, BadLinesAreErrors) {
    const char* bad[] = {"jump 1 2", "wait", "wait soon", "wait -1", "wait -0.001", "wait 1e30", "wait 86400.1",
                         "wait inf", "wait nan", "wait 1e39", "drag 0 0 1 1 5184001", "drag 0 0 1 1 3601", "tap 1", "tap 1 2 3", "down 1 y",
                         "drag 0 0 1 1", "drag 0 0 1 1 0", "drag 0 0 1 1 2.5", "key home", "key", "shot",
                         "dump", "move 1 1", "up 1 1"};
    for (const char* line : bad) EXPECT_NE(run(line), "") << line;
    EXPECT_EQ(run("down 1 1"), "");
    EXPECT_NE(run("down 1 1"), "") << "a down while down";
    EXPECT_NE(run("tap 1 1"), "");
    EXPECT_NE(run("drag 0 0 1 1 3"), "");

    // The finger is still down from above.
    std::istringstream script("wait 0.1\n# fine so far\ndown 2 2\nwait 1\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(runner.run(script), 2);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("line 3"), std::string::npos) << err;
    EXPECT_NE(err.find("down 2 2"), std::string::npos) << err;

    // A wait out of range stops the script at its line, before a single frame of it runs.
    const uint64_t before = eng::director().getFrameCount();
    std::istringstream far("wait 0\nwait 1e30\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(runner.run(far), 2);
    err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("line 2: wait takes 0 to 86400 seconds: wait 1e30"), std::string::npos) << err;
    EXPECT_EQ(eng::director().getFrameCount(), before);
}

TEST_F(RunnerTest, DumpGivesEveryNodeFieldInDrawingOrder) {
    auto below = eng::Node::create();
    below->setTag(7);
    layer->addChild(below.get(), -1);
    auto sprite = eng::Sprite::create("nowhere.png");
    sprite->setContentSize({40, 20});
    sprite->setPosition(100, 50);
    sprite->setScale(2, 1);
    sprite->setOpacity(128);
    sprite->setVisible(false);
    layer->addChild(sprite.get());
    layer->setPosition(10, 0);
    ASSERT_EQ(run("wait 0.05"), "");

    const std::string j = platform::dumpJson();
    EXPECT_EQ(j.rfind("{\"scene\":\"Pampering_Room\",\"transition\":false,\"frame\":3,\"time\":0.05,\"dispatch\":true,\"nodes\":[", 0), 0u) << j;
    // Drawing order: the layer's child below it, the layer, then the sprite; paths count from the scene.
    size_t a = j.find("\"path\":\"0/0\""), b = j.find("\"path\":\"0\""), c = j.find("\"path\":\"0/1\"");
    ASSERT_NE(a, std::string::npos);
    ASSERT_NE(b, std::string::npos);
    ASSERT_NE(c, std::string::npos);
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_NE(j.find("{\"path\":\"0/0\",\"type\":\"Node\",\"picture\":null,"), std::string::npos) << j;
    EXPECT_NE(j.find("\"tag\":7,\"z\":-1}"), std::string::npos) << j;
    EXPECT_NE(j.find("{\"path\":\"0/1\",\"type\":\"Sprite\",\"picture\":\"nowhere.png\",\"x\":110,\"y\":50,\"lx\":100,"
                     "\"ly\":50,\"box\":[70,40,150,60],\"scaleX\":2,\"scaleY\":1,\"rotation\":0,\"opacity\":128,"
                     "\"visible\":false,\"shown\":false,\"enabled\":null,\"tag\":-1,\"z\":0}"),
              std::string::npos)
        << j;

    // The game's sections follow the nodes.
    platform::extensions().addDumpSection("settings", [] { return std::string("{\"Sound\":true}"); });
    EXPECT_NE(platform::dumpJson().find("],\"settings\":{\"Sound\":true}}"), std::string::npos);

    const fs::path file = dir / "state.json";
    ASSERT_EQ(run("dump " + file.string()), "");
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line.front(), '{');
}

TEST_F(RunnerTest, GameLinesRunThroughTheirHandlers) {
    std::vector<std::string> got;
    platform::extensions().addLine("host", [&](platform::Session& s, const std::vector<std::string>& args) {
        got = args;
        s.frames(1);
        return args.empty() ? std::string("expected: host NAME") : std::string();
    });
    uint64_t before = frame();
    EXPECT_EQ(run("host KeybackCalled"), "");
    EXPECT_EQ(got, (std::vector<std::string>{"KeybackCalled"}));
    EXPECT_EQ(frame(), before + 1);
    EXPECT_NE(run("host"), "");
}

TEST_F(RunnerTest, ShotWritesWhatTheScreenShows) {
    const fs::path file = dir / "shot.png";
    ASSERT_EQ(run("shot " + file.string()), "");
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    auto shot = eng::pictures::decode(eng::pictures::Format::Png, bytes.data(), bytes.size());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 768);
    EXPECT_EQ(shot->height, 1024);
    EXPECT_EQ(shot->rgba[0], 0);
    EXPECT_EQ(shot->rgba[2], 255) << "the blue layer";
    EXPECT_EQ(shot->rgba[3], 255);
    EXPECT_NE(run("shot /dev/full"), "") << "a screenshot that could not be written is an error";
}

TEST_F(RunnerTest, LogHasSceneChangesAndMissingFilesWithTheTime) {
    const fs::path file = dir / "events.log";
    ASSERT_TRUE(platform::openLog(file.string()));
    platform::installLogHooks();
    eng::assets::resetReported();
    ASSERT_EQ(run("wait 0.5"), "");
    auto next = eng::Scene::create();
    next->addChild(NamedLayer::create().get());
    eng::director().replaceScene(next);
    ASSERT_EQ(run("wait 0.25"), "");
    eng::Sprite::create("gone.png");
    eng::Sprite::create("gone.png");  // reported once
    platform::closeLog();
    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    EXPECT_EQ(all.str(), "0.517 scene Pampering_Room\n0.750 missing gone.png\n");
}

// The random player hears what the game does through the log's lines, also when no --log file
// is written.
TEST_F(RunnerTest, LogWatchersHearEveryLineWithOrWithoutALogFile) {
    std::vector<std::string> heard;
    platform::extensions().watchLog([&](const std::string& line) { heard.push_back(line); });
    platform::installLogHooks();
    auto next = eng::Scene::create();
    next->addChild(NamedLayer::create().get());
    eng::director().replaceScene(next);
    ASSERT_EQ(run("wait 0.1"), "");
    EXPECT_EQ(heard, std::vector<std::string>{"scene Pampering_Room"});
}

}  // namespace
