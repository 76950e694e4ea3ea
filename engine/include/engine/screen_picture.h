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

// False when the picture is empty or the file cannot be written.
bool writePng(const Picture& picture, const std::string& path);

}  // namespace eng
