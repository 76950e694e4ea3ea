#pragma once
// What every screen of the game shares: the design grid, banner scaling, touch correction,
// touch and key wiring, and the back key routed through the host's dialog.
#include <engine/director.h>
#include <engine/events.h>
#include <engine/scene.h>

#include <functional>

// Which screen the back key leads to, and how.
enum class BackKey {
    ExitDialog,       // loading and main screen: the host's exit dialog
    ToParentFade,     // `keyBackClicked1`: after the host's dialog, to the parent with a 0.3 s fade
    ToParentAtOnce,   // `keyBackClicked`: the same without a transition
};

// The scene factory every screen shares: a scene holding one layer of the screen.
inline eng::RefPtr<eng::Scene> sceneHolding(eng::Node* layer) {
    auto scene = eng::Scene::create();
    scene->addChild(layer);
    return scene;
}

class ScreenLayer : public eng::Layer {
public:
    using SceneFactory = std::function<eng::RefPtr<eng::Scene>()>;

    // Banner scaling: the host's factor squeezes the layer towards its top edge, once.
    void delay_5_second(float dt);
    void getscale_method(float dt);
    void view_scale(float dt);
    // Back-key polling: leaves once the host's dialog has said so.
    void keyBackClicked1(float dt);
    void keyBackClicked(float dt);

    // Input pause of the sliding-panel activities: all touches and keys off, back on after a while.
    void pauseInput(float seconds);
    void set_touch_enable(float dt);

    // Something every screen made from now on gets (the play-time watch), added as it is made.
    static void setOnEveryScreen(std::function<void(ScreenLayer&)> add);

    float getSx() const { return sx; }
    float getSy() const { return sy; }

protected:
    // Anchor (0.5, 1.0) for the squeeze; window size, sx and sy.
    bool initScreen();
    // The design grid: sx, sy and the button scale s.
    float sx = 1, sy = 1;
    eng::Size visibleSize;
    float s() const { return (sx + sy) / 2; }

    // The point under the finger in this layer's own space, where its sprites and tools are
    // placed: the exact inverse of the banner squeeze, for touches began, moved and ended alike.
    eng::Vec2 correctedLocation(eng::Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }
    eng::Vec2 correctedPreviousLocation(eng::Touch* touch) const { return convertToNodeSpace(touch->getPreviousLocation()); }
    // One-by-one touch listener and key handling calling the handlers below.
    void wireTouchAndKeys();
    virtual bool onTouchBegan(eng::Touch*, eng::Event*) { return true; }
    virtual void onTouchMoved(eng::Touch*, eng::Event*) {}
    virtual void onTouchEnded(eng::Touch*, eng::Event*) {}
    // A touch still down when this screen goes: the next screen never gets it. Nothing by default.
    virtual void onTouchLeftBehind(eng::Touch*, eng::Event*) {}
    virtual void onKeyReleased(eng::KeyCode code, eng::Event*);
    // The screen's own touch listener, once wired (a touch can be handed over to it).
    eng::EventListenerTouchOneByOne* touchListener = nullptr;

    // Starts banner scaling after the delay (0: on the first frame).
    void startBannerScaling(float delay = 0);
    float squeezeSeconds = 0;  // the loading screen animates its squeeze

    BackKey backKey = BackKey::ToParentFade;
    SceneFactory parentScene;  // where the back key leads

private:
    void leaveIfHostSaidSo(bool fade);
};
