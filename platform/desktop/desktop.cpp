// The desktop platform: an SDL2 window in portrait with a GL ES 2 context, the design grid
// stretched over it, mouse and touchscreen as the one finger, Esc and Backspace as back.
#include "common/back_key.h"
#include "common/fixed_step.h"
#include "common/runner_internal.h"

#include <engine/application.h>
#include <engine/audio.h>
#include <engine/director.h>
#include <platform/run.h>

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {
const char* kNoDisplay =
    "velvarine: there is no display to open a window on; run it headless instead: ./play --headless --shot out.png\n";

class WindowView : public eng::GLView {
public:
    explicit WindowView(SDL_Window* w) : window_(w) {}
    int pixelWidth() const override { return size().first; }
    int pixelHeight() const override { return size().second; }
    void bindDrawTarget() override {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        auto [w, h] = size();
        glViewport(0, 0, w, h);
    }
    void swapBuffers() override { SDL_GL_SwapWindow(window_); }

private:
    std::pair<int, int> size() const {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        return {w, h};
    }
    SDL_Window* window_;
};

// Portrait 3:4, 90% of the usable screen height (or width, on a narrow screen).
void defaultWindowSize(int& w, int& h) {
    SDL_Rect r{};
    w = 576;
    h = 768;
    if (SDL_GetDisplayUsableBounds(0, &r) != 0 || r.w <= 0 || r.h <= 0) return;
    h = int(r.h * 0.9);
    w = h * 3 / 4;
    if (w > int(r.w * 0.9)) {
        w = int(r.w * 0.9);
        h = w * 4 / 3;
    }
}

class Desktop {
public:
    Desktop(eng::Application& app, SDL_Window* window) : app_(app), window_(window) {}

    void run() {
        auto& d = eng::director();
        const double freq = double(SDL_GetPerformanceFrequency());
        FixedStepClock clock;
        Uint64 last = SDL_GetPerformanceCounter();
        while (!quit_) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) handle(e);
            if (quit_) break;
            if (!d.isAnimating()) {
                // Stopped (in the background): wait for the window to come back, without spinning.
                SDL_WaitEventTimeout(nullptr, 100);
                last = SDL_GetPerformanceCounter();
                clock.reset();
                continue;
            }
            Uint64 now = SDL_GetPerformanceCounter();
            runDueSteps(clock, double(now - last) / freq);
            last = now;
            // Vsync may pace the loop; without it (or on a fast screen) sleep until the next step
            // is due. The clock measures real time, so a sleep that overshoots costs nothing.
            double spent = double(SDL_GetPerformanceCounter() - now) / freq;
            double rest = clock.untilNextStep() - spent;
            if (rest > 0.001) SDL_Delay(Uint32(rest * 1000));
        }
    }

private:
    eng::Vec2 toDesign(float wx, float wy) const {
        int w = 1, h = 1;
        SDL_GetWindowSize(window_, &w, &h);
        eng::Size s = eng::director().getWinSize();
        return {wx / float(std::max(w, 1)) * s.width, (1 - wy / float(std::max(h, 1))) * s.height};
    }

    void finger(eng::TouchPhase phase, eng::Vec2 p) {
        if (phase == eng::TouchPhase::Began) {
            if (down_) return;  // one finger only
            down_ = true;
        } else {
            if (!down_) return;
            if (phase != eng::TouchPhase::Moved) down_ = false;
        }
        eng::director().queueTouch(phase, 0, p);
    }

    void background(bool away) {
        if (away == away_) return;
        away_ = away;
        if (away) {
            if (down_) finger(eng::TouchPhase::Cancelled, last_);
            app_.applicationDidEnterBackground();
        } else {
            app_.applicationWillEnterForeground();
        }
    }

    void handle(const SDL_Event& e) {
        using eng::TouchPhase;
        switch (e.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED: background(true); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED: background(false); break;
                    default: break;
                }
                break;
            // The touchscreen comes as finger events; SDL also copies them as mouse events, skipped.
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                    mouse_ = true;
                    finger(TouchPhase::Began, last_ = toDesign(float(e.button.x), float(e.button.y)));
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID && mouse_)
                    finger(TouchPhase::Moved, last_ = toDesign(float(e.motion.x), float(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && mouse_) {
                    mouse_ = false;
                    finger(TouchPhase::Ended, last_ = toDesign(float(e.button.x), float(e.button.y)));
                }
                break;
            case SDL_FINGERDOWN:
                if (!down_) {
                    fingerId_ = e.tfinger.fingerId;
                    finger(TouchPhase::Began, last_ = fingerPoint(e));
                }
                break;
            case SDL_FINGERMOTION:
                if (down_ && !mouse_ && e.tfinger.fingerId == fingerId_) finger(TouchPhase::Moved, last_ = fingerPoint(e));
                break;
            case SDL_FINGERUP:
                if (down_ && !mouse_ && e.tfinger.fingerId == fingerId_) finger(TouchPhase::Ended, last_ = fingerPoint(e));
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (isBack(e.key.keysym.sym) && !e.key.repeat) {
                    const bool down = e.type == SDL_KEYDOWN;
                    if (down ? backKey_.press() : backKey_.release()) eng::director().queueKey(down, eng::KeyCode::Back);
                }
                break;
            default: break;
        }
    }

    eng::Vec2 fingerPoint(const SDL_Event& e) const {
        eng::Size s = eng::director().getWinSize();
        return {e.tfinger.x * s.width, (1 - e.tfinger.y) * s.height};
    }

    static bool isBack(SDL_Keycode k) { return k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK; }

    eng::Application& app_;
    SDL_Window* window_;
    bool quit_ = false, down_ = false, mouse_ = false, away_ = false;
    SDL_FingerID fingerId_ = 0;
    BackKeyPairs backKey_;
    eng::Vec2 last_;
};
}  // namespace

int runDesktop(eng::Application& app, const Options& o) {
    setMemoryPolicy();
#if defined(__linux__)
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) {
        std::fputs(kNoDisplay, stderr);
        return 1;
    }
    // Only X: do not let a Wayland probe complain on the way.
    if (!wayland || !*wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
#endif
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fputs(kNoDisplay, stderr);
        return 1;
    }
    // SDL falls back to drawing into nothing when no display answers: that is no window either.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) {
        SDL_Quit();
        std::fputs(kNoDisplay, stderr);
        return 1;
    }
    app.initGLContextAttrs();
    setGLAttributes();
    int w = 0, h = 0;
    defaultWindowSize(w, h);
    SDL_Window* window = SDL_CreateWindow("Velvarine", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "velvarine: cannot open a GL ES 2 window (%s); run it headless instead: ./play --headless --shot out.png\n",
                     SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(1);

    auto& d = eng::director();
    d.setOpenGLView(std::make_unique<WindowView>(window));
    eng::setGLViewFactory([window](const std::string&) { return std::make_unique<WindowView>(window); });
    d.setDesignResolutionSize(768, 1024);
    d.setAnimationInterval(1.0f / 60);
    d.setDrawingEnabled(true);
    eng::Audio::getInstance().setBackend(eng::makeSdlAudioBackend());
    int status = 0;
    if (!openLog(o.log)) {
        std::fprintf(stderr, "cannot write the log %s\n", o.log.c_str());
        status = 2;
    } else {
        installLogHooks();
        applyCommonOptions(o);
        if (app.applicationDidFinishLaunching()) {
            Desktop(app, window).run();
        } else {
            std::fprintf(stderr, "the game did not start\n");
            status = 1;
        }
    }

    releaseEngine();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}

}  // namespace platform
