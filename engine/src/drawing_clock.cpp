#include "drawing_clock.h"

#include <ctime>

namespace eng::drawing_clock {

namespace {
double cpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

int depth = 0;
double mainAtStart = 0, allAtStart = 0;
DrawingCpu sum;

void addUpToNow() {
    const double main = cpuMs(CLOCK_THREAD_CPUTIME_ID), all = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
    sum.mainThreadMs += main - mainAtStart;
    sum.allThreadsMs += all - allAtStart;
    mainAtStart = main;
    allAtStart = all;
}
}  // namespace

void start() {
    if (depth++ > 0) return;
    mainAtStart = cpuMs(CLOCK_THREAD_CPUTIME_ID);
    allAtStart = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
}

void stop() {
    if (depth == 0) return;
    if (--depth == 0) addUpToNow();
}

DrawingCpu take() {
    if (depth > 0) addUpToNow();
    const DrawingCpu taken = sum;
    sum = {};
    return taken;
}

}  // namespace eng::drawing_clock
