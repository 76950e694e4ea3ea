#include "screens/Mainscreen.h"

#include "app/Globals.h"
#include "screens/Baby_setting_panel.h"
#include "screens/AlbumView.h"
#include "screens/LevelScreen.h"
#include "screens/PlayTimeWatch.h"

#include <engine/actions.h>
#include <engine/audio.h>
#include <engine/particles.h>

using namespace eng;

bool Mainscreen::init() {
    // From the first main screen on, every screen counts the day's play.
    play_time_watch::start();
    if (!initScreen()) return false;
    backKey = BackKey::ExitDialog;

    auto panel = Baby_setting_panel::create();
    Mainscreen_setting = panel.get();
    panel->setPosition(-640 * sx, 0);
    addChild(panel, 100);
    // The fan opens by itself as the screen is shown.
    panel->panel_clicked(panel->getSettingsItem());

    auto bg = Sprite::create("MainScreen_bg.jpg");
    bg->setScale(sx, sy);
    bg->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    addChild(bg, 0);
    auto sparkles = ParticleSystem::create("Tavorin_bg.plist");
    sparkles->setScale(sx, sy);
    sparkles->setPosition(384 * sx, 512 * sy);
    addChild(sparkles, 0);
    auto title = Sprite::create("Language_title_3.png");
    title->setScale(sx, sy);
    title->setAnchorPoint({0.5f, 0});
    title->setPosition(384 * sx, 890 * sy);
    addChild(title, 0);
    auto character = Sprite::create("MainScreen_char_1.png");
    character->setScale(sx, sy);
    character->setAnchorPoint({0.5f, 0});
    character->setPosition(384 * sx, 0);
    addChild(character, 1);
    auto play = Sprite::create("Play_Button.png");
    play->setPosition(670, 150);
    addChild(play, 100);
    play->runAction(RepeatForever::create(Sequence::create({DelayTime::create(2.0f), ScaleTo::create(1.0f, 0.9f),
                                                            JumpBy::create(1.0f, {0, 0}, 20, 2),
                                                            RotateBy::create(1.0f, 720), ScaleTo::create(1.0f, 1.0f)})));
    playButton = play.get();
    auto albumPicture = Sprite::create("Album-Button.png");
    albumPicture->setScale(s());
    albumPicture->setPosition(670 * sx, 330 * sy);
    addChild(albumPicture, 100);
    albumButton = albumPicture.get();

    wireTouchAndKeys();
    startBannerScaling();
    return true;
}

bool Mainscreen::onTouchBegan(Touch* touch, Event*) {
    Vec2 at = correctedLocation(touch);
    if (playButton->getBoundingBox().containsPoint(at)) {
        Audio::getInstance().playEffect("tap_sound.mp3");
        Director::getInstance().replaceSceneWithFade(LevelScreen::createScene(), 0.3f);
    } else if (albumButton->getBoundingBox().containsPoint(at)) {
        Audio::getInstance().playEffect("tap_sound.mp3");
        album_view::show(album_view::Mode::Child);
    }
    return true;
}
