#pragma once
// The batched GL ES 2 sprite renderer. Consecutive quads with the same blend make one batch of
// up to eight textures (a ninth texture or another blend starts the next). Each run of quads from
// one texture that covers many pixels is a call of its own, through a program that samples one
// texture; small runs side by side share one call choosing among their textures per quad. A batch
// that changes texture more than eight times draws apart only its very big runs.
// Textures are premultiplied; vertex colours are straight alpha.
#include <engine/math.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class Texture;

struct BlendFunc {
    uint32_t src, dst;  // GL enums
    bool operator==(const BlendFunc&) const = default;
    static const BlendFunc Premultiplied;  // ONE, ONE_MINUS_SRC_ALPHA (sprites)
    static const BlendFunc Additive;       // ONE, ONE
    static const BlendFunc Erase;          // ZERO, ONE_MINUS_SRC_ALPHA (eraser brush)
};

struct Vertex {
    float x, y;         // in the current target's space (design units on screen)
    float u, v;
    Color4B color;      // straight alpha; the shader premultiplies
};

// A quad as drawQuad was given it, holding its texture, to be drawn again later.
struct KeptQuad {
    std::shared_ptr<Texture> texture;  // null: flat colour
    Vertex v[4];
    BlendFunc blend;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    // Needs a current GL context. Safe to call more than once.
    bool initGL();
    bool ready() const;
    // Forgets its GL objects without deleting them: the context they lived in is gone.
    void abandonGL();

    // For drawing between frames (render textures) before the director has a renderer: one
    // made for the current context, or null without one. releaseShared() frees it (context
    // current); eng::textures::clear() does so.
    static Renderer* shared();
    static void releaseShared();

    // Starts a frame on the framebuffer that is bound now (the view binds its own first, see
    // GLView::bindDrawTarget), pixelWidth x pixelHeight, showing the design rectangle.
    void beginFrame(int pixelWidth, int pixelHeight, Size design, Color4F clear);
    void endFrame();

    // Four vertices: bottom-left, bottom-right, top-left, top-right. tex null draws flat colour.
    void drawQuad(Texture* tex, const Vertex v[4], BlendFunc blend);
    void flush();

    // A driver may build a shader's code for each kind of draw the first time it meets it (Mesa's
    // software renderer does, 20-40 ms each), in the middle of whatever frame that is. Inside a
    // frame, this draws one kind of batch not drawn yet (a number of textures, a blend, on the
    // screen or on a texture), leaving every pixel as it was; true while kinds are left. The
    // director calls it once a frame, so they are all met in the first frames the game shows.
    bool warmUpStep();

    // Clip to a rectangle in the current target's space (nested clips intersect).
    void pushClip(const Rect& r);
    void popClip();

    // Redirect drawing to an offscreen target of w x h pixels showing space [0,w] x [0,h].
    void pushTarget(unsigned framebuffer, int w, int h);
    void popTarget();

    // Instead of drawing, sums up what would be drawn (quads, their textures, blends and clips,
    // the target's size) into a number that differs whenever the frame would: no GL is touched
    // between these two. Textures' contents count through textures::contentVersion().
    void beginSignature(int pixelWidth, int pixelHeight, Size design, Color4F clear);
    uint64_t endSignature();
    // Whether warmUpStep() still has kinds of batch to draw.
    bool warmingUp() const;

    // While set, every quad drawQuad is given is also kept there; with `drawToo` false it is only
    // kept, nothing is drawn and clips are left alone. Kept quads carry no clip: keptAClip() tells
    // whether a clip was pushed since the quads were first set.
    void keepQuadsIn(std::vector<KeptQuad>* quads, bool drawToo = true) {
        if (quads && quads != keeping_) keptClip_ = false;
        keeping_ = quads;
        keepDrawing_ = drawToo;
    }
    bool keptAClip() const { return keptClip_; }

    // While a frame is drawn to be kept as a picture, nodes left out of pictures draw nothing.
    void setDrawingForKeeping(bool on) { forKeeping_ = on; }
    bool isDrawingForKeeping() const { return forKeeping_; }

    int drawCallsLastFrame() const { return lastDrawCalls_; }
    int drawCalls() const { return drawCalls_; }
    // Texture binds of the last frame that changed what a unit held for the draw call before.
    int textureBindsLastFrame() const { return lastBinds_; }

    // A w x h block of the current target's pixels (or of the bound framebuffer outside a
    // frame), x and y counted from its bottom-left pixel; RGBA rows, top row first.
    std::vector<unsigned char> readPixels(int x, int y, int w, int h);

private:
    // Draws the batch: each run of one texture covering `drawnApart` pixels or more on its own
    // through the one-texture program, smaller runs next to each other in one call through a
    // program choosing among their textures; or all of it through `program` (0 and up).
    void submit(int program, float drawnApart = 0);
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int drawCalls_ = 0, lastDrawCalls_ = 0, binds_ = 0, lastBinds_ = 0;
    bool forKeeping_ = false;
    std::vector<KeptQuad>* keeping_ = nullptr;
    bool keepDrawing_ = true, keptClip_ = false;
    bool signing_ = false;
    uint64_t signature_ = 0;
    void sign(const void* data, size_t bytes);
};

}  // namespace eng
