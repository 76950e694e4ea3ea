#include "headless/offscreen_view.h"

#include <engine/screen_picture.h>

#include <GLES2/gl2.h>

#include <cstdio>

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
    eng::Picture shot = eng::director().drawAndReadFrame();
    std::string why;
    if (!eng::writePng(shot, path, &why)) {
        std::fprintf(stderr, "cannot write the screenshot %s: %s\n", path.c_str(), why.c_str());
        return false;
    }
    return true;
}

}  // namespace platform
