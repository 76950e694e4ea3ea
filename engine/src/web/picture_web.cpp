// Pictures in the browser build. The desktop's decoders (libspng, TurboJPEG) come here only as
// system libraries, not as source the browser build could compile, so it decodes PNG and JPEG
// with stb_image, which Debian ships as source. The same promises hold: a picture is decoded
// only as the format its name says, its size is checked against the limits before a pixel is
// allocated, and every failure is an empty result. stb sees only files whose structure the
// guard has walked first (stb_guard.h): it has faults that a crafted file reaches otherwise.
#include "picture_limits.h"
#include "stb_guard.h"

#include <engine/picture.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>

#include <stb_image.h>

namespace eng::pictures {

namespace {

// The bytes are a whole file of the format the name says (stb would take either whatever the
// name), with nothing in them that reaches stb's faults.
bool looksLike(Format format, const unsigned char* data, size_t size) {
    if (!data || size > 0x7fffffffu) return false;
    if (format == Format::Png) return stb_guard::pngIsWalkable(data, size);
    if (format == Format::Jpeg) return stb_guard::jpegIsWalkable(data, size);
    return false;
}
}  // namespace

std::optional<Size> readSize(Format format, const unsigned char* data, size_t size) {
    if (!looksLike(format, data, size)) return std::nullopt;
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, int(size), &w, &h, &channels) || !withinLimits(w, h)) return std::nullopt;
    return Size{w, h};
}

std::optional<Decoded> decode(Format format, const unsigned char* data, size_t size) {
    auto s = readSize(format, data, size);
    if (!s) return std::nullopt;
    int w = 0, h = 0, channels = 0;
    unsigned char* px = stbi_load_from_memory(data, int(size), &w, &h, &channels, 4);
    if (!px) return std::nullopt;
    std::optional<Decoded> out;
    if (w == s->width && h == s->height)
        out = Decoded{w, h, std::vector<unsigned char>(px, px + size_t(w) * size_t(h) * 4)};
    stbi_image_free(px);
    return out;
}

}  // namespace eng::pictures
