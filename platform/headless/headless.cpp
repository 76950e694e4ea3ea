// The headless platform: offscreen GL, virtual time in 1/60 s steps, frames drawn only for
// screenshots (or every frame with --draw-every-frame), and the script mode.
#include "common/runner_internal.h"
#include "headless/offscreen_view.h"
#include "headless/script.h"

#include <engine/application.h>
#include <engine/audio.h>
#include <engine/director.h>
#include <platform/run.h>
#include <platform/runner.h>

#include <GLES2/gl2.h>
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <thread>

#include <pthread.h>

namespace platform {

namespace {
constexpr int kScreenW = 768, kScreenH = 1024;

// SIGTERM or SIGINT asked the run to end: it does so at the end of the frame it is in (a
// frame is short). The signals are taken by a thread of their own (every thread started later
// inherits them blocked), which ends the run itself if no frame comes to do it, as when the
// run waits for a script line.
std::atomic<int> askedToEnd{0};

void listenForEndSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread([signals] {
        int signal = 0;
        if (sigwait(&signals, &signal) != 0) return;
        askedToEnd = signal;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        // Not every stream: the main thread may hold standard input's while it waits on it.
        flushLog();
        std::fflush(stdout);
        std::_Exit(128 + signal);
    }).detach();
}

[[noreturn]] void endAsAsked() {
    std::fflush(nullptr);
    std::_Exit(128 + askedToEnd.load());
}

// Frames as the script runs them, and after each the GL driver is told to get on with what the
// frame queued. Undrawn frames still queue GL work (pictures loading, paint strokes into render
// textures); without a flush the driver keeps it all and the run's memory grows without end.
class HeadlessSession : public ScriptRunner {
public:
    void frames(int n) override {
        for (int i = 0; i < n; ++i) {
            ScriptRunner::frames(1);
            glFlush();
            if (askedToEnd) endAsAsked();
        }
    }
};

int runSession(eng::Application& app, const Options& o) {
    HeadlessSession runner;
    if (!app.applicationDidFinishLaunching()) {
        std::fprintf(stderr, "the game did not start\n");
        return 1;
    }
    runner.frames(1);  // start-up ends with the first frame
    for (auto& step : extensions().startup) {
        std::string err = step ? step(runner) : "";
        if (!err.empty()) {
            std::cerr << err << "\n";
            return 2;
        }
    }
    int status = 0;
    if (o.script == "-") {
        status = runner.run(std::cin);
    } else if (!o.script.empty()) {
        std::ifstream in(o.script);
        if (!in) {
            std::cerr << "cannot read the script " << o.script << "\n";
            return 2;
        }
        status = runner.run(in);
    }
    if (status == 0 && !o.shot.empty() && !writeShot(o.shot)) status = 1;
    for (auto& step : extensions().ending)
        if (step) step(runner);
    return status;
}
}  // namespace

int runHeadless(eng::Application& app, const Options& o) {
    setMemoryPolicy();
    app.initGLContextAttrs();  // the same context the game asks for on the desktop
    listenForEndSignals();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);  // no display is needed, nor used if there is one
    // SDL's own signal handlers would turn an end signal into a quit event, which no one here reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const OffscreenGL& gl = offscreenGL();
    if (!gl.ready()) {
        std::fprintf(stderr, "headless: %s\n", gl.error.c_str());
        return 1;
    }
    auto& d = eng::director();
    auto view = std::make_unique<OffscreenView>(kScreenW, kScreenH);
    if (!view->ok()) {
        std::fprintf(stderr, "headless: the offscreen framebuffer is not usable\n");
        return 1;
    }
    d.setOpenGLView(std::move(view));
    eng::setGLViewFactory([](const std::string&) { return std::make_unique<OffscreenView>(kScreenW, kScreenH); });
    d.setDesignResolutionSize(kScreenW, kScreenH);
    d.setAnimationInterval(1.0f / 60);
    d.setDrawingEnabled(o.drawEveryFrame);  // else frames are drawn only when a screenshot asks
    eng::Audio::getInstance().setBackend(nullptr);  // silent, but every sound is still logged
    if (!openLog(o.log)) {
        std::fprintf(stderr, "cannot write the log %s\n", o.log.c_str());
        return 2;
    }
    installLogHooks();
    applyCommonOptions(o);

    int status = runSession(app, o);

    // Scenes and pictures go while their GL context is still current.
    releaseEngine();
    SDL_GL_MakeCurrent(gl.window, nullptr);
    return status;
}

}  // namespace platform
