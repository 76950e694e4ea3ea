// The rules every picture reader follows, whatever decodes the pixels: the format comes from
// the name, and the size is checked against the limits first.
#include "picture_limits.h"

#include <engine/picture.h>

#include <algorithm>
#include <atomic>
#include <cctype>

namespace eng::pictures {

namespace {
std::atomic<int> g_maxSide{Limits{}.maxSide};

bool endsWith(std::string_view name, std::string_view ext) {
    if (name.size() < ext.size()) return false;
    return std::equal(ext.begin(), ext.end(), name.end() - ext.size(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}
}  // namespace

bool withinLimits(long long w, long long h) {
    const Limits l = limits();
    return w > 0 && h > 0 && w <= l.maxSide && h <= l.maxSide && size_t(w) * size_t(h) <= l.maxPixels;
}

Format formatOf(std::string_view name) {
    if (endsWith(name, ".png")) return Format::Png;
    if (endsWith(name, ".jpg") || endsWith(name, ".jpeg")) return Format::Jpeg;
    return Format::Unknown;
}

Limits limits() {
    Limits l;
    l.maxSide = g_maxSide.load(std::memory_order_relaxed);
    return l;
}

void setMaxSide(int side) {
    if (side > 0) g_maxSide.store(std::min(side, Limits{}.maxSide * 4), std::memory_order_relaxed);
}

}  // namespace eng::pictures
