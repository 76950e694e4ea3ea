#pragma once
// The first scene: an animated title card for 11 seconds (longer while the next screens' files
// are still arriving), then the main screen.
#include "frame/ScreenLayer.h"

#include <engine/sprite.h>

class Loading_Screen : public ScreenLayer {
public:
    static eng::RefPtr<eng::Scene> createScene() { return sceneHolding(create()); }
    static eng::RefPtr<Loading_Screen> create() { return eng::createWith<Loading_Screen>(); }
    bool init() override;
    const char* typeName() const override { return "Loading_Screen"; }

private:
    eng::Sprite* add(const char* picture, eng::Vec2 at);
};
