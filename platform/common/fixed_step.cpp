#include "common/fixed_step.h"

#include <engine/director.h>

#include <algorithm>
#include <cmath>

namespace platform {

int FixedStepClock::advance(double elapsedSeconds) {
    if (!(elapsedSeconds > 0)) return 0;  // a clock that went back (or NaN) runs nothing
    carried_ += elapsedSeconds;
    // A hair of slack: 1/60 s measured as 0.016666 must still count as a step.
    int due = int(std::floor((carried_ + 1e-6) / kStep));
    if (due > kMaxCatchUp) {
        carried_ = 0;
        return kMaxCatchUp;
    }
    carried_ = std::max(0.0, carried_ - due * kStep);
    return due;
}

int runDueSteps(FixedStepClock& clock, double elapsedSeconds, int maxSteps) {
    auto& d = eng::director();
    int due = std::min(clock.advance(elapsedSeconds), std::max(0, maxSteps));
    for (int i = 0; i < due; ++i) {
        d.setDrawingEnabled(i + 1 == due);
        d.mainLoop(float(FixedStepClock::kStep));
    }
    d.setDrawingEnabled(true);
    return due;
}

}  // namespace platform
