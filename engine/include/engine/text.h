#pragma once
// Words on the screen: a line or a paragraph set in a TrueType font from the assets, drawn as
// a sprite. Lines break between words to fit a width; the pixels are made at the screen's own
// density, so large type stays sharp on a big window and on a phone.
#include <engine/math.h>
#include <engine/sprite.h>

#include <string>
#include <vector>

namespace eng::text {

struct Style {
    std::string font;       // a .ttf file among the assets
    float size = 40;        // the height of a line's letters, in design units
    Color3B color = colors::Black;
    float maxWidth = 0;     // design units; 0: one line, however long
    bool centred = true;    // each line centred in the block, else set from the left
    float lineSpacing = 1.25f;  // line pitch as a multiple of the size
};

// The text's lines as the style breaks them (a word longer than the width stands alone).
// Empty when the font cannot be read.
std::vector<std::string> lines(const std::string& words, const Style& style);
// The width of one line in design units.
float width(const std::string& line, const Style& style);

// A sprite showing the text, its content size the block's size in design units, anchored at
// its centre. A missing font is reported once and gives an empty sprite; a letter the font
// lacks is reported once as the missing asset "FONT U+XXXX" and drawn as the font's empty box.
RefPtr<Sprite> label(const std::string& words, const Style& style);

// Lets go of the fonts read so far (tests that change the asset root).
void forgetFonts();

}  // namespace eng::text
