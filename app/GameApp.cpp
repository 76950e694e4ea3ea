#include "app/GameApp.h"

#include "app/FirstRun.h"
#include "app/GrownUpsSettings.h"
#include "app/PlayTime.h"
#include "app/SavedSettings.h"
#include "app/SettingsKeys.h"

#include <engine/audio.h>
#include <engine/director.h>
#include <engine/store.h>

namespace {
GameApp::SceneFactory& firstSceneFactory() {
    static GameApp::SceneFactory factory;
    return factory;
}

std::unique_ptr<GameApp>& instanceSlot() {
    static std::unique_ptr<GameApp> app;
    return app;
}

eng::RefPtr<eng::Scene> placeholderScene() {
    auto scene = eng::Scene::create();
    scene->addChild(eng::Layer::create());
    return scene;
}
}  // namespace

GameApp& GameApp::createInstance() {
    instanceSlot().reset();
    instanceSlot() = std::make_unique<GameApp>();
    return *instanceSlot();
}

void GameApp::setFirstSceneFactory(SceneFactory factory) { firstSceneFactory() = std::move(factory); }

void GameApp::initGLContextAttrs() {
    eng::GLContextAttrs attrs;
    attrs.red = attrs.green = attrs.blue = attrs.alpha = 8;
    attrs.depth = 24;
    attrs.stencil = 8;
    attrs.multisamples = 0;
    setGLContextAttrs(attrs);
}

bool GameApp::applicationDidFinishLaunching() {
    auto& director = eng::Director::getInstance();
    if (!director.getOpenGLView()) {
        if (auto view = eng::createGLView("Velvarine")) director.setOpenGLView(std::move(view));
    }
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0f / 60);
    director.setDesignResolutionSize(768, 1024);

    auto& audio = eng::Audio::getInstance();
    audio.playBackgroundMusic("Quillamoor.mp3", true);

    // A store opened before launch (by a test, or a second launch in one process) is kept
    // unless a different place was asked for.
    auto& store = settings::store();
    if (!storePath_.empty() && (!store.isOpen() || store.path() != storePath_)) settings::open(storePath_, keys::firstRunDefaults());
    else if (!store.isOpen()) settings::open(settings::defaultPath(), keys::firstRunDefaults());
    // A new store already holds the block; this writes it over a store whose "temp" is not 1.
    writeFirstRunDefaultsIfNeeded();
    // A clean point: the store passed its check at opening and holds the first-run block.
    settings::saveLastGood();
    // The grown-up's levels and today's play so far are in the store.
    grown_ups::applyVolumes(true);
    play_time::reload();

    auto& factory = firstSceneFactory();
    eng::RefPtr<eng::Scene> first = factory ? factory() : nullptr;
    director.runWithScene(first ? first : placeholderScene());
    return true;
}

void GameApp::applicationDidEnterBackground() {
    eng::Director::getInstance().stopAnimation();
    play_time::setInFront(false);
    // The app may be killed in the background: what the store could not take earlier gets
    // another chance now.
    settings::writeUnsaved();
    settings::saveLastGood();
}

void GameApp::applicationWillEnterForeground() {
    play_time::setInFront(true);
    eng::Director::getInstance().startAnimation();
}
