#pragma once
// Drawing without a screen, for the headless runner, the tests and the benchmarks: the offscreen
// GL context, and a framebuffer object as the director's screen.
#include <engine/director.h>

#include <string>

struct SDL_Window;

namespace platform {

// The process's GL ES 2 context (with the application's attributes), in a hidden window of SDL's
// offscreen video driver unless SDL_VIDEODRIVER names another. Opened by the first call, made
// current on this thread by every call, and kept until the process ends: closing it would unload
// the GL driver, stranding the driver's own allocations, which sanitizer runs report as ours.
struct OffscreenGL {
    SDL_Window* window = nullptr;
    void* context = nullptr;  // an SDL_GLContext; null when there is no GL, and `error` says why
    std::string error;
    bool ready() const { return context != nullptr; }
};
const OffscreenGL& offscreenGL();

// A framebuffer object of w x h pixels, drawn into as the screen.

class OffscreenView : public eng::GLView {
public:
    OffscreenView(int w, int h);
    ~OffscreenView() override;
    bool ok() const { return fbo_ != 0; }
    int pixelWidth() const override { return w_; }
    int pixelHeight() const override { return h_; }
    void bindDrawTarget() override;

private:
    int w_, h_;
    unsigned fbo_ = 0, colour_ = 0;
};

// Draws the current state and writes it as a PNG. False (with a message) if it cannot.
bool writeShot(const std::string& path);

}  // namespace platform
