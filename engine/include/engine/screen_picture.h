#pragma once
// A picture of what the screen shows, read back from a drawn frame (Director::drawAndReadFrame,
// Director::pictureOfNextFrame), and the one PNG writer for it: screenshots and the player's
// pictures alike.
#include <string>
#include <vector>

namespace eng {

struct Picture {
    int width = 0, height = 0;       // pixels
    std::vector<unsigned char> rgba;  // straight alpha, top row first
    bool empty() const { return rgba.empty(); }
};

// The framebuffer holds premultiplied colour; a PNG holds straight colour. In place.
void unpremultiply(std::vector<unsigned char>& rgba);

// Writes the picture as a PNG file, every byte checked and the file synced before it counts as
// written. False, with the reason in `why`, when the picture is empty or the file cannot be
// written whole; then no part of it is left at `path`.
bool writePng(const Picture& picture, const std::string& path, std::string* why = nullptr);

}  // namespace eng
