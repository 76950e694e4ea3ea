#pragma once
// A real GL ES 2 context for tests that draw and read pixels back, and a framebuffer object to
// draw a frame into. The context lives for the whole process: closing it would unload the GL
// driver, whose own allocations would then read as leaks to the sanitizer.
#include <engine/director.h>

#include <GLES2/gl2.h>
#include <SDL.h>

#include <cstdlib>

struct ProcessGL {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // The context, made current again; its `context` is null when no GL is to be had.
    static ProcessGL& get() {
        static auto* gl = new ProcessGL();
        if (gl->context) SDL_GL_MakeCurrent(gl->window, gl->context);
        return *gl;
    }
    static bool ready() { return get().context != nullptr; }

private:
    ProcessGL() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        window = SDL_CreateWindow("test", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window) context = SDL_GL_CreateContext(window);
    }
};

// The screen of a test: a framebuffer object of any pixel size.
class TestView : public eng::GLView {
public:
    TestView(int w = 768, int h = 1024) : w_(w), h_(h) {
        glGenTextures(1, &tex_);
        glBindTexture(GL_TEXTURE_2D, tex_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex_, 0);
    }
    ~TestView() override {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &tex_);
    }
    int pixelWidth() const override { return w_; }
    int pixelHeight() const override { return h_; }
    void bindDrawTarget() override { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }
    bool complete() {
        bindDrawTarget();
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }

private:
    int w_, h_;
    GLuint fbo_ = 0, tex_ = 0;
};
