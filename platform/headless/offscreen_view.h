#pragma once
// The headless screen: a 768 x 1024 framebuffer object in an offscreen GL context.
#include <engine/director.h>

#include <string>

namespace platform {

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
