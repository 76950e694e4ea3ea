#include "screens/RestingScreen.h"

#include "app/GrownUpsSettings.h"
#include "app/PlayTime.h"
#include "bridge/HostPort.h"
#include "screens/Mainscreen.h"

#include <engine/actions.h>
#include <engine/sprite.h>

#include <ctime>

using namespace eng;

bool RestingScreen::init() {
    if (!initScreen()) return false;
    backKey = BackKey::ExitDialog;
    auto sky = Sprite::create("Resting_bg.jpg");
    sky->setScale(sx, sy);
    sky->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    addChild(sky, 0);
    auto sleeper = Sprite::create("Resting_char.png");
    sleeper->setScale(sx, sy);
    sleeper->setAnchorPoint({0.5f, 0});
    sleeper->setPosition(384 * sx, 0);
    addChild(sleeper, 1);
    // Breathing slowly.
    sleeper->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(2.5f, sx * 1.01f, sy * 1.015f), ScaleTo::create(2.5f, sx, sy)})));
    auto gear = Sprite::create("Setting-Button.png");
    gear->setScale(s() * 0.8f);
    gear->setPosition(60 * sx, 60 * sy);
    gear->setOpacity(150);
    addChild(gear, 2);
    gear_ = gear.get();
    wireTouchAndKeys();
    return true;
}

bool RestingScreen::onTouchBegan(Touch* touch, Event*) {
    downOnGear_ = gear_->getBoundingBox().containsPoint(correctedLocation(touch));
    return true;
}

void RestingScreen::onTouchEnded(Touch* touch, Event*) {
    if (!downOnGear_ || !gear_->getBoundingBox().containsPoint(correctedLocation(touch))) return;
    downOnGear_ = false;
    const std::string sentence =
        "To let play go on for another " + std::to_string(grown_ups::playMinutes()) + " minutes today,";
    forGrownUps("morePlayTime", sentence, [] {
        play_time::anotherPeriod(play_time::localDay(std::time(nullptr)));
        Director::getInstance().replaceSceneWithFade(Mainscreen::createScene(), 0.3f);
    });
}
