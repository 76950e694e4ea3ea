#pragma once
// A picture the game paints at run time: clear it, draw chosen nodes into it, erase from it
// with a brush sprite using BlendFunc::Erase, and show it through its sprite. It starts fully
// transparent. Nodes drawn into it are drawn in the space of its sprite's parent (by default
// the render texture node itself, whose lower-left corner is texel (0, 0)): ancestors they share
// with it cancel out, so a snapshot lines up with the live art even while the running scene is
// scaled. Every operation runs GL at once, also in headless runs that do not draw frames; without
// a GL context it does nothing.
#include <engine/node.h>
#include <engine/renderer.h>
#include <engine/sprite.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

class RenderTexture : public Node {
public:
    // w x h texels, one texel per design unit. Placed like a sprite: by its anchor (0.5, 0.5).
    static RefPtr<RenderTexture> create(int w, int h) { return createWith<RenderTexture>(w, h); }
    RenderTexture();
    ~RenderTexture() override;
    bool init() override { return init(1, 1); }
    bool init(int w, int h);
    const char* typeName() const override { return "RenderTexture"; }

    // Fills every texel (straight colour, 0..1).
    void clear(float r, float g, float b, float a);
    // Between begin() and end(), drawNode() paints a node and its subtree into the texture.
    void begin();
    void drawNode(Node* node);
    void end();
    // The same for one node: begin, draw, end.
    void drawOnce(Node* node);

    // What shows the result: a child sprite of w x h at the node's lower-left corner.
    Sprite* getSprite() const { return sprite_.get(); }
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    // Premultiplied RGBA, top row first; all zero when there is no GL context.
    std::vector<unsigned char> readPixels();
    // Whether the GL texture and framebuffer exist (they are made on first use).
    bool hasGL() const { return fbo_ != 0; }

    // What drawNode() would paint of `nodes`, in order, as quads, painting nothing. Quads carry
    // no clip: `clipped` says whether one of the nodes clips what it draws.
    std::vector<KeptQuad> quadsOf(const std::vector<Node*>& nodes, bool& clipped);
    // Makes the texture hold what `quads` paint on a clear texture, painting again only where
    // that differs from what it holds: it knows, for tiles of kTile x kTile texels, the quads it
    // painted there this way, and any other drawing into a tile, a clear or a lost context makes
    // the tile differ. At most `maxTiles` tiles are painted (the lowest rows first); true once
    // every tile holds what it should.
    bool paintExactly(const std::vector<KeptQuad>& quads, int maxTiles = INT_MAX);
    static constexpr int kTile = 64;
    // Called once the texture was made anew, clear, after its GL context was lost (see
    // gl_context::restored): whoever painted it paints it again.
    void setOnRemade(std::function<void()> repaint) { onRemade_ = std::move(repaint); }
    // Every render texture alive: deletes and forgets its GL objects; makes them again.
    static void forgetAllGL();
    static void remakeAll();

private:
    Renderer* renderer();
    bool ensureGL();
    // From the space of `node`'s parent to the texture's.
    Affine toTexture(Node* node) const;

    RefPtr<Sprite> sprite_;
    std::shared_ptr<Texture> texture_;
    int width_ = 0, height_ = 0;
    unsigned fbo_ = 0, tex_ = 0;
    void* context_ = nullptr;  // the GL context the texture lives in
    Renderer* active_ = nullptr;  // set between begin() and end()
    // What each tile holds, rows of tiles from the bottom: the signature of the quads
    // paintExactly() painted there, kEmpty when clear, kUnknown after any other drawing.
    static constexpr uint64_t kEmpty = 0xcbf29ce484222325ull, kUnknown = 0;
    int tileColumns() const { return (width_ + kTile - 1) / kTile; }
    void setTiles(uint64_t what);
    void markDrawn(const std::vector<KeptQuad>& quads);
    std::vector<uint64_t> tiles_;
    std::vector<std::shared_ptr<Texture>> held_;
    std::function<void()> onRemade_;
};

}  // namespace eng
