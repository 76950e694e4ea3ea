#include <engine/assets.h>

#include <fstream>
#include <mutex>
#include <set>

namespace eng::assets {

namespace {
struct State {
    std::string root = "assets";
    std::function<void(const std::string&)> hook;
    std::set<std::string> reported;
    Arrivals arrivals;
    std::mutex mutex;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

void setRoot(std::string dir) { state().root = std::move(dir); }
const std::string& root() { return state().root; }

std::string fullPath(const std::string& file) {
    const std::string& r = root();
    if (r.empty() || (!file.empty() && file[0] == '/')) return file;
    return r.back() == '/' ? r + file : r + "/" + file;
}

std::optional<std::vector<unsigned char>> readFile(const std::string& file) {
    if (file.empty()) return std::nullopt;
    return readPath(fullPath(file));
}

std::optional<std::vector<unsigned char>> readPath(const std::string& path) {
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return data;
}

void setArrivals(Arrivals arrivals) { state().arrivals = std::move(arrivals); }
bool stillComing(const std::string& file) { return state().arrivals.coming && state().arrivals.coming(file); }
bool screensMustWait() { return state().arrivals.screensWait && state().arrivals.screensWait(); }

void reportMissing(const std::string& file) {
    std::function<void(const std::string&)> hook;
    {
        std::lock_guard lock(state().mutex);
        if (!state().reported.insert(file).second) return;
        hook = state().hook;
    }
    if (hook) hook(file);
}

void setMissingHook(std::function<void(const std::string&)> hook) {
    std::lock_guard lock(state().mutex);
    state().hook = std::move(hook);
}

void resetReported() {
    std::lock_guard lock(state().mutex);
    state().reported.clear();
}

}  // namespace eng::assets
