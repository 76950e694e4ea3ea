// velvarine: the game in a desktop window, or headless with --headless (see --help).
#include "app/GameApp.h"
#include "demo/DemoApp.h"
#include "play/ScriptedPlay.h"
#include "runner_hooks.h"
#include "screens/Loading_Screen.h"

#include <platform/run.h>
#include <platform/runner.h>

#ifndef VELVARINE_SOURCE_DIR
#define VELVARINE_SOURCE_DIR "."
#endif

int main(int argc, char** argv) {
    game_runner::registerRunnerHooks();
    game_runner::registerScriptedPlay();
    platform::Options options;
    if (auto status = platform::parseCommandLine(argc, argv, options)) return *status;
    platform::chooseAssetRoot(VELVARINE_SOURCE_DIR "/assets");
    if (options.demo) {
        // What the engine can do, without the game: its script lines and dump sections stay out.
        platform::extensions() = {};
        demo::DemoApp demo;
        return options.headless ? platform::runHeadless(demo, options) : platform::runDesktop(demo, options);
    }
    game_runner::playValues().seed = options.seed.value_or(1);

    GameApp& app = GameApp::createInstance();
    GameApp::setFirstSceneFactory([] { return Loading_Screen::createScene(); });
    // Headless, the same seed asks the gate's same numbers, as it repeats everything else.
    game_runner::installDesktopHost(app, options.headless,
                                    options.headless ? std::optional<uint64_t>(options.seed.value_or(1)) : std::nullopt);
    return options.headless ? platform::runHeadless(app, options) : platform::runDesktop(app, options);
}
