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

// Reports a missing or broken asset through the hook, once per file name per process.
void reportMissing(const std::string& file);
void setMissingHook(std::function<void(const std::string&)> hook);
void resetReported();

}  // namespace eng::assets
