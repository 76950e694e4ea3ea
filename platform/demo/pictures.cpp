#include "demo/pictures.h"

#include <engine/texture.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace demo::pictures {

namespace {
// Coverage of each pixel from 4 x 4 samples of `inside` (coordinates -1..1, y up), shaded a
// little lighter towards the top left, premultiplied, bottom row first.
std::shared_ptr<eng::Texture> paint(const std::string& name, int w, int h, eng::Color3B c,
                                    const std::function<bool(float, float)>& inside) {
    std::vector<unsigned char> px(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    float fx = (x + (sx + 0.5f) / 4) / w * 2 - 1;
                    float fy = (y + (sy + 0.5f) / 4) / h * 2 - 1;
                    hits += inside(fx, fy);
                }
            float a = hits / 16.0f;
            float nx = float(x) / w, ny = float(y) / h;
            float light = std::clamp(1.25f - 0.45f * std::hypot(nx - 0.3f, ny - 0.75f), 0.75f, 1.2f);
            unsigned char* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = static_cast<unsigned char>(std::min(255.0f, c.r * light) * a);
            p[1] = static_cast<unsigned char>(std::min(255.0f, c.g * light) * a);
            p[2] = static_cast<unsigned char>(std::min(255.0f, c.b * light) * a);
            p[3] = static_cast<unsigned char>(255 * a);
        }
    return std::make_shared<eng::Texture>(name, w, h, std::move(px));
}
}  // namespace

std::shared_ptr<eng::Texture> star(int size, eng::Color3B colour) {
    std::vector<eng::Vec2> poly;
    for (int i = 0; i < 10; ++i) {
        float r = i % 2 ? 0.42f : 0.98f;
        float a = std::numbers::pi_v<float> / 2 + i * std::numbers::pi_v<float> / 5;
        poly.push_back({r * std::cos(a), r * std::sin(a) - 0.06f});
    }
    return paint("demo/star.png", size, size, colour, [poly](float x, float y) {
        bool in = false;
        for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
            const auto &a = poly[i], &b = poly[j];
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    });
}

std::shared_ptr<eng::Texture> heart(int size, eng::Color3B colour) {
    return paint("demo/heart.png", size, size, colour, [](float x, float y) {
        x *= 1.25f;
        y = y * 1.25f + 0.15f;
        float q = x * x + y * y - 1;
        return q * q * q - x * x * y * y * y <= 0;
    });
}

std::shared_ptr<eng::Texture> disc(int size, eng::Color3B colour, float softness) {
    // Soft edge: alpha falls from the centre over the outer `softness` of the radius.
    std::vector<unsigned char> px(size_t(size) * size_t(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot((x + 0.5f) / size * 2 - 1, (y + 0.5f) / size * 2 - 1);
            float a = std::clamp((1 - d) / std::max(softness, 0.02f), 0.0f, 1.0f);
            unsigned char* p = &px[(size_t(y) * size_t(size) + size_t(x)) * 4];
            p[0] = static_cast<unsigned char>(colour.r * a);
            p[1] = static_cast<unsigned char>(colour.g * a);
            p[2] = static_cast<unsigned char>(colour.b * a);
            p[3] = static_cast<unsigned char>(255 * a);
        }
    return std::make_shared<eng::Texture>("demo/disc.png", size, size, std::move(px));
}

std::shared_ptr<eng::Texture> roundedRect(int w, int h, int radius, eng::Color3B colour) {
    float rx = 2.0f * radius / w, ry = 2.0f * radius / h;
    return paint("demo/card.png", w, h, colour, [rx, ry](float x, float y) {
        float dx = std::max(std::fabs(x) - (1 - rx), 0.0f) / rx;
        float dy = std::max(std::fabs(y) - (1 - ry), 0.0f) / ry;
        return dx * dx + dy * dy <= 1;
    });
}

}  // namespace demo::pictures
