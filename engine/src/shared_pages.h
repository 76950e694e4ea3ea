#pragma once
// Pages that small pictures of their own files share. A batch draws from one texture the cheap
// way (see Renderer), so loose pictures drawn in turn (sprites of a few pictures, mixed) cost
// one texture instead of one each. A place is the picture's texels and a border of one texel
// around them that repeats its edge, so sampling it is exactly sampling a clamped texture of
// its own. A page goes when the last picture on it does.
#include <memory>
#include <optional>

namespace eng {
class Texture;
}

namespace eng::shared_pages {

// Pictures with both sides up to this share pages, 512 texels wide and up to 512 tall. A page's
// storage is only as tall as its pictures need, in steps of 32 rows: one small picture costs
// little more than a texture of its own would.
constexpr int kLargestSide = 128;
constexpr int kPageSide = 512, kRowStep = 32;

// Texels of a page, rows counted from the bottom.
struct Cell {
    int x = 0, y = 0, w = 0, h = 0;
};
struct Place {
    std::shared_ptr<Texture> page;
    Cell cell;         // what it takes of the page, its border included
    int x = 0, y = 0;  // the picture's bottom-left texel
};

// A place for a w x h picture, or none when it is too large to share.
std::optional<Place> reserve(int w, int h);
// The place is free again (the picture on it has gone).
void giveBack(const Texture* page, const Cell& cell);
// Gives back every page's GL texture (context current): their pictures go up again when drawn.
void releaseGL();
// Pages alive now, for tests.
int pagesAlive();

}  // namespace eng::shared_pages
