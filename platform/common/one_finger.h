#pragma once
// The game is played with one finger. Of all the fingers (and the mouse) on the screen, the
// first one down is the game's until it lifts or is cancelled; a second finger that lands
// meanwhile is ignored and can neither steal nor end the first one's touch.
#include <engine/events.h>
#include <engine/math.h>

#include <functional>

namespace platform {

class OneFinger {
public:
    // Where the game's touches go; by default the director's input queue (touch id 0).
    using Sink = std::function<void(eng::TouchPhase, eng::Vec2)>;
    explicit OneFinger(Sink sink = {});

    void down(long id, eng::Vec2 p);
    void move(long id, eng::Vec2 p);
    void up(long id, eng::Vec2 p);
    // The system took the touch away (a dialog, the page hidden): the game's touch is cancelled.
    void cancel(long id);
    void cancelAny();
    bool isDown() const { return down_; }

private:
    Sink sink_;
    bool down_ = false;
    long id_ = 0;
    eng::Vec2 last_;
};

}  // namespace platform
