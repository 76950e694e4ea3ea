#include "play/ProgressWatch.h"

#include "frame/ActivityLayer.h"
#include "frame/SlidingPanelActivity.h"

#include <engine/director.h>

namespace child_play {

namespace {
// The state count of one visit stays bounded on a very long stay; novelty is then judged
// against the most recent states only.
constexpr size_t kMaxSeen = 1 << 18;
}  // namespace

void ProgressWatch::heard(const std::string& line) {
    if (line.rfind("scene ", 0) == 0) sceneChanged_ = true;
    if (line.rfind("sound cheering.mp3 ", 0) == 0) cheered_ = true;
}

std::string ProgressWatch::takeNewVisit() {
    if (!newVisit_) return "";
    newVisit_ = false;
    return screen_;
}

// The step the activity's tool panel is on: the one ready tool of the tool strip, or the last
// step of a sliding panel that has been unlocked. "" where every tool is free at once.
std::string ProgressWatch::stepNow() const {
    if (!activity_) return "";
    if (auto* sliding = dynamic_cast<SlidingPanelActivity*>(activity_)) {
        auto& panel = sliding->getToolPanel();
        int last = 0;
        for (int i = 1; i <= panel.steps(); ++i)
            if (panel.state(i) != SlidingToolPanel::Locked) last = i;
        if (last > 0) return "step " + std::to_string(last);
    }
    int ready = 0, which = 0;
    for (auto* b : activity_->getToolButtons())
        if (b->isEnabled()) {
            ++ready;
            which = b->getTag();
        }
    return ready == 1 ? "tool " + std::to_string(which) : "";
}

void ProgressWatch::startVisit(const SceneLook& look) {
    sceneChanged_ = false;
    newVisit_ = true;
    screen_ = look.screen;
    eng::Scene* scene = eng::director().getCurrentScene();
    activity_ = nullptr;
    if (scene && !scene->getChildren().empty()) activity_ = dynamic_cast<ActivityLayer*>(scene->getChildren().front().get());
    completed_ = false;
    cheered_ = false;
    stall_ = 0;
    reportedStuck_ = false;
    seen_.clear();
    step_ = stepNow();
    if (activity_) report_.entered(screen_);
}

void ProgressWatch::afterEvent(const SceneLook& look) {
    if (sceneChanged_) startVisit(look);
    if (!activity_) return;
    report_.played(screen_);
    bool progress = false;
    if (std::string step = stepNow(); !step.empty() && step != step_) {
        if (!step_.empty()) report_.stepFinished(screen_, step_);
        step_ = step;
        progress = true;
    }
    if (cheered_) {
        cheered_ = false;
        report_.completionReached(screen_, step_);
        completed_ = true;
        progress = true;
    }
    if (seen_.size() >= kMaxSeen) seen_.clear();
    if (seen_.insert(look.stateHash).second) progress = true;
    if (completed_ || progress) {
        stall_ = 0;
        return;
    }
    report_.stalled(screen_, ++stall_);
    if (stall_ >= kStuckEvents && !reportedStuck_) {
        reportedStuck_ = true;
        report_.stuck(screen_, step_.empty() ? "free play" : step_, stall_);
    }
}

}  // namespace child_play
