#pragma once
// Reading picture files: a picture is decoded only as the format its name says (".png" as
// PNG, ".jpg"/".jpeg" as JPEG, nothing else), and its size is checked against the limits
// before a single pixel is allocated. Every failure is an empty result, never a crash.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace eng::pictures {

enum class Format { Unknown, Png, Jpeg };
// By the name's extension, in any letter case.
Format formatOf(std::string_view name);

// The largest picture we take: no side over the largest texture the GL context takes (set
// from the context when one is made) and no more pixels than the budget.
struct Limits {
    int maxSide = 4096;
    size_t maxPixels = size_t(4096) * 4096;
};
Limits limits();
void setMaxSide(int side);

struct Size {
    int width = 0, height = 0;
};
// The size from the header alone; empty when the bytes are not a picture of that format or
// it is over the limits.
std::optional<Size> readSize(Format format, const unsigned char* data, size_t size);

struct Decoded {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;  // straight alpha, top row first
};
std::optional<Decoded> decode(Format format, const unsigned char* data, size_t size);

}  // namespace eng::pictures
