#pragma once
// The 768 x 1024 design grid fitted whole into a window of any size and orientation, centred,
// with bars where the shapes differ; and a window point (y down, as windows give them) turned
// into design units (y up).
#include <engine/math.h>

#include <optional>

namespace platform {

struct Letterbox {
    // The grid's rectangle in window units, from the window's top-left corner.
    float left = 0, top = 0, width = 0, height = 0;

    // Where a point lands on the grid; nothing outside it, unless clamped to its nearest edge
    // (a finger that slides off the grid stays at its edge).
    std::optional<eng::Vec2> toDesign(float x, float y, eng::Size design, bool clamp) const;
};

Letterbox fitGrid(float windowWidth, float windowHeight, eng::Size design);

}  // namespace platform
