#pragma once
// The demo's own pictures, drawn in code so that it shows something whatever assets exist.
#include <engine/math.h>

#include <memory>

namespace eng {
class Texture;
}

namespace demo::pictures {

std::shared_ptr<eng::Texture> star(int size, eng::Color3B colour);
std::shared_ptr<eng::Texture> heart(int size, eng::Color3B colour);
// A soft round blob: bubbles, the eraser brush.
std::shared_ptr<eng::Texture> disc(int size, eng::Color3B colour, float softness);
std::shared_ptr<eng::Texture> roundedRect(int w, int h, int radius, eng::Color3B colour);

}  // namespace demo::pictures
