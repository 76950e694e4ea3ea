#pragma once
// Pictures: decoded once and cached while a scene uses them, uploaded to GL on first draw. Sizes can be
// read without decoding. A missing or broken picture is reported once and draws nothing.
#include <engine/math.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// Where a picture lies in the GL texture it is drawn from, v counted from the bottom.
struct TexCoords {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

class Texture : public std::enable_shared_from_this<Texture> {
public:
    Texture(std::string file, int w, int h);
    // A texture over pixels the program made (render textures, particle images).
    Texture(std::string name, int w, int h, std::vector<unsigned char> rgbaPremultiplied);
    // A page that pictures put their pixels on (see shareAPage): its storage starts undefined.
    struct BlankPage {};
    Texture(BlankPage, std::string name, int w, int h);
    // Such a page made taller, keeping what lies on it (context current, if it has storage).
    void growBlankPage(int h);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& file() const { return file_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {float(width_), float(height_)}; }
    // Decodes (once) and uploads (once); false if the picture cannot be used.
    bool bind(int unit = 0);
    unsigned glName();
    bool broken() const { return broken_; }
    // For render textures that own their GL texture.
    void adoptGlName(unsigned name);
    // A render texture's: what it holds changes as it is painted.
    bool isRenderTarget() const { return renderTarget_; }
    // Whether drawing it now needs no decoding or uploading first.
    bool readyToDraw() const;
    // The file's bytes, kept until the first decode (the cache reads the size from them).
    void setEncoded(std::vector<unsigned char> bytes) { encoded_ = std::move(bytes); }
    // Gives the GL texture back (context current); a picture from a file uploads again on its
    // next draw, decoding the file anew.
    void releaseGL();

    // A picture on an atlas page is drawn from the page's texture, its top-left pixel at (x, y)
    // of the page (rows counted from the top, as the page's picture is seen); should the page
    // prove unusable, it is drawn from its own file after all. Null: from its own file.
    void placeOnPage(std::shared_ptr<Texture> page, int x = 0, int y = 0);
    // A small picture goes on a page it shares with others, its pixels put there on its first
    // draw (and again whenever the page's storage is made anew); false when it is too large.
    bool shareAPage();
    // Where the picture lies in the GL texture it is drawn from.
    TexCoords texCoords() const;
    const Texture* page() const { return page_.get(); }

    // Decodes the file on a background thread from now on; the first draw waits for it only if
    // it is not done by then.
    void decodeAhead();
    bool decodeDone() const;
    // It is to be drawn soon, also where frames are not drawn (a render texture's painting
    // prepared ahead): it decodes on a background thread, as decodeAhead() does while frames are
    // drawn, and goes up a part at a time with the next frames' uploads, drawn or not
    // (textures::uploadSome, uploadWantedAhead), until readyToDraw(). A picture on an atlas page
    // gets its page ready.
    void getReadyAhead();
    // Uploads part of the decoded picture, about `maxBytes` of it (at least a row), if its
    // decoding is done (it never waits); true once it is fully uploaded or cannot be (main
    // thread, context current).
    bool uploadStep(size_t maxBytes);

private:
    struct DecodeJob;
    bool ensureDecoded();
    // On a background thread, if there are any.
    void startDecoding();
    // Counts this texture's pixels in textures::residentBytes() while it has a GL name.
    void countResident(bool resident);
    std::string file_;
    int width_, height_;
    std::vector<unsigned char> encoded_;
    std::vector<unsigned char> pixels_;  // premultiplied RGBA, row 0 at the bottom
    bool decoded_ = false, uploaded_ = false, broken_ = false, fromFile_ = true;
    unsigned gl_ = 0;
    size_t residentBytes_ = 0;
    std::shared_ptr<DecodeJob> job_;
    int uploadedRows_ = 0;  // of an upload in parts
    // Shared pages: the page counts the times its storage was made; a picture on it, the
    // storage its pixels went into and the texels it takes (its border included).
    bool blank_ = false, sharesPage_ = false, renderTarget_ = false;
    unsigned generation_ = 0, pageGeneration_ = 0;
    struct Cell {
        int x = 0, y = 0, w = 0, h = 0;
    } cell_;
    bool putOnSharedPage();
    std::shared_ptr<Texture> page_;
    Size pageSize_;  // the page's size as the index gave it
    TexCoords coords_;
};

namespace textures {
// A decoded picture: straight-alpha RGBA rows, top row first.
struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    bool empty() const { return rgba.empty(); }
};
// The pixels of a picture file, for pictures the game derives from another (reported once and
// empty when missing or broken).
Image load(const std::string& file);

// The cached texture of a picture file, or null when it is missing (reported once).
std::shared_ptr<Texture> get(const std::string& file);
// Size of a picture without decoding it; {0,0} when missing.
Size sizeOf(const std::string& file);
// Pictures are decoded on background threads once a scene asks for them, and uploaded a few at
// a time by uploadSome(), which the director calls before drawing each frame: a new scene's
// pictures arrive during the fade that shows it. Off (false) while frames are not drawn.
void setDecodeAhead(bool on);
// Uploads decoded pictures waiting for it, for about `budgetMs` of main-thread time, those wanted
// ahead of a draw (Texture::getReadyAhead) first.
void uploadSome(double budgetMs);
// The same for those wanted ahead alone, where a frame draws nothing (its screen's pictures
// wait for a drawn frame).
void uploadWantedAhead(double budgetMs);
// Lets go of every cached picture that nothing else holds: its GL texture and its place in the
// cache (call with the context current). The director does so when a scene has gone.
void releaseUnused();
// Bytes of pixels held in GL textures now (pictures and render textures alike), and the picture
// files the cache holds (missing ones left out); for benchmarks and the asset tool's lists.
size_t residentBytes();
// The most bytes GL textures held at any one time since the start (a switch counts the old
// screen's pictures still alive beside the new one's), and how much of it render targets held.
struct Residency {
    size_t bytes = 0, renderTargetBytes = 0;
};
Residency peakResidency();
std::vector<std::string> cachedFiles();
// Counts every change of what any GL texture holds (an upload, a render texture painted), so a
// frame that draws the same quads from the same textures can tell it would look the same.
uint64_t contentVersion();
void noteContentChanged();
// Frees GL names (call with the context current, before it goes away) and the cache.
void clear();
// Deletes and forgets the GL texture of every texture alive (see gl_context::restored): each
// goes up again when next drawn, a picture from its file decoded anew (ahead, where it can be).
void forgetAllGL();
// Decoded RGBA rows, top row first, as textures hold them: premultiplied, bottom row first.
std::vector<unsigned char> premultipliedBottomUp(const unsigned char* rgba, int w, int h);
}  // namespace textures

}  // namespace eng
