#pragma once
// A real GL ES 2 context for game tests that read back what a render texture holds: one hidden
// window's context for the whole process (closing it would unload the GL driver), made current
// again on every call.
#include <SDL.h>

#include <cstdlib>

struct TestGL {
    static bool ready() {
        static TestGL* gl = new TestGL();
        return gl->context && SDL_GL_MakeCurrent(gl->window, gl->context) == 0;
    }

private:
    TestGL() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        window = SDL_CreateWindow("game test", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window) context = SDL_GL_CreateContext(window);
    }
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};
