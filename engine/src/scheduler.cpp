/*
 * Runs timed callbacks for nodes, counting whole frames rather than seconds. Entries are keyed by
 * target and name; unscheduling only marks them dead, and update() removes them after its loop, so
 * the list can be changed from inside a callback.
 */
#include <engine/node.h>
#include <engine/scheduler.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// At least one frame: 0.5 s gives 30, 0.001 s rounds to 0 and becomes 1.
int framesFor(float seconds) { return std::max(1, static_cast<int>(std::lround(seconds * 60.0f))); }
}  // namespace

void Scheduler::schedule(Node* target, Callback cb, float interval, unsigned repeat, float delay,
                         const std::string& name) {
    if (!target || !cb) return;
    unschedule(target, name);  // never two copies: scheduling again restarts
    Entry e{target, name, std::make_shared<Callback>(std::move(cb)), 0, 0, 0, frame_};
    e.intervalFrames = interval > 0 ? framesFor(interval) : 1;
    e.firstFrames = delay > 0 ? framesFor(delay) : e.intervalFrames;
    // The first run is not a repeat, so repeat 2 means three runs.
    e.runsLeft = repeat == kForever ? kForever : repeat + 1;
    entries_.push_back(std::move(e));
}

void Scheduler::unschedule(Node* target, const std::string& name) {
    for (auto& e : entries_)
        if (!e.dead && e.target == target && e.name == name) e.dead = true;
}

void Scheduler::unscheduleAll(Node* target) {
    for (auto& e : entries_)
        if (e.target == target) e.dead = true;
}

bool Scheduler::isScheduled(const Node* target, const std::string& name) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return !e.dead && e.target == target && e.name == name; });
}

size_t Scheduler::liveCount() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

void Scheduler::update(float dt) {
    ++frame_;
    // Index loop: callbacks may schedule more; those are born this frame and wait for the next.
    for (size_t i = 0; i < entries_.size(); ++i) {
        // Dead is tested first, so an unscheduled target is not dereferenced; a live entry's
        // target must still exist. A node that is not running keeps its counts.
        if (entries_[i].dead || entries_[i].bornFrame >= frame_ || !entries_[i].target->isRunning()) continue;
        Entry& e = entries_[i];
        e.sinceLast += dt;
        if (++e.waited < (e.first ? e.firstFrames : e.intervalFrames)) continue;
        e.waited = 0;
        e.first = false;
        float elapsed = e.sinceLast;
        e.sinceLast = 0;
        if (e.runsLeft != kForever && --e.runsLeft == 0) e.dead = true;
        // The callback may schedule and reallocate entries_, leaving e dangling; this copy keeps
        // the function alive, and e is not used after it.
        std::shared_ptr<Callback> cb = e.cb;
        (*cb)(elapsed);
    }
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

}  // namespace eng
