// velvarine: the game in a desktop window, or headless with --headless (see --help).
#include "demo/DemoApp.h"

#include <platform/run.h>

#ifndef VELVARINE_SOURCE_DIR
#define VELVARINE_SOURCE_DIR "."
#endif

int main(int argc, char** argv) {
    platform::Options options;
    if (auto status = platform::parseCommandLine(argc, argv, options)) return *status;
    platform::chooseAssetRoot(VELVARINE_SOURCE_DIR "/assets");
    // Until the game's own application exists, the demo shows what the engine can do.
    demo::DemoApp app;
    return options.headless ? platform::runHeadless(app, options) : platform::runDesktop(app, options);
}
