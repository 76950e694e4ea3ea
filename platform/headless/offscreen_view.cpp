#include "headless/offscreen_view.h"

#include <engine/renderer.h>

#include <GLES2/gl2.h>
#include <stb_image_write.h>

#include <cstdio>
#include <vector>

namespace platform {

OffscreenView::OffscreenView(int w, int h) : w_(w), h_(h) {
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteFramebuffers(1, &fbo_);
        fbo_ = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

OffscreenView::~OffscreenView() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colour_) glDeleteTextures(1, &colour_);
}

void OffscreenView::bindDrawTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, w_, h_);
}

bool writeShot(const std::string& path) {
    auto& d = eng::director();
    auto* view = d.getOpenGLView();
    if (!view) return false;
    d.drawScene();
    view->bindDrawTarget();
    const int w = view->pixelWidth(), h = view->pixelHeight();
    std::vector<unsigned char> px(size_t(w) * size_t(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // GL's rows start at the bottom, a PNG's at the top; the screen itself is opaque.
    std::vector<unsigned char> rows(px.size());
    const size_t stride = size_t(w) * 4;
    for (int y = 0; y < h; ++y) {
        const unsigned char* src = &px[size_t(h - 1 - y) * stride];
        unsigned char* dst = &rows[size_t(y) * stride];
        for (size_t i = 0; i < stride; i += 4) {
            dst[i] = src[i];
            dst[i + 1] = src[i + 1];
            dst[i + 2] = src[i + 2];
            dst[i + 3] = 255;
        }
    }
    if (!stbi_write_png(path.c_str(), w, h, 4, rows.data(), int(stride))) {
        std::fprintf(stderr, "cannot write the screenshot %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace platform
