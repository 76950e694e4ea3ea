// What goes with a scene when it is replaced: the fingers still down on it (they hear a cancel
// there and never reach the next scene) and the effects it left looping.
#include "scene_fixture.h"

#include <engine/audio.h>

#include <memory>
#include <string>
#include <vector>

using namespace eng;

namespace {
using Log = std::vector<std::string>;

// log is captured by reference and must outlive the listeners; name is copied because callers pass
// temporaries. The cancel entry depends on isSceneGoing(), so a scene change and a plain cancel
// read differently in the log.
RefPtr<Layer> listeningLayer(Scene* scene, Log& log, const std::string& name) {
    auto layer = Layer::create();
    scene->addChild(layer);
    auto l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&log, name](Touch*, Event*) { log.push_back(name + " began"); return true; };
    l->onTouchMoved = [&log, name](Touch*, Event*) { log.push_back(name + " moved"); };
    l->onTouchEnded = [&log, name](Touch*, Event*) { log.push_back(name + " ended"); };
    l->onTouchCancelled = [&log, name](Touch*, Event* e) {
        log.push_back(name + (e->isSceneGoing() ? " left behind" : " cancelled"));
    };
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, layer);
    return layer;
}

// The parameter is the fade time in seconds, with 0 for an immediate change, so every TEST_P here
// runs both ways.
struct SceneChange : SceneFixture, ::testing::WithParamInterface<float> {
    RecordingAudioBackend* audio = nullptr;
    void SetUp() override {
        SceneFixture::SetUp();
        auto backend = std::make_unique<RecordingAudioBackend>();
        backend->setCheckFiles(false);
        // Taken before the move below empties backend. The test only borrows this pointer.
        audio = backend.get();
        Audio::getInstance().setBackend(std::move(backend));
    }
    void TearDown() override {
        Audio::getInstance().setBackend(nullptr);
        SceneFixture::TearDown();
    }
    static void replace(Scene* next, float fade) {
        if (fade > 0) director().replaceSceneWithFade(next, fade);
        else director().replaceScene(next);
    }
};
}  // namespace

TEST_P(SceneChange, AFingerStillDownIsCancelledOnItsSceneAndNeverReachesTheNext) {
    Log log;
    listeningLayer(scene.get(), log, "old");
    auto next = Scene::create();
    listeningLayer(next.get(), log, "new");
    // The system takes a finger during play: a plain cancel, the scene stays.
    touch(TouchPhase::Began, 5, 5);
    touch(TouchPhase::Cancelled, 5, 5);
    frames();
    EXPECT_EQ(log, (Log{"old began", "old cancelled"}));
    log.clear();
    // This finger stays down while the scene is replaced.
    touch(TouchPhase::Began, 5, 5);
    frames();
    replace(next, GetParam());
    frames();
    EXPECT_EQ(log, (Log{"old began", "old left behind"}));
    // With the frame above this makes 31 frames, about 0.52 s, which outlasts the 0.3 s fade. The
    // moves below therefore arrive when the change is over.
    frames(30);
    touch(TouchPhase::Moved, 6, 6);
    touch(TouchPhase::Ended, 6, 6);
    frames();
    EXPECT_EQ(log, (Log{"old began", "old left behind"})) << "the next scene never hears that finger";
    // A fresh finger shows that the new listener does work, so its silence above was not for want
    // of hearing. The log was not cleared, hence four entries.
    tap(5, 5);
    EXPECT_EQ(log, (Log{"old began", "old left behind", "new began", "new ended"}));
}

TEST_P(SceneChange, LoopsStopAndOneShotsPlayOut) {
    Audio& sound = Audio::getInstance();
    const unsigned loop = sound.playEffect("brush_loop.wav", true);
    const unsigned once = sound.playEffect("click.mp3");
    replace(Scene::create(), GetParam());
    // One frame is about 0.017 s, far short of the 0.3 s fade, so the loop has to stop as the
    // change begins.
    frames();
    EXPECT_EQ(audio->voice(loop), nullptr);
    EXPECT_NE(audio->voice(once), nullptr);
    EXPECT_FALSE(sound.isEffectPlaying(loop));
}

INSTANTIATE_TEST_SUITE_P(AtOnceAndFading, SceneChange, ::testing::Values(0.0f, 0.3f),
                         [](const auto& info) { return info.param > 0 ? std::string("Fading") : std::string("AtOnce"); });
