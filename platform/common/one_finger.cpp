#include "common/one_finger.h"

#include <engine/director.h>

namespace platform {

OneFinger::OneFinger(Sink sink) : sink_(std::move(sink)) {
    if (!sink_) sink_ = [](eng::TouchPhase phase, eng::Vec2 p) { eng::director().queueTouch(phase, 0, p); };
}

void OneFinger::down(long id, eng::Vec2 p) {
    if (down_) return;
    down_ = true;
    id_ = id;
    last_ = p;
    sink_(eng::TouchPhase::Began, p);
}

void OneFinger::move(long id, eng::Vec2 p) {
    if (!down_ || id != id_) return;
    last_ = p;
    sink_(eng::TouchPhase::Moved, p);
}

void OneFinger::up(long id, eng::Vec2 p) {
    if (!down_ || id != id_) return;
    down_ = false;
    sink_(eng::TouchPhase::Ended, p);
}

void OneFinger::cancel(long id) {
    if (down_ && id == id_) cancelAny();
}

void OneFinger::cancelAny() {
    if (!down_) return;
    down_ = false;
    sink_(eng::TouchPhase::Cancelled, last_);
}

}  // namespace platform
