// The web platform: the game in a WebGL canvas fitted (letterboxed) into the browser window,
// stepped at 60 steps per real second on the browser's animation frames, touch first (the
// mouse too), Escape and the browser's back gesture as the back key.
#include "common/back_key.h"
#include "common/fixed_step.h"
#include "common/letterbox.h"
#include "common/one_finger.h"
#include "common/runner_internal.h"

#include <engine/application.h>
#include <engine/assets.h>
#include <engine/audio.h>
#include <engine/director.h>
#include <engine/gl_context_loss.h>
#include <platform/run.h>

#include <GLES2/gl2.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {
constexpr const char* kCanvas = "#canvas";
constexpr long kMouse = -1;  // the mouse's finger id; touch ids are never negative

// The window clear of notches and rounded corners (the page measures env(safe-area-inset-*)).
EM_JS(void, safe_area, (double* out), {
    var r = Module.safeArea ? Module.safeArea() : {left: 0, top: 0, width: window.innerWidth, height: window.innerHeight};
    if (!(r.width > 0 && r.height > 0)) r = {left: 0, top: 0, width: window.innerWidth, height: window.innerHeight};
    HEAPF64[(out >> 3) + 0] = r.left;
    HEAPF64[(out >> 3) + 1] = r.top;
    HEAPF64[(out >> 3) + 2] = r.width;
    HEAPF64[(out >> 3) + 3] = r.height;
});
EM_JS(double, pixel_ratio, (), { return window.devicePixelRatio || 1; });
// The page's word on files still arriving (page/loader.js).
EM_JS(int, page_file_coming, (const char* file), {
    return Module.arrivals && Module.arrivals.coming(UTF8ToString(file)) ? 1 : 0;
});
EM_JS(int, page_screens_wait, (), { return Module.arrivals && Module.arrivals.screensWait() ? 1 : 0; });
EM_JS(void, page_cannot_draw, (), {
    if (Module.cannotDraw) Module.cannotDraw();
});
EM_JS(void, place_canvas, (double left, double top, double width, double height), {
    var s = Module.canvas.style;
    s.left = left + "px";
    s.top = top + "px";
    s.width = width + "px";
    s.height = height + "px";
});
// ?hold in the page's address: the game holds still after its first step, for a test that
// steps it on (velvarine_hold_at) in step with its input.
EM_JS(int, page_holds_from_start, (), { return new RegExp("[?&]hold(=|&|$)").test(location.search) ? 1 : 0; });
// ?bench in the page's address: each frame waits for its drawing to finish and reports what
// it cost (its steps, catch-up steps included, and its drawing, in milliseconds) into
// Module.frameCosts, and what it cost before the drawing was finished into
// Module.frameSubmitCosts.
EM_JS(int, page_measures, (), { return new RegExp("[?&]bench(=|&|$)").test(location.search) ? 1 : 0; });
EM_JS(void, report_frame_cost, (double submitted, double finished), {
    (Module.frameCosts = Module.frameCosts || []).push(finished);
    (Module.frameSubmitCosts = Module.frameSubmitCosts || []).push(submitted);
});
EM_JS(void, first_frame_shown, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});
// The browser's back button or gesture is the game's back key: the page keeps one extra entry
// in its history and puts it back each time it is used.
EM_JS(void, watch_back_gesture, (), {
    if (!window.history || !history.pushState) return;
    history.pushState({velvarine: 1}, "");
    window.addEventListener("popstate", function () {
        history.pushState({velvarine: 1}, "");
        if (Module.dialogs && Module.dialogs.back()) return;
        Module._velvarine_back_key();
    });
});

class CanvasView : public eng::GLView {
public:
    int pixelWidth() const override { return size().first; }
    int pixelHeight() const override { return size().second; }
    void bindDrawTarget() override { glBindFramebuffer(GL_FRAMEBUFFER, 0); }
    // The browser shows what was drawn when the animation frame returns.

private:
    static std::pair<int, int> size() {
        int w = 0, h = 0;
        emscripten_get_canvas_element_size(kCanvas, &w, &h);
        return {w, h};
    }
};

struct Page {
    eng::Application* app = nullptr;
    FixedStepClock clock;
    OneFinger finger;
    Letterbox box;
    double lastMs = -1;
    double holdAt = -1;  // game time at which the steps stop (for the page's tests), or < 0
    bool away = false, shown = false, mouse = false, measure = false;
};

Page& page() {
    static Page p;
    return p;
}

// Device pixels per CSS pixel the canvas draws at: the screen's, but at most 2 (a finer grain
// no child sees, at 2.25 times the pixels to fill) and at most ~4 million pixels in all.
double drawingRatio(double cssWidth, double cssHeight, double devicePixelRatio) {
    constexpr double kMostRatio = 2, kMostPixels = 4.0e6;
    double ratio = std::min(devicePixelRatio, kMostRatio);
    const double area = cssWidth * cssHeight;
    if (area > 0 && area * ratio * ratio > kMostPixels) ratio = std::sqrt(kMostPixels / area);
    return ratio;
}

void layout() {
    Page& p = page();
    double safe[4];
    safe_area(safe);
    p.box = fitGrid(float(safe[2]), float(safe[3]), eng::director().getWinSize());
    p.box.left += float(safe[0]);
    p.box.top += float(safe[1]);
    place_canvas(p.box.left, p.box.top, p.box.width, p.box.height);
    const double ratio = drawingRatio(p.box.width, p.box.height, pixel_ratio());
    emscripten_set_canvas_element_size(kCanvas, int(std::lround(p.box.width * ratio)),
                                       int(std::lround(p.box.height * ratio)));
}

std::optional<eng::Vec2> design(double x, double y, bool clamp) {
    return page().box.toDesign(float(x), float(y), eng::director().getWinSize(), clamp);
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*) {
    OneFinger& f = page().finger;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        const long id = t.identifier;
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                // A touch must begin on the grid; a bar is not part of the game.
                if (auto p = design(t.clientX, t.clientY, false)) f.down(id, *p);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE: f.move(id, *design(t.clientX, t.clientY, true)); break;
            case EMSCRIPTEN_EVENT_TOUCHEND: f.up(id, *design(t.clientX, t.clientY, true)); break;
            default: f.cancel(id); break;
        }
    }
    return EM_TRUE;  // no scrolling, zooming, long-press menu or mouse copies of the touch
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*) {
    Page& p = page();
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (auto d = design(e->clientX, e->clientY, false); d && !p.finger.isDown()) {
                p.mouse = true;
                p.finger.down(kMouse, *d);
            }
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            if (p.mouse) p.finger.move(kMouse, *design(e->clientX, e->clientY, true));
            return EM_FALSE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (p.mouse) {
                p.mouse = false;
                p.finger.up(kMouse, *design(e->clientX, e->clientY, true));
            }
            return EM_FALSE;
        default: return EM_FALSE;
    }
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    const bool back = std::strcmp(e->key, "Escape") == 0 || std::strcmp(e->key, "Backspace") == 0 ||
                      std::strcmp(e->key, "GoBack") == 0 || std::strcmp(e->key, "BrowserBack") == 0;
    if (!back) return EM_FALSE;
    static BackKeyPairs pairs;
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    if (!e->repeat && (down ? pairs.press() : pairs.release())) eng::director().queueKey(down, eng::KeyCode::Back);
    return EM_TRUE;
}

void background(bool away) {
    Page& p = page();
    if (away == p.away) return;
    p.away = away;
    if (away) {
        p.mouse = false;
        p.finger.cancelAny();
        p.app->applicationDidEnterBackground();
    } else {
        p.app->applicationWillEnterForeground();
        eng::director().drawNextFrameAnyway();
        p.clock.reset();
        p.lastMs = -1;
    }
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    background(e->hidden != 0);
    return EM_FALSE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void*) {
    layout();
    return EM_FALSE;
}

// A tablet's browser may take the WebGL context away (memory pressure, a sleeping tab): the game
// goes on stepping without drawing until the browser gives it back, and then every picture and
// render texture is made again. Returning true keeps the browser willing to give it back.
EM_BOOL onContextLost(int, const void*, void*) {
    std::fprintf(stderr, "velvarine: the browser took the WebGL context away; waiting for it to come back\n");
    eng::gl_context::lost();
    return EM_TRUE;
}

EM_BOOL onContextRestored(int, const void*, void* handle) {
    emscripten_webgl_make_context_current(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE(reinterpret_cast<intptr_t>(handle)));
    eng::gl_context::restored();
    std::fprintf(stderr, "velvarine: the WebGL context is back; pictures made again\n");
    return EM_TRUE;
}

EM_BOOL frame(double nowMs, void*) {
    Page& p = page();
    auto& d = eng::director();
    if (p.away || !d.isAnimating()) {
        p.lastMs = -1;
        return EM_TRUE;
    }
    // The very first frame shows at once; after that, real time decides how many steps run.
    double elapsed = p.lastMs < 0 ? (p.shown ? 0 : FixedStepClock::kStep) : (nowMs - p.lastMs) / 1000;
    p.lastMs = nowMs;
    int most = FixedStepClock::kMaxCatchUp;
    if (p.holdAt >= 0) most = std::min(most, int(std::floor((p.holdAt - d.getTotalTime()) / FixedStepClock::kStep + 1e-3)));
    const double began = p.measure ? emscripten_get_now() : 0;
    const int ran = runDueSteps(p.clock, elapsed, most);
    if (p.measure && ran > 0) {  // every frame the game stepped (and drew), catch-up frames too
        const double submitted = emscripten_get_now() - began;
        // WebGL's finish does not wait; reading a pixel back does, for everything drawn before.
        unsigned char pixel[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        report_frame_cost(submitted, emscripten_get_now() - began);
    }
    if (ran > 0 && !p.shown) {
        p.shown = true;
        first_frame_shown();
    }
    return EM_TRUE;
}
}  // namespace

int runWeb(eng::Application& app, const Options& o) {
    app.initGLContextAttrs();
    const eng::GLContextAttrs a = eng::Application::getGLContextAttrs();
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 1;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.depth = a.depth > 0;
    attrs.stencil = a.stencil > 0;
    attrs.antialias = a.multisamples > 0;
    attrs.premultipliedAlpha = EM_TRUE;
    attrs.preserveDrawingBuffer = EM_FALSE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl = emscripten_webgl_create_context(kCanvas, &attrs);
    if (gl <= 0) {
        std::fprintf(stderr, "velvarine: this browser gives the page no WebGL\n");
        page_cannot_draw();
        return 1;
    }
    emscripten_webgl_make_context_current(gl);

    Page& p = page();
    p.app = &app;
    if (page_holds_from_start()) p.holdAt = FixedStepClock::kStep;
    p.measure = page_measures() != 0;
    auto& d = eng::director();
    d.setDesignResolutionSize(768, 1024);
    d.setAnimationInterval(float(FixedStepClock::kStep));
    d.setOpenGLView(std::make_unique<CanvasView>());
    eng::setGLViewFactory([](const std::string&) { return std::make_unique<CanvasView>(); });
    d.setDrawingEnabled(true);
    // The canvas keeps showing the last frame drawn: one that would look the same is not drawn
    // again (the game still steps). The benchmark's frames are all drawn, to time them.
    d.setDrawingOnlyChanges(!p.measure);
    eng::assets::setArrivals({[](const std::string& file) { return page_file_coming(file.c_str()) != 0; },
                              [] { return page_screens_wait() != 0; }});
    eng::Audio::getInstance().setBackend(eng::makeWebAudioBackend());
    layout();

    if (!openLog(o.log)) return 2;
    installLogHooks();
    applyCommonOptions(o);
    if (!app.applicationDidFinishLaunching()) {
        std::fprintf(stderr, "the game did not start\n");
        return 1;
    }

    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_FALSE, onMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKey);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onResize);
    void* handle = reinterpret_cast<void*>(intptr_t(gl));
    emscripten_set_webglcontextlost_callback(kCanvas, handle, EM_FALSE, onContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, handle, EM_FALSE, onContextRestored);
    watch_back_gesture();

    emscripten_request_animation_frame_loop(frame, nullptr);
    return 0;  // the page keeps the game running after main returns
}

}  // namespace platform

// For the page's tests: the game's own time, and holding it still at a given time (a picture of
// the same step as the headless build's), released by a negative time.
extern "C" EMSCRIPTEN_KEEPALIVE double velvarine_time() { return eng::director().getTotalTime(); }
extern "C" EMSCRIPTEN_KEEPALIVE void velvarine_hold_at(double seconds) { platform::page().holdAt = seconds; }

extern "C" EMSCRIPTEN_KEEPALIVE void velvarine_back_key() {
    eng::director().queueKey(true, eng::KeyCode::Back);
    eng::director().queueKey(false, eng::KeyCode::Back);
}
