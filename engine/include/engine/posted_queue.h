#pragma once
// The callbacks other threads hand to the main thread, run at the start of the next frame.
// Bounded, because no frame runs while the app is in the background: callbacks of one kind
// coalesce (while one waits, a newer one takes its place), and past the bound the oldest one
// that may be dropped goes, with a log line. One that may not be dropped is always kept.
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

class PostedQueue {
public:
    static constexpr size_t kBound = 64;

    // An empty kind never coalesces.
    void post(std::string kind, std::function<void()> fn, bool mayDrop);
    // Everything waiting, oldest first; the queue is then empty.
    std::vector<std::function<void()>> take();
    void clear();
    size_t size() const;

private:
    struct Entry {
        std::string kind;
        std::function<void()> fn;
        bool mayDrop;
    };
    mutable std::mutex mutex_;
    std::deque<Entry> entries_;
};

}  // namespace eng
