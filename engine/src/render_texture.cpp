/*
 * Gives a scene node a canvas of its own: a GL texture with a framebuffer, shown through a child
 * sprite. Painting goes either through begin(), drawNode() and end(), which add to what is there,
 * or through paintExactly(), which takes the quads recorded by quadsOf() and repaints only tiles
 * whose content differs. Both rely on ensureGL(), which makes the GL objects on first use and
 * again in a new context. The tile signatures in tiles_ tie the two together, so whatever changes
 * texels must also update them.
 */
#include <engine/director.h>
#include <engine/render_texture.h>
#include <engine/renderer.h>
#include <engine/texture.h>

#include "drawing_clock.h"
#include "gl_context.h"
#include "texture_storage.h"

#include <engine/gl_context_loss.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_set>

namespace eng {

namespace {
// Allocated once and never freed, so a render texture destroyed during static destruction can
// still erase itself from the set.
std::unordered_set<RenderTexture*>& alive() {
    static auto* all = new std::unordered_set<RenderTexture*>();
    return *all;
}
}  // namespace

RenderTexture::RenderTexture() { alive().insert(this); }

// Zeroing fbo_ makes the next ensureGL() build everything anew. The shared Texture gets name 0
// too, and Renderer::drawQuad() skips a texture with that name, so sprites using it draw nothing
// until then.
void RenderTexture::forgetAllGL() {
    for (RenderTexture* rt : alive()) {
        if (rt->fbo_) glDeleteFramebuffers(1, &rt->fbo_);
        if (rt->tex_) glDeleteTextures(1, &rt->tex_);
        if (rt->texture_) rt->texture_->adoptGlName(0);
        rt->fbo_ = rt->tex_ = 0;
        rt->setTiles(kUnknown);
        rt->context_ = nullptr;
    }
}

void RenderTexture::remakeAll() {
    // Iterates over a copy because onRemade_ may create render textures, and inserting into the
    // set could rehash it and invalidate the iterators.
    const std::vector<RenderTexture*> all(alive().begin(), alive().end());
    for (RenderTexture* rt : all)
        if (rt->texture_ && rt->ensureGL() && rt->onRemade_) rt->onRemade_();
}

namespace {
// FNV-1a, 64 bits, over one more thing.
uint64_t mixed(uint64_t into, const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) into = (into ^ p[i]) * 0x100000001b3ull;
    return into;
}

// What tells a quad's paint from another's: its texture (whether it can be drawn at all, and for
// a render texture what it holds now), its corners and its blend.
uint64_t signatureOf(const KeptQuad& q) {
    uint64_t s = 0xcbf29ce484222325ull;
    Texture* tex = q.texture.get();
    s = mixed(s, &tex, sizeof tex);
    // A texture that gains or loses its GL name changes the signature, so tiles painted while it
    // could not be drawn are painted again once it can.
    const bool drawable = !tex || tex->glName() != 0;
    s = mixed(s, &drawable, sizeof drawable);
    if (tex && tex->isRenderTarget()) {
        const uint64_t contents = textures::contentVersion();
        s = mixed(s, &contents, sizeof contents);
    }
    // Hashes the raw bytes, so any change of position, texture coordinate or colour counts,
    // however small.
    s = mixed(s, q.v, sizeof q.v);
    return mixed(s, &q.blend, sizeof q.blend);
}

// The texels a quad may paint (its corners' bounding box), in columns and rows of tiles, clamped
// to `columns` x `rows`; false when it lies outside.
bool tilesUnder(const KeptQuad& q, int tile, int columns, int rows, int& c0, int& r0, int& c1, int& r1) {
    float x0 = q.v[0].x, x1 = x0, y0 = q.v[0].y, y1 = y0;
    for (const Vertex& v : q.v) {
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    }
    // Rounds down rather than towards zero: a quad ending at x = -0.5 gets c1 = -1 and is
    // rejected, where a plain cast would put it in column 0. With tiles of 64, x from 60 to 130
    // covers columns 0 to 2.
    c0 = std::max(0, int(std::floor(x0 / float(tile))));
    r0 = std::max(0, int(std::floor(y0 / float(tile))));
    c1 = std::min(columns - 1, int(std::floor(x1 / float(tile))));
    r1 = std::min(rows - 1, int(std::floor(y1 / float(tile))));
    return c0 <= c1 && r0 <= r1;
}
}  // namespace

void RenderTexture::setTiles(uint64_t what) { tiles_.assign(tiles_.size(), what); }

// Records that these tiles hold paint no signature describes. No wanted signature equals kUnknown,
// so the next paintExactly() repaints them.
void RenderTexture::markDrawn(const std::vector<KeptQuad>& quads) {
    const int columns = tileColumns(), rows = int(tiles_.size()) / std::max(1, columns);
    int c0, r0, c1, r1;
    for (const KeptQuad& q : quads)
        if (tilesUnder(q, kTile, columns, rows, c0, r0, c1, r1))
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c) tiles_[size_t(r * columns + c)] = kUnknown;
}

Affine RenderTexture::toTexture(Node* node) const {
    // The sprite may have been moved under another parent, and then that parent's space is the one
    // drawn in. A node without a parent has its coordinates taken as world coordinates.
    Node* space = sprite_->getParent() ? sprite_->getParent() : const_cast<RenderTexture*>(this);
    Affine parentWorld = node->getParent() ? node->getParent()->nodeToWorldTransform() : Affine::identity();
    // Shared ancestors cancel: a scaled scene scales the brush and the canvas alike.
    return space->nodeToWorldTransform().inverse() * parentWorld;
}

std::vector<KeptQuad> RenderTexture::quadsOf(const std::vector<Node*>& nodes, bool& clipped) {
    drawing_clock::Scope drawing;
    std::vector<KeptQuad> quads;
    clipped = false;
    Renderer* r = renderer();
    if (!r) return quads;  // without GL nothing is painted
    // With false the renderer only records: drawQuad() stores each quad and returns before
    // batching it. Clips are not stored with the quads, hence the separate clipped result for the
    // caller.
    r->keepQuadsIn(&quads, false);
    for (Node* n : nodes)
        if (n && n->isVisible()) n->visit(*r, toTexture(n), 255);
    clipped = r->keptAClip();
    r->keepQuadsIn(nullptr);
    return quads;
}

// Makes the canvas show just these quads, repainting at most maxTiles tiles. True means every tile
// now matches; false means work is left or nothing could be drawn. With 10 differing tiles and
// maxTiles 4, repeated calls with unchanged signatures paint 4, 4 and 2 tiles, and the third
// returns true.
bool RenderTexture::paintExactly(const std::vector<KeptQuad>& quads, int maxTiles) {
    drawing_clock::Scope drawing;
    // Refused between begin() and end(): the nested begin() would do nothing, and the end() below
    // would close the caller's drawing. ensureGL() has to run before the comparison since it may
    // reset tiles_.
    if (active_ || !ensureGL()) return false;
    const int columns = tileColumns(), rows = int(tiles_.size()) / std::max(1, columns);
    // Tiles under no quad keep kEmpty, so one that held paint before differs and gets cleared.
    std::vector<uint64_t> wanted(tiles_.size(), kEmpty);
    std::vector<std::array<int, 4>> under(quads.size(), {0, 0, -1, -1});
    for (size_t i = 0; i < quads.size(); ++i) {
        auto& [c0, r0, c1, r1] = under[i];
        if (!tilesUnder(quads[i], kTile, columns, rows, c0, r0, c1, r1)) continue;
        const uint64_t quad = signatureOf(quads[i]);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                uint64_t& w = wanted[size_t(r * columns + c)];
                // Mixing one quad after another makes the order count, as it does for blending:
                // the same quads in another order give another signature.
                w = mixed(w, &quad, sizeof quad);
                if (w == kUnknown || w == kEmpty) ++w;  // a tile with quads is neither
            }
    }
    // The tiles to paint again, as rectangles: each row's runs of them, a run going on down
    // the rows while the next row has the same run.
    struct Block {
        int c0, c1, r0, r1;
    };
    std::vector<bool> chosen(tiles_.size());
    bool all = true;
    for (size_t t = 0; t < tiles_.size(); ++t) {
        if (wanted[t] == tiles_[t]) continue;
        if (maxTiles-- <= 0) {
            all = false;
            break;
        }
        chosen[t] = true;
    }
    // If columns 1 and 2 are chosen in rows 0 and 1 but only column 1 in row 2, this gives two
    // blocks: columns 1 to 2 over rows 0 to 1, and column 1 in row 2. Only a run with exactly the
    // same ends extends a block.
    std::vector<Block> blocks;
    std::vector<size_t> open, stillOpen;  // blocks reaching the row before
    for (int r = 0; r < rows; ++r) {
        stillOpen.clear();
        for (int c = 0; c < columns;) {
            const auto differs = [&](int col) { return chosen[size_t(r * columns + col)]; };
            if (!differs(c)) {
                ++c;
                continue;
            }
            int end = c;
            while (end + 1 < columns && differs(end + 1)) ++end;
            auto above = std::find_if(open.begin(), open.end(), [&](size_t b) { return blocks[b].c0 == c && blocks[b].c1 == end; });
            if (above != open.end()) {
                blocks[*above].r1 = r;
                stillOpen.push_back(*above);
            } else {
                blocks.push_back({c, end, r, r});
                stillOpen.push_back(blocks.size() - 1);
            }
            c = end + 1;
        }
        open.swap(stillOpen);
    }
    if (!blocks.empty()) {
        begin();
        // Leaves before tiles_ is updated, so the same tiles still count as differing next time.
        if (!active_) return false;
        for (const Block& b : blocks) {
            const int x0 = b.c0 * kTile, y0 = b.r0 * kTile;
            // The last column and row may be cut short: with tiles of 64 and a width of 100,
            // column 1 ends at 100.
            const int x1 = std::min(width_, (b.c1 + 1) * kTile), y1 = std::min(height_, (b.r1 + 1) * kTile);
            active_->pushClip(Rect(float(x0), float(y0), float(x1 - x0), float(y1 - y0)));
            // The clear acts at once while quads wait in a batch. pushClip() and popClip() flush
            // that batch, so the clear stays inside this block and cannot wipe or precede the
            // wrong quads.
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
            for (size_t i = 0; i < quads.size(); ++i) {
                const auto& [c0, r0, c1, r1] = under[i];
                // A quad outside the canvas fails here for every block, because its clamped range
                // ends before tile 0 or starts past the last one.
                if (c0 <= b.c1 && c1 >= b.c0 && r0 <= b.r1 && r1 >= b.r0)
                    active_->drawQuad(quads[i].texture.get(), quads[i].v, quads[i].blend);
            }
            active_->popClip();
        }
        end();
    }
    for (size_t t = 0; t < tiles_.size(); ++t)
        if (chosen[t]) tiles_[t] = wanted[t];
    // The textures the tiles' signatures name stay alive, so that no other takes their place.
    if (all) held_.clear();
    // After a partial pass the earlier textures stay held too, since tiles not yet repainted still
    // carry signatures made from their addresses.
    for (const KeptQuad& q : quads)
        if (q.texture && std::find(held_.begin(), held_.end(), q.texture) == held_.end()) held_.push_back(q.texture);
    return all;
}

RenderTexture::~RenderTexture() {
    alive().erase(this);
    if (active_) drawing_clock::stop();  // gone between begin() and end()
    // GL names mean something only in their own context; in another one the same number could
    // belong to a different framebuffer.
    if (fbo_ && context_ == currentGLContext()) glDeleteFramebuffers(1, &fbo_);
    if (texture_ && context_ != currentGLContext()) texture_->adoptGlName(0);  // not ours to delete
}

bool RenderTexture::init(int w, int h) {
    if (w <= 0 || h <= 0) return false;
    width_ = w;
    height_ = h;
    // Rounds up so a partial last row gets its tiles: a height of 130 with tiles of 64 gives 3
    // rows.
    tiles_.assign(size_t(tileColumns()) * size_t((h + kTile - 1) / kTile), kUnknown);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize({float(w), float(h)});
    texture_ = std::make_shared<Texture>(std::string(), w, h, std::vector<unsigned char>{});
    sprite_ = Sprite::createWithTexture(texture_);
    // The sprite's space is the node's: texel (x, y) is the point (x, y) of this node.
    sprite_->setAnchorPoint({0, 0});
    sprite_->setPosition(0, 0);
    addChild(sprite_.get());
    // The result is ignored on purpose: without a context init() still succeeds, and later drawing
    // calls try again.
    ensureGL();
    return true;
}

Renderer* RenderTexture::renderer() {
    void* ctx = currentGLContext();
    if (!ctx) return nullptr;
    // Render textures draw at once, also before the director has drawn its first frame.
    Renderer* r = Director::getInstance().getRenderer();
    if (r && r->ready()) return r;
    return Renderer::shared();
}

bool RenderTexture::ensureGL() {
    void* ctx = currentGLContext();
    if (!ctx || gl_context::isLost()) return false;
    if (fbo_ && ctx == context_) return true;
    drawing_clock::Scope drawing;
    if (fbo_) {
        // A new context: the old names died with the old one.
        texture_->adoptGlName(0);
        fbo_ = tex_ = 0;
        setTiles(kUnknown);
    }
    Renderer* r = renderer();
    if (!r) return false;
    // Queued quads go out while the framebuffer and scissor they were meant for are still in
    // force.
    r->flush();
    GLint boundFbo = 0, boundTex = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &boundFbo);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTex);
    tex_ = texture_storage::newBoundTexture();
    // Drawn into at the bottom left of its storage; what lies past it stays clear.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture_storage::extent(width_), texture_storage::extent(height_), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex_, 0);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        // It starts fully transparent.
        glDisable(GL_SCISSOR_TEST);
        // Texels given no data start undefined. With the scissor off the clear reaches the whole
        // storage, including any part past width_ and height_.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        setTiles(kEmpty);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(boundFbo));
    glBindTexture(GL_TEXTURE_2D, GLuint(boundTex));
    if (!complete) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &tex_);
        // With fbo_ at 0 the next call starts over.
        fbo_ = tex_ = 0;
        return false;
    }
    texture_->adoptGlName(tex_);
    context_ = ctx;
    return true;
}

void RenderTexture::clear(float r, float g, float b, float a) {
    drawing_clock::Scope drawing;
    if (!ensureGL()) return;
    Renderer* rr = renderer();
    if (!rr) return;
    rr->pushTarget(fbo_, width_, height_);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(r * a, g * a, b * a, a);  // texels are premultiplied
    glClear(GL_COLOR_BUFFER_BIT);
    rr->popTarget();
    // With zero alpha every premultiplied channel is 0, which is what kEmpty stands for. Any other
    // colour has no quad signature, so the tiles become unknown.
    setTiles(a == 0 ? kEmpty : kUnknown);
    textures::noteContentChanged();
}

void RenderTexture::begin() {
    // A second begin() before end() does nothing, and one end() closes both.
    if (active_ || !ensureGL()) return;
    active_ = renderer();
    if (!active_) return;
    drawing_clock::start();  // up to end()
    active_->pushTarget(fbo_, width_, height_);
}

void RenderTexture::drawNode(Node* node) {
    if (!active_ || !node || !node->isVisible()) return;
    std::vector<KeptQuad> drawn;
    // Here the quads are recorded only to learn which tiles they touched.
    active_->keepQuadsIn(&drawn);
    node->visit(*active_, toTexture(node), 255);
    active_->keepQuadsIn(nullptr);
    markDrawn(drawn);
}

void RenderTexture::end() {
    if (!active_) return;
    // popTarget() flushes the last quads, so the change is noted only after they have been drawn.
    active_->popTarget();
    active_ = nullptr;
    textures::noteContentChanged();
    drawing_clock::stop();
}

void RenderTexture::drawOnce(Node* node) {
    begin();
    drawNode(node);
    end();
}

std::vector<unsigned char> RenderTexture::readPixels() {
    drawing_clock::Scope drawing;
    // Without GL the caller still gets a full-size buffer, all transparent.
    std::vector<unsigned char> none(size_t(width_) * size_t(height_) * 4, 0);
    if (!ensureGL()) return none;
    Renderer* r = renderer();
    if (!r) return none;
    r->pushTarget(fbo_, width_, height_);
    auto px = r->readPixels(0, 0, width_, height_);
    r->popTarget();
    return px;
}

}  // namespace eng
