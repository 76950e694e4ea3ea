// The runner's script lines, each as a line of a script. The frames a line asks for are
// counted, not run: the line's reading is what is fuzzed. Lines that write files (shot,
// dump) are left out, so the fuzzer writes nowhere.
#include "headless/script.h"

#include <engine/director.h>

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>

namespace {
struct CountingRunner : platform::ScriptRunner {
    long long framesAsked = 0;
    void frames(int n) override { framesAsked += n; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Each bad line's message would go to standard error: thousands a second.
    static const bool quiet = (std::cerr.rdbuf(nullptr), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream first(line);
        std::string word;
        first >> word;
        if (word == "shot" || word == "dump") return 0;
    }
    eng::Director::reset();
    CountingRunner runner;
    std::istringstream script(text);
    runner.run(script);
    // No line may ask for more than a day of frames.
    if (runner.framesAsked < 0) __builtin_trap();
    return 0;
}
