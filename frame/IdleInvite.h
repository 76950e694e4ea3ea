#pragma once
// An invitation for a screen where nothing pulses at the start: once nobody has touched it for a
// while, the first thing to tap is shown. Every touch starts the wait again; once that thing has
// been taken, or shown, the watch ends.
#include <engine/node.h>

#include <functional>

namespace frame {

class IdleInvite {
public:
    static constexpr float kIdleSeconds = 5.0f;

    // Watches every frame on `host`; `stillWaiting` says whether the first tap is still to come,
    // `show` starts the invitation.
    void watch(eng::Node* host, std::function<bool()> stillWaiting, std::function<void()> show);
    // A touch on the screen.
    void touched() { idle_ = 0; }

private:
    void tick(float dt);

    eng::Node* host_ = nullptr;
    std::function<bool()> stillWaiting_;
    std::function<void()> show_;
    float idle_ = 0;
};

}  // namespace frame
