// Text set with stb_truetype: the font file is read once from the assets; each label is made
// once into a texture of its own (white coverage, tinted by the sprite's colour).
#include <engine/assets.h>
#include <engine/director.h>
#include <engine/text.h>
#include <engine/texture.h>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>

namespace eng::text {

namespace {
struct Font {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
};

std::map<std::string, std::unique_ptr<Font>>& fonts() {
    static std::map<std::string, std::unique_ptr<Font>> cache;
    return cache;
}

// Null when the file is missing or not a font (reported once).
const Font* font(const std::string& file) {
    auto& cache = fonts();
    if (auto it = cache.find(file); it != cache.end()) return it->second.get();
    std::unique_ptr<Font> f;
    if (auto bytes = assets::readFile(file)) {
        f = std::make_unique<Font>();
        f->bytes = std::move(*bytes);
        const int offset = stbtt_GetFontOffsetForIndex(f->bytes.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&f->info, f->bytes.data(), offset)) f.reset();
    }
    if (!f) assets::reportMissing(file);
    return (cache[file] = std::move(f)).get();
}

// The next code point of UTF-8 text (a broken byte reads as itself).
uint32_t nextCodePoint(const std::string& s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i++]);
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    uint32_t cp = extra == 3 ? b & 0x07u : extra == 2 ? b & 0x0Fu : extra == 1 ? b & 0x1Fu : b;
    while (extra-- > 0 && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3Fu);
    return cp;
}

std::vector<uint32_t> codePoints(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) out.push_back(nextCodePoint(s, i));
    return out;
}

// A letter the font has no shape for is drawn as its empty box: said once, as a missing asset
// named "FONT U+XXXX", so a word the font was cut down too far for shows in the log.
void reportMissingLetter(const std::string& font, uint32_t cp) {
    char code[16];
    std::snprintf(code, sizeof code, " U+%04X", unsigned(cp));
    assets::reportMissing(font + code);
}

// Advance of a line at `scale` (font units to the unit asked for), kerning included.
float advance(const Font& f, const std::string& line, float scale) {
    const auto cps = codePoints(line);
    float x = 0;
    for (size_t i = 0; i < cps.size(); ++i) {
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&f.info, int(cps[i]), &adv, &lsb);
        x += float(adv) * scale;
        if (i + 1 < cps.size()) x += float(stbtt_GetCodepointKernAdvance(&f.info, int(cps[i]), int(cps[i + 1]))) * scale;
    }
    return x;
}

float scaleFor(const Font& f, float size) { return stbtt_ScaleForPixelHeight(&f.info, size); }

// Screen pixels per design unit, so the words are made as sharp as the screen shows them.
float density() {
    const GLView* view = director().getOpenGLView();
    const Size design = director().getWinSize();
    if (!view || design.width <= 0 || design.height <= 0) return 1;
    const float d = std::max(float(view->pixelWidth()) / design.width, float(view->pixelHeight()) / design.height);
    return std::clamp(d, 0.25f, 4.0f);
}
}  // namespace

std::vector<std::string> lines(const std::string& words, const Style& style) {
    const Font* f = font(style.font);
    if (!f) return {};
    const float scale = scaleFor(*f, style.size);
    std::vector<std::string> out;
    std::istringstream paragraphs(words);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        std::istringstream in(paragraph);
        std::string word, line;
        while (in >> word) {
            const std::string longer = line.empty() ? word : line + " " + word;
            if (!line.empty() && style.maxWidth > 0 && advance(*f, longer, scale) > style.maxWidth) {
                out.push_back(line);
                line = word;
            } else {
                line = longer;
            }
        }
        out.push_back(line);
    }
    return out;
}

float width(const std::string& line, const Style& style) {
    const Font* f = font(style.font);
    return f ? advance(*f, line, scaleFor(*f, style.size)) : 0;
}

RefPtr<Sprite> label(const std::string& words, const Style& style) {
    auto sprite = createWith<Sprite>();
    const Font* f = font(style.font);
    const std::vector<std::string> set = lines(words, style);
    if (!f || set.empty()) return sprite;

    const float d = density();
    const float px = style.size * d;  // the letters' height in pixels
    const float scale = scaleFor(*f, px);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&f->info, &ascent, &descent, &gap);
    const float pitch = style.size * style.lineSpacing * d;
    float widest = 0;
    for (const auto& l : set) widest = std::max(widest, advance(*f, l, scale));
    const int w = std::max(1, int(std::ceil(widest)) + 2);
    const int h = std::max(1, int(std::ceil(pitch * float(set.size() - 1) + float(ascent - descent) * scale)) + 2);

    // Coverage, top row first.
    std::vector<unsigned char> cover(size_t(w) * size_t(h), 0);
    for (size_t row = 0; row < set.size(); ++row) {
        const auto cps = codePoints(set[row]);
        const float lineWidth = advance(*f, set[row], scale);
        float x = 1 + (style.centred ? (float(w - 2) - lineWidth) / 2 : 0);
        const int baseline = 1 + int(std::lround(float(ascent) * scale + pitch * float(row)));
        for (size_t i = 0; i < cps.size(); ++i) {
            if (stbtt_FindGlyphIndex(&f->info, int(cps[i])) == 0) reportMissingLetter(style.font, cps[i]);
            int adv = 0, lsb = 0;
            stbtt_GetCodepointHMetrics(&f->info, int(cps[i]), &adv, &lsb);
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            const float shift = x - std::floor(x);
            stbtt_GetCodepointBitmapBoxSubpixel(&f->info, int(cps[i]), scale, scale, shift, 0, &x0, &y0, &x1, &y1);
            const int gx = int(std::floor(x)) + x0, gy = baseline + y0;
            const int gw = x1 - x0, gh = y1 - y0;
            if (gw > 0 && gh > 0) {
                std::vector<unsigned char> glyph(size_t(gw) * size_t(gh));
                stbtt_MakeCodepointBitmapSubpixel(&f->info, glyph.data(), gw, gh, gw, scale, scale, shift, 0, int(cps[i]));
                for (int gyi = 0; gyi < gh; ++gyi) {
                    const int y = gy + gyi;
                    if (y < 0 || y >= h) continue;
                    for (int gxi = 0; gxi < gw; ++gxi) {
                        const int xx = gx + gxi;
                        if (xx < 0 || xx >= w) continue;
                        unsigned char& c = cover[size_t(y) * size_t(w) + size_t(xx)];
                        c = std::max(c, glyph[size_t(gyi) * size_t(gw) + size_t(gxi)]);
                    }
                }
            }
            x += float(adv) * scale;
            if (i + 1 < cps.size()) x += float(stbtt_GetCodepointKernAdvance(&f->info, int(cps[i]), int(cps[i + 1]))) * scale;
        }
    }

    // White, premultiplied, bottom row first as textures hold it; the sprite's colour tints it.
    std::vector<unsigned char> rgba(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char a = cover[size_t(h - 1 - y) * size_t(w) + size_t(x)];
            unsigned char* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = p[1] = p[2] = p[3] = a;
        }
    sprite->setTexture(std::make_shared<Texture>("text: " + words, w, h, std::move(rgba)));
    sprite->setContentSize({float(w) / d, float(h) / d});
    sprite->setColor(style.color);
    return sprite;
}

void forgetFonts() { fonts().clear(); }

}  // namespace eng::text
