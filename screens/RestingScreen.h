#pragma once
// The calm screen once the day's play time is over: the character asleep under a night sky,
// soft and still. A child's taps do nothing; the small settings button asks the grown-up gate,
// and only a pass lets play go on, for another full period. Back asks the host's exit dialog.
#include "frame/ScreenLayer.h"

#include <engine/sprite.h>

class RestingScreen : public ScreenLayer {
public:
    static eng::RefPtr<eng::Scene> createScene() { return sceneHolding(create()); }
    static eng::RefPtr<RestingScreen> create() { return eng::createWith<RestingScreen>(); }
    bool init() override;
    const char* typeName() const override { return "RestingScreen"; }

protected:
    bool onTouchBegan(eng::Touch* touch, eng::Event*) override;
    void onTouchEnded(eng::Touch* touch, eng::Event*) override;

private:
    eng::Sprite* gear_ = nullptr;
    bool downOnGear_ = false;
};
