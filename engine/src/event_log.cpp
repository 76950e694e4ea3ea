#include <engine/event_log.h>

#include <mutex>

namespace eng::eventlog {

namespace {
struct State {
    std::mutex mutex;
    std::function<void(const std::string&)> hook;
};
State& state() {
    static State* s = new State();  // a line may still come during static destruction
    return *s;
}
}  // namespace

void setHook(std::function<void(const std::string&)> hook) {
    std::lock_guard lock(state().mutex);
    state().hook = std::move(hook);
}

void write(const std::string& line) {
    // Held while writing, so lines from two threads never interleave.
    std::lock_guard lock(state().mutex);
    if (state().hook) state().hook(line);
}

}  // namespace eng::eventlog
