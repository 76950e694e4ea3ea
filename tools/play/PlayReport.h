#pragma once
// What a random run did, told at its end: events by kind, activities entered, steps finished,
// completion views reached, and every activity that stopped making progress while played
// (its step named, with the seed that repeats the run).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace child_play {

class PlayReport {
public:
    explicit PlayReport(uint64_t seed) : seed_(seed) {}

    void count(const std::string& kind) { ++kinds_[kind]; }
    void eventDone() { ++events_; }
    // A visit starts its first step afresh.
    void entered(const std::string& activity);
    void played(const std::string& activity);
    // The step named ends: the panel moved on, or the completion view cheered after the last one.
    // Each keeps the events it took, for the figures of how long a child needs per step.
    void stepFinished(const std::string& activity, const std::string& step);
    void completionReached(const std::string& activity, const std::string& step);
    void stalled(const std::string& activity, long events);
    void stuck(const std::string& activity, const std::string& step, long events);

    // One line for the event log (after "T "): "monkey seed=7 events=... kinds=tap-tool:12,...";
    // a stuck activity reads "stuck=FeetSpa:tool-3:2500@41234" (activity, step, events without
    // anything new, the event it was named at).
    std::string line() const;
    // The same as a JSON object, for the dump.
    std::string json() const;
    bool anyStuck() const { return !stuck_.empty(); }

private:
    struct StepTaken {
        std::string step;
        long events;
    };
    struct Activity {
        long entered = 0, events = 0, steps = 0, completions = 0, longestStall = 0;
        long eventsThisStep = 0;
        std::vector<StepTaken> stepEvents;
    };
    void stepEnded(Activity& a, const std::string& step);
    struct Stuck {
        std::string activity, step;
        long events;
        long atEvent;  // the run's event count when it was named: --monkey this many shows it
    };
    uint64_t seed_;
    long events_ = 0;
    std::map<std::string, long> kinds_;
    std::map<std::string, Activity> activities_;
    std::vector<Stuck> stuck_;
};

}  // namespace child_play
