#pragma once
// One screen of what the engine can do: a misty mirror the finger wipes clean (an erasing render
// texture) over hidden stars and hearts, dancing sprites (actions), a sparkle fountain
// (particles), a menu of two buttons (sparkles; mist again), and a burst of sparkles wherever
// else the finger lands. Back starts it afresh.
#include <engine/render_texture.h>
#include <engine/scene.h>
#include <engine/sprite.h>

namespace demo {

class DemoLayer : public eng::Layer {
public:
    static eng::RefPtr<eng::Scene> scene();
    static eng::RefPtr<DemoLayer> create() { return eng::createWith<DemoLayer>(); }
    bool init() override;
    const char* typeName() const override { return "DemoLayer"; }

private:
    void addBackdrop();
    void addMirror();
    void addDancers();
    void addFountain();
    void addButtons();
    void listen();
    // Wipes the mist along a stroke, a brush dab every few units so fast strokes leave no gaps.
    void wipe(eng::Vec2 from, eng::Vec2 to);
    void burst(eng::Vec2 at);

    eng::RenderTexture* mist_ = nullptr;
    eng::RefPtr<eng::Sprite> brush_;
    bool wiping_ = false;
};

}  // namespace demo
