#include <engine/screen_picture.h>

#include <stb_image_write.h>

namespace eng {

void unpremultiply(std::vector<unsigned char>& rgba) {
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        if (a == 255) continue;
        for (size_t c = 0; c < 3; ++c) {
            // Rounded, and never above full: a colour cannot be brighter than its coverage allows.
            unsigned v = a == 0 ? 0 : (rgba[i + c] * 255u + a / 2) / a;
            rgba[i + c] = static_cast<unsigned char>(v > 255 ? 255 : v);
        }
    }
}

bool writePng(const Picture& p, const std::string& path) {
    if (p.empty() || p.width <= 0 || p.height <= 0 || p.rgba.size() != size_t(p.width) * size_t(p.height) * 4)
        return false;
    return stbi_write_png(path.c_str(), p.width, p.height, 4, p.rgba.data(), p.width * 4) != 0;
}

}  // namespace eng
