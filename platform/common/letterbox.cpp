#include "common/letterbox.h"

#include <algorithm>

namespace platform {

Letterbox fitGrid(float windowWidth, float windowHeight, eng::Size design) {
    if (!(windowWidth > 0 && windowHeight > 0 && design.width > 0 && design.height > 0)) return {};
    float scale = std::min(windowWidth / design.width, windowHeight / design.height);
    Letterbox box;
    box.width = design.width * scale;
    box.height = design.height * scale;
    box.left = (windowWidth - box.width) / 2;
    box.top = (windowHeight - box.height) / 2;
    return box;
}

std::optional<eng::Vec2> Letterbox::toDesign(float x, float y, eng::Size design, bool clamp) const {
    if (!(width > 0 && height > 0)) return std::nullopt;
    float u = (x - left) / width, v = (y - top) / height;
    if (!clamp && (u < 0 || u > 1 || v < 0 || v > 1)) return std::nullopt;
    u = std::clamp(u, 0.0f, 1.0f);
    v = std::clamp(v, 0.0f, 1.0f);
    return eng::Vec2{u * design.width, (1 - v) * design.height};
}

}  // namespace platform
