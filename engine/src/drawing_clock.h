#pragma once
// Counts the CPU the engine spends drawing (frames drawn and read back, render textures made,
// painted and read, pictures uploaded), apart from the game's own work, for the director's
// figures of each frame. Main thread only (where GL is). Nested start/stop pairs count once.
#include <engine/director.h>

namespace eng::drawing_clock {

void start();
void stop();
// What drawing took since the last take (a drawing still going on counts up to now).
DrawingCpu take();

struct Scope {
    Scope() { start(); }
    ~Scope() { stop(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};

}  // namespace eng::drawing_clock
