#pragma once
// Named callbacks on nodes. Delays and intervals count whole frames (round(60 d)); something
// scheduled during a frame first runs on a later frame; a name scheduled again restarts.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Node;

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kForever = ~0u;

    // interval 0 means every frame; repeat counts runs after the first.
    void schedule(Node* target, Callback cb, float interval, unsigned repeat, float delay, const std::string& name);
    void unschedule(Node* target, const std::string& name);
    void unscheduleAll(Node* target);
    bool isScheduled(const Node* target, const std::string& name) const;
    // How many callbacks are still scheduled, on any node.
    size_t liveCount() const;
    // Runs the callbacks due this frame, for running targets only.
    void update(float dt);
    void clear() { entries_.clear(); }

private:
    struct Entry {
        Node* target;
        std::string name;
        std::shared_ptr<Callback> cb;  // shared: the vector may grow while a callback runs
        int intervalFrames;            // >= 1
        int firstFrames;               // frames until the first run, >= 1
        unsigned runsLeft;             // kForever for endless
        uint64_t bornFrame;            // counting starts on the frame after this one
        int waited = 0;                // frames counted towards the next run
        float sinceLast = 0;           // seconds handed to the callback
        bool first = true;
        bool dead = false;
    };
    std::vector<Entry> entries_;
    uint64_t frame_ = 0;
};

}  // namespace eng
