/*
 * Holds functions posted under a mutex until take() hands them all over, oldest first. Running
 * them is left to the caller, outside the lock.
 */
#include <engine/event_log.h>
#include <engine/posted_queue.h>

#include <algorithm>

namespace eng {

// A named kind waits at most once: a newer post replaces the function but keeps the old place in
// the queue. An empty kind is never merged.
void PostedQueue::post(std::string kind, std::function<void()> fn, bool mayDrop) {
    std::string dropped;
    {
        std::lock_guard lock(mutex_);
        if (!kind.empty()) {
            auto same = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.kind == kind; });
            if (same != entries_.end()) {
                same->fn = std::move(fn);
                // Once one post of a kind must not be dropped, the merged entry stays that way.
                same->mayDrop = same->mayDrop && mayDrop;
                return;
            }
        }
        // When full, the oldest droppable entry makes room; if there is none, the queue grows past
        // kBound.
        if (entries_.size() >= kBound) {
            auto oldest = std::find_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.mayDrop; });
            if (oldest != entries_.end()) {
                dropped = oldest->kind;
                entries_.erase(oldest);
            }
        }
        entries_.push_back({std::move(kind), std::move(fn), mayDrop});
    }
    // Outside the lock: the log may take its time.
    if (!dropped.empty()) eventlog::write("dropped " + dropped);
}

std::vector<std::function<void()>> PostedQueue::take() {
    std::deque<Entry> taken;
    {
        std::lock_guard lock(mutex_);
        // Swapping keeps the lock short.
        taken.swap(entries_);
    }
    std::vector<std::function<void()>> out;
    out.reserve(taken.size());
    for (auto& e : taken) out.push_back(std::move(e.fn));
    return out;
}

void PostedQueue::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

size_t PostedQueue::size() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

}  // namespace eng
