#pragma once
// Starting the game: the command line, then the desktop window or the headless runner.
#include <cstdint>
#include <optional>
#include <string>

namespace eng {
class Application;
}

namespace platform {

struct Options {
    bool headless = false;
    std::string script;  // "-": standard input
    std::string shot;
    std::string log;     // "-": standard output
    std::optional<uint64_t> seed;
    bool demo = false;   // the engine's demo screen instead of the game
    bool drawEveryFrame = false;  // headless: draw each frame as a window would
};

// Reads the flags (ours and the game's, see runner.h). Gives back an exit status when the
// program should stop here (--help, or a bad flag: status 2).
std::optional<int> parseCommandLine(int argc, char** argv, Options& out);

// Asset root: $VELVARINE_ASSETS if set, else `fallback`.
void chooseAssetRoot(const std::string& fallback);

// Both run the application until it ends and give the process's exit status.
int runHeadless(eng::Application& app, const Options& options);
int runDesktop(eng::Application& app, const Options& options);
// In the browser: starts the game on the page's animation frames and returns at once.
int runWeb(eng::Application& app, const Options& options);

}  // namespace platform
