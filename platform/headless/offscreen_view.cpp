#include "headless/offscreen_view.h"

#include "common/runner_internal.h"

#include <engine/screen_picture.h>

#include <GLES2/gl2.h>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {
OffscreenGL openOffscreenGL() {
    OffscreenGL gl;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        gl.error = std::string("SDL video: ") + SDL_GetError();
        return gl;
    }
    setGLAttributes();
    gl.window = SDL_CreateWindow("velvarine", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!gl.window) {
        gl.error = std::string("offscreen window: ") + SDL_GetError();
        return gl;
    }
    gl.context = SDL_GL_CreateContext(gl.window);
    if (!gl.context) gl.error = std::string("GL ES 2 context: ") + SDL_GetError();
    return gl;
}
}  // namespace

const OffscreenGL& offscreenGL() {
    static const OffscreenGL* gl = new OffscreenGL(openOffscreenGL());
    if (gl->context) SDL_GL_MakeCurrent(gl->window, gl->context);
    return *gl;
}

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
