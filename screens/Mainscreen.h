#pragma once
// The title screen: the character, a pulsing play button to the levels, the settings fan.
#include "frame/ScreenLayer.h"

#include <engine/sprite.h>

class Mainscreen : public ScreenLayer {
public:
    static eng::RefPtr<eng::Scene> createScene() { return sceneHolding(create()); }
    static eng::RefPtr<Mainscreen> create() { return eng::createWith<Mainscreen>(); }
    bool init() override;
    const char* typeName() const override { return "Mainscreen"; }

protected:
    bool onTouchBegan(eng::Touch* touch, eng::Event*) override;

private:
    eng::Sprite* playButton = nullptr;
    eng::Sprite* albumButton = nullptr;  // the child's album, no gate
};
