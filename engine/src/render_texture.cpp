#include <engine/director.h>
#include <engine/render_texture.h>
#include <engine/renderer.h>
#include <engine/texture.h>

#include "gl_context.h"
#include "texture_storage.h"

#include <engine/gl_context_loss.h>

#include <GLES2/gl2.h>

#include <unordered_set>

namespace eng {

namespace {
std::unordered_set<RenderTexture*>& alive() {
    static auto* all = new std::unordered_set<RenderTexture*>();
    return *all;
}
}  // namespace

RenderTexture::RenderTexture() { alive().insert(this); }

void RenderTexture::forgetAllGL() {
    for (RenderTexture* rt : alive()) {
        if (rt->fbo_) glDeleteFramebuffers(1, &rt->fbo_);
        if (rt->tex_) glDeleteTextures(1, &rt->tex_);
        if (rt->texture_) rt->texture_->adoptGlName(0);
        rt->fbo_ = rt->tex_ = 0;
        rt->context_ = nullptr;
    }
}

void RenderTexture::remakeAll() {
    const std::vector<RenderTexture*> all(alive().begin(), alive().end());
    for (RenderTexture* rt : all)
        if (rt->texture_ && rt->ensureGL() && rt->onRemade_) rt->onRemade_();
}

void RenderTexture::drawQuads(const std::vector<KeptQuad>& quads) {
    if (!active_) return;
    for (const KeptQuad& q : quads) active_->drawQuad(q.texture.get(), q.v, q.blend);
}

RenderTexture::~RenderTexture() {
    alive().erase(this);
    if (fbo_ && context_ == currentGLContext()) glDeleteFramebuffers(1, &fbo_);
    if (texture_ && context_ != currentGLContext()) texture_->adoptGlName(0);  // not ours to delete
}

bool RenderTexture::init(int w, int h) {
    if (w <= 0 || h <= 0) return false;
    width_ = w;
    height_ = h;
    setAnchorPoint({0.5f, 0.5f});
    setContentSize({float(w), float(h)});
    texture_ = std::make_shared<Texture>(std::string(), w, h, std::vector<unsigned char>{});
    sprite_ = Sprite::createWithTexture(texture_);
    // The sprite's space is the node's: texel (x, y) is the point (x, y) of this node.
    sprite_->setAnchorPoint({0, 0});
    sprite_->setPosition(0, 0);
    addChild(sprite_.get());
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
    if (fbo_) {
        // A new context: the old names died with the old one.
        texture_->adoptGlName(0);
        fbo_ = tex_ = 0;
    }
    Renderer* r = renderer();
    if (!r) return false;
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
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(boundFbo));
    glBindTexture(GL_TEXTURE_2D, GLuint(boundTex));
    if (!complete) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &tex_);
        fbo_ = tex_ = 0;
        return false;
    }
    texture_->adoptGlName(tex_);
    context_ = ctx;
    return true;
}

void RenderTexture::clear(float r, float g, float b, float a) {
    if (!ensureGL()) return;
    Renderer* rr = renderer();
    if (!rr) return;
    rr->pushTarget(fbo_, width_, height_);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(r * a, g * a, b * a, a);  // texels are premultiplied
    glClear(GL_COLOR_BUFFER_BIT);
    rr->popTarget();
    textures::noteContentChanged();
}

void RenderTexture::begin() {
    if (active_ || !ensureGL()) return;
    active_ = renderer();
    if (active_) active_->pushTarget(fbo_, width_, height_);
}

void RenderTexture::drawNode(Node* node) {
    if (!active_ || !node || !node->isVisible()) return;
    Node* space = sprite_->getParent() ? sprite_->getParent() : this;
    Affine parentWorld = node->getParent() ? node->getParent()->nodeToWorldTransform() : Affine::identity();
    active_->keepQuadsIn(keeping_);
    // Shared ancestors cancel: a scaled scene scales the brush and the canvas alike.
    node->visit(*active_, space->nodeToWorldTransform().inverse() * parentWorld, 255);
    active_->keepQuadsIn(nullptr);
}

void RenderTexture::end() {
    if (!active_) return;
    active_->popTarget();
    active_ = nullptr;
    textures::noteContentChanged();
}

void RenderTexture::drawOnce(Node* node) {
    begin();
    drawNode(node);
    end();
}

std::vector<unsigned char> RenderTexture::readPixels() {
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
