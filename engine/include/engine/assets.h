#pragma once
// Where asset files are found, and the one place a missing or broken asset is reported.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng::assets {

void setRoot(std::string dir);
const std::string& root();
// Full path of an asset file name (names are relative to the asset root).
std::string fullPath(const std::string& file);
std::optional<std::vector<unsigned char>> readFile(const std::string& file);
// The bytes at a path as given (a fullPath() taken earlier): for background threads, which must
// not read the asset root while the main thread may change it.
std::optional<std::vector<unsigned char>> readPath(const std::string& path);

// Files a host brings in after the game has started (a browser streams them in behind the
// loading screen). The host says whether a file is still on its way, and whether any that a
// screen needs is (its pictures and data; a sound plays from when it has arrived, and is silent
// if asked for before). A host with every file at hand sets nothing: nothing is ever coming.
struct Arrivals {
    std::function<bool(const std::string& file)> coming;
    std::function<bool()> screensWait;
};
void setArrivals(Arrivals arrivals);
bool stillComing(const std::string& file);
bool screensMustWait();

// Reports a missing or broken asset through the hook, once per file name per process.
void reportMissing(const std::string& file);
void setMissingHook(std::function<void(const std::string&)> hook);
void resetReported();

}  // namespace eng::assets
