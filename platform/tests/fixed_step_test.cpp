// The fixed-step clock: 60 game steps per real second whatever the display's frame rhythm, and
// only a few steps caught up after a stall.
#include "common/fixed_step.h"

#include <engine/director.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using platform::FixedStepClock;

struct Rhythm {
    const char* name;
    std::vector<double> frames;  // real seconds between displayed frames, repeated
    double seconds;              // how long the display runs
};

int stepsOver(const Rhythm& r) {
    FixedStepClock clock;
    int steps = 0;
    double t = 0;
    for (size_t i = 0; t + 1e-9 < r.seconds; ++i) {
        double dt = r.frames[i % r.frames.size()];
        t += dt;
        int due = clock.advance(dt);
        EXPECT_GE(due, 0);
        EXPECT_LE(due, FixedStepClock::kMaxCatchUp);
        steps += due;
    }
    return steps;
}

TEST(FixedStepClock, SixtyStepsPerRealSecondWhateverTheDisplay) {
    const Rhythm rhythms[] = {
        {"60 Hz", {1.0 / 60}, 11},
        {"65 Hz (a display the old loop ran fast on)", {1.0 / 65}, 11},
        {"144 Hz", {1.0 / 144}, 11},
        {"30 Hz", {1.0 / 30}, 11},
        {"50 Hz", {1.0 / 50}, 11},
        {"vsync jitter", {0.0150, 0.0183, 0.0167, 0.0166}, 11},
    };
    for (const auto& r : rhythms) {
        SCOPED_TRACE(r.name);
        EXPECT_NEAR(stepsOver(r), 660, 1);
    }
}

TEST(FixedStepClock, AStallCatchesUpOnlyAFewSteps) {
    FixedStepClock clock;
    EXPECT_EQ(clock.advance(2.0), FixedStepClock::kMaxCatchUp);
    // The rest of the stall is dropped: the next ordinary frame runs one step, not a backlog.
    EXPECT_EQ(clock.advance(1.0 / 60), 1);
}

TEST(FixedStepClock, TimeThatDoesNotMoveForwardRunsNothing) {
    for (double dt : {0.0, -1.0, std::nan("")}) {
        FixedStepClock clock;
        EXPECT_EQ(clock.advance(dt), 0) << dt;
        EXPECT_EQ(clock.advance(1.0 / 60), 1) << "after " << dt;
    }
}

TEST(FixedStepClock, ResetForgetsTheTimeCarriedOver) {
    FixedStepClock clock;
    EXPECT_EQ(clock.advance(0.9 / 60), 0);
    clock.reset();
    EXPECT_EQ(clock.advance(0.5 / 60), 0);  // without the reset this would be a step
    EXPECT_NEAR(clock.untilNextStep(), 0.5 / 60, 1e-9);
}

TEST(FixedStepClock, TheDirectorSeesWholeStepsOfASixtiethOfASecond) {
    eng::Director::reset();
    auto& d = eng::director();
    uint64_t frames = d.getFrameCount();
    double time = d.getTotalTime();
    FixedStepClock clock;
    EXPECT_EQ(platform::runDueSteps(clock, 3.5 / 60), 3);
    EXPECT_EQ(d.getFrameCount() - frames, 3u);
    EXPECT_NEAR(d.getTotalTime() - time, 3.0 / 60, 1e-6);
    eng::Director::reset();
}

}  // namespace
