#pragma once
// The application object the engine drives: GL context, start-up, background and foreground.
#include <engine/application.h>
#include <engine/scene.h>

#include <functional>
#include <memory>
#include <string>

class GameApp : public eng::Application {
public:
    using SceneFactory = std::function<eng::RefPtr<eng::Scene>()>;

    // The one instance: a second initialisation of the native library destroys the previous
    // object and keeps the new one.
    static GameApp& createInstance();

    // The first scene of the game (the loading screen sets itself here). Until one is set an
    // empty scene runs.
    static void setFirstSceneFactory(SceneFactory factory);

    // Where the saved settings live; empty: settings::defaultPath(). Read at launch.
    void setStorePath(std::string path) { storePath_ = std::move(path); }

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    // Only the frame loop stops and restarts; music and sounds keep their state.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    std::string storePath_;
};
