#pragma once
// The GL ES 2 context the frame benchmarks draw in: a hidden window on SDL's offscreen driver
// (unless another is asked for), current until it goes out of scope.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

struct OffscreenGL {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    explicit OffscreenGL(const char* name) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "%s: no SDL video: %s\n", name, SDL_GetError());
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        window = SDL_CreateWindow(name, 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        context = window ? SDL_GL_CreateContext(window) : nullptr;
        if (!context) std::fprintf(stderr, "%s: no GL ES 2 context: %s\n", name, SDL_GetError());
        else SDL_GL_MakeCurrent(window, context);
    }
    ~OffscreenGL() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    OffscreenGL(const OffscreenGL&) = delete;
    OffscreenGL& operator=(const OffscreenGL&) = delete;
    bool ready() const { return context != nullptr; }
};
