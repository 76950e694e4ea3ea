#pragma once
// Packs red, green, blue and alpha (0..255 each) into one colour value.
#include <engine/math.h>

inline eng::Color4B packColor(int r, int g, int b, int a) {
    auto c = [](int v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
    return {c(r), c(g), c(b), c(a)};
}
