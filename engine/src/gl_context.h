#pragma once
// The GL context current on this thread, if any: what GL names belong to. SDL makes the
// context on the desktop and headless; the browser's WebGL canvas on the web.
#ifdef __EMSCRIPTEN__
#include <emscripten/html5_webgl.h>
#else
#include <SDL.h>
#endif

namespace eng {

inline void* currentGLContext() {
#ifdef __EMSCRIPTEN__
    return reinterpret_cast<void*>(emscripten_webgl_get_current_context());
#else
    return SDL_GL_GetCurrentContext();
#endif
}

}  // namespace eng
