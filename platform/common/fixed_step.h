#pragma once
// The game steps at 60 steps per real second whatever the display does: a fast screen draws
// some frames without a step, a slow one runs two steps before it draws. The scheduler counts
// steps, so every delay and timer keeps real time. After a stall (a dragged window, a tab in
// the background) only a few steps are caught up; the rest of the time away is dropped rather
// than flinging the game ahead.
namespace platform {

class FixedStepClock {
public:
    static constexpr double kStep = 1.0 / 60;
    static constexpr int kMaxCatchUp = 4;

    // Real seconds since the last call; gives the number of steps due now (0 .. kMaxCatchUp).
    int advance(double elapsedSeconds);
    // Forget the time carried over, e.g. after coming back from the background.
    void reset() { carried_ = 0; }
    // Real seconds until the next step is due.
    double untilNextStep() const { return kStep - carried_; }

private:
    double carried_ = 0;
};

// Runs the steps due after elapsedSeconds through the director, at most maxSteps of them (the
// rest are dropped); only the last step draws (the platform shows it). Gives the number run.
int runDueSteps(FixedStepClock& clock, double elapsedSeconds, int maxSteps = FixedStepClock::kMaxCatchUp);

}  // namespace platform
