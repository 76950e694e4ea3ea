#include "frame/ScreenLayer.h"

#include "app/Globals.h"
#include "bridge/AdmobHelper.h"

#include <engine/actions.h>

using namespace eng;

namespace {
std::function<void(ScreenLayer&)>& onEveryScreen() {
    static std::function<void(ScreenLayer&)> add;
    return add;
}
}  // namespace

bool ScreenLayer::initScreen() {
    if (!Layer::init()) return false;
    setAnchorPoint({0.5f, 1.0f});
    visibleSize = Director::getInstance().getWinSize();
    sx = visibleSize.width / 768.0f;
    sy = visibleSize.height / 1024.0f;
    if (onEveryScreen()) onEveryScreen()(*this);
    return true;
}

void ScreenLayer::setOnEveryScreen(std::function<void(ScreenLayer&)> add) { onEveryScreen() = std::move(add); }

void ScreenLayer::wireTouchAndKeys() {
    auto& dispatcher = Director::getInstance().getEventDispatcher();
    auto touch = EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    touch->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    touch->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    // A cancel during play (the system took the finger) ends the touch as a lift does; one
    // because the screen is going leaves the touch behind without its end's comments.
    touch->onTouchCancelled = [this](Touch* t, Event* e) {
        if (e->isSceneGoing()) onTouchLeftBehind(t, e);
        else onTouchEnded(t, e);
    };
    dispatcher.addEventListenerWithSceneGraphPriority(touch, this);
    touchListener = touch.get();
    auto keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode k, Event* e) { onKeyReleased(k, e); };
    dispatcher.addEventListenerWithSceneGraphPriority(keys, this);
}

void ScreenLayer::onKeyReleased(KeyCode code, Event*) {
    if (code != KeyCode::Back) return;
    if (backKey == BackKey::ExitDialog) {
        AdmobHelper::exitDialog();
        return;
    }
    AdmobHelper::keybackNativeAdDialog();
    // Scheduling the same name again restarts it: a second press changes nothing more.
    if (backKey == BackKey::ToParentFade) schedule([this](float dt) { keyBackClicked1(dt); }, "keyBackClicked1");
    else schedule([this](float dt) { keyBackClicked(dt); }, "keyBackClicked");
}

void ScreenLayer::keyBackClicked1(float) { leaveIfHostSaidSo(true); }
void ScreenLayer::keyBackClicked(float) { leaveIfHostSaidSo(false); }

void ScreenLayer::leaveIfHostSaidSo(bool fade) {
    if (!Is_keyBackClicked || !parentScene) return;
    Is_keyBackClicked = false;
    // On its way out the screen stops asking: the old scene still ticks through the fade, and a
    // second answer from the host would build the parent screen twice.
    unschedule(fade ? "keyBackClicked1" : "keyBackClicked");
    auto next = parentScene();
    if (fade) Director::getInstance().replaceSceneWithFade(next, 0.3f);
    else Director::getInstance().replaceScene(next);
}

void ScreenLayer::startBannerScaling(float delay) {
    scheduleOnce([this](float dt) { delay_5_second(dt); }, delay, "delay_5_second");
}

void ScreenLayer::delay_5_second(float) {
    schedule([this](float dt) { getscale_method(dt); }, "getscale_method");
}

void ScreenLayer::getscale_method(float) {
    if (scale_view == 1.0f) {
        AdmobHelper::getScale_View();
        return;
    }
    unschedule("getscale_method");
    schedule([this](float dt) { view_scale(dt); }, "view_scale");
}

void ScreenLayer::view_scale(float) {
    if (getScaleY() != 1.0f) return;
    runAction(ScaleTo::create(squeezeSeconds, sx, sy * scale_view));
    unschedule("view_scale");
}

void ScreenLayer::pauseInput(float seconds) {
    // A screen fading out takes no input any more, and its pause's end would go with it: paused
    // now, the next screen would never take a touch again.
    const Node* root = this;
    while (root->getParent()) root = root->getParent();
    if (root != Director::getInstance().getCurrentScene()) return;
    Director::getInstance().getEventDispatcher().setEnabled(false);
    // Leaving the scene switches input back on by itself, so a cut-short pause cannot freeze the next one.
    scheduleOnce([this](float dt) { set_touch_enable(dt); }, seconds, "set_touch_enable");
}

void ScreenLayer::set_touch_enable(float) { Director::getInstance().getEventDispatcher().setEnabled(true); }
