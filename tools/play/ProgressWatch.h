#pragma once
// Follows a random run from the outside: which activity it is in, when that activity's tool
// panel moves on to a new step, when the completion view cheers, and how long the activity has
// gone without anything new happening on the screen while it was being played.
#include "play/PlayReport.h"
#include "play/SceneLook.h"

#include <string>
#include <unordered_set>

class ActivityLayer;

namespace child_play {

class ProgressWatch {
public:
    // This many events in an activity with nothing new, before its completion view, is stuck.
    static constexpr long kStuckEvents = 2500;

    explicit ProgressWatch(PlayReport& report) : report_(report) {}

    // Every event-log line: "scene NAME" starts a visit, the completion view's cheering ends one.
    void heard(const std::string& logLine);
    // Before the first event: takes note of the screen the run starts on.
    void settle(const SceneLook& look) {
        if (sceneChanged_) startVisit(look);
    }
    // After each event, with what the screen shows now.
    void afterEvent(const SceneLook& look);

    bool inActivity() const { return activity_ != nullptr; }
    bool completed() const { return completed_; }
    const std::string& screen() const { return screen_; }
    // The screen the last visit began on, once per visit (then ""): for learning where buttons lead.
    std::string takeNewVisit();

private:
    void startVisit(const SceneLook& look);
    std::string stepNow() const;

    PlayReport& report_;
    bool sceneChanged_ = true, cheered_ = false, newVisit_ = false;
    ActivityLayer* activity_ = nullptr;  // the visited activity's layer, valid while its scene runs
    std::string screen_, step_;
    bool completed_ = false;
    long stall_ = 0;
    bool reportedStuck_ = false;
    std::unordered_set<uint64_t> seen_;  // screen states of this visit
};

}  // namespace child_play
