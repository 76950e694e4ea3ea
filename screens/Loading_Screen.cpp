#include "screens/Loading_Screen.h"

#include "screens/Mainscreen.h"

#include <engine/actions.h>
#include <engine/assets.h>
#include <engine/particles.h>
#include <engine/sprite.h>

using namespace eng;

Sprite* Loading_Screen::add(const char* picture, Vec2 at) {
    auto sprite = Sprite::create(picture);
    sprite->setScale(sx, sy);
    sprite->setPosition(at.x * sx, at.y * sy);
    addChild(sprite);
    return sprite.get();
}

bool Loading_Screen::init() {
    if (!initScreen()) return false;
    backKey = BackKey::ExitDialog;
    squeezeSeconds = 0.5f;

    add("Loading_Background.jpg", {384, 512});
    auto sparkles = ParticleSystem::create("Tavorin_bg.plist");
    sparkles->setScale(sx, sy);
    sparkles->setPosition(384 * sx, 512 * sy);
    addChild(sparkles);

    add("Splash_Feet_Spa_MainTool.png", {150, 170})
        ->runAction(RepeatForever::create(Sequence::create({RotateTo::create(0.5f, -5), RotateTo::create(0.5f, 5)})));
    add("Splash_MakeupView_DownTool.png", {650, 170})
        ->runAction(RepeatForever::create(Sequence::create({ScaleTo::create(1.0f, 0.8f), ScaleTo::create(1.0f, 1.0f)})));
    add("Splash_MakeupView_DownTool_Btn_6.png", {384, 820})
        ->runAction(RepeatForever::create(Sequence::create({DelayTime::create(2.0f), ScaleTo::create(1.0f, 0.9f),
                                                            JumpBy::create(1.0f, {0, 0}, 20, 2),
                                                            RotateBy::create(1.0f, 720), ScaleTo::create(1.0f, 1.0f)})));
    Sprite* title = add("Loding_Salon_Title.png", {384, 1500});
    title->runAction(Sequence::create({DelayTime::create(2.0f), MoveTo::create(2.0f, {384 * sx, 800 * sy})}));
    title->runAction(RepeatForever::create(Sequence::create({RotateTo::create(1.0f, 5), RotateTo::create(1.0f, -5)})));
    Sprite* loading = add("Loading-1.png", {384, 480});
    loading->setScale(0);
    loading->runAction(Sequence::create({DelayTime::create(3.0f), ScaleTo::create(3.0f, 1.0f)}));
    loading->runAction(RepeatForever::create(
        Animate::create({"Loading-1.png", "Loading-2.png", "Loading-3.png", "Loading-4.png"}, 0.5f)));

    startBannerScaling(5.0f);
    // The next screens' pictures may still be on their way (a browser streams them in behind
    // this screen): it plays on until they are in, never leading to a screen with holes.
    auto toMain = [](float) { Director::getInstance().replaceScene(Mainscreen::createScene()); };
    scheduleOnce([this, toMain](float) {
        if (!assets::screensMustWait()) return toMain(0);
        schedule([this, toMain](float) {
            if (assets::screensMustWait()) return;
            unschedule("to_main_when_in");
            toMain(0);
        }, 0.1f, "to_main_when_in");
    }, 11.0f, "to_main");
    wireTouchAndKeys();
    return true;
}
