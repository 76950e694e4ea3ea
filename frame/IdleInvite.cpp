#include "frame/IdleInvite.h"

namespace frame {

namespace {
constexpr const char* kWatch = "idle_invite";
}  // namespace

void IdleInvite::watch(eng::Node* host, std::function<bool()> stillWaiting, std::function<void()> show) {
    host_ = host;
    stillWaiting_ = std::move(stillWaiting);
    show_ = std::move(show);
    idle_ = 0;
    host->schedule([this](float dt) { tick(dt); }, kWatch);
}

void IdleInvite::tick(float dt) {
    if (!stillWaiting_()) {
        host_->unschedule(kWatch);
        return;
    }
    idle_ += dt;
    if (idle_ < kIdleSeconds) return;
    host_->unschedule(kWatch);
    show_();
}

}  // namespace frame
