#include "screens/LevelScreen.h"

#include "app/Globals.h"
#include "bridge/AdmobHelper.h"
#include "frame/ActivityBack.h"
#include "frame/ScrollHint.h"
#include "screens/Mainscreen.h"

#include <engine/actions.h>
#include <engine/audio.h>
#include <engine/particles.h>
#include <engine/random.h>
#include <engine/sprite.h>

#include <cstdio>

using namespace eng;

// Every activity leads back to the level screen.
RefPtr<Scene> frame::activityBackScene() { return LevelScreen::createScene(); }

bool LevelScreen::init() {
    if (!initScreen()) return false;
    backKey = BackKey::ToParentFade;
    parentScene = [] { return Mainscreen::createScene(); };

    // Three visits in four offer the host a full-screen advertisement.
    if (Random::getInstance().next32() & 3u) AdmobHelper::showAdFullScreen();

    auto sparkles = ParticleSystem::create("Tavorin_bg.plist");
    sparkles->setScale(sx, sy);
    sparkles->setPosition(384 * sx, 512 * sy);
    addChild(sparkles, 10);

    auto scroll = ui::ScrollView::create();
    scroll->setDirection(ui::ScrollView::Direction::VERTICAL);
    scroll->setBounceEnabled(false);
    scroll->setPosition(0, 0);
    addChild(scroll);
    scrollView = scroll.get();

    auto bg = Sprite::create("LevelScreen_bg.jpg");
    bg->setScale(1.2f);
    Size picture = bg->getContentSize();
    Size scaled{picture.width * 1.2f, picture.height * 1.2f};
    bg->setPosition(scaled.width / 2, scaled.height / 2);
    scroll->getInnerContainer()->addChild(bg);
    scroll->setInnerContainerSize(scaled);
    scroll->setContentSize(picture);

    auto bg2 = Sprite::create("LevelScreen_bg.jpg");
    bg2->setScale(sx, sy);
    bg2->setPosition(visibleSize.width / 2, picture.height / 2);
    scroll->getInnerContainer()->addChild(bg2);

    static constexpr Vec2 kPlaces[12] = {{150, 1250}, {384, 1250}, {620, 1250}, {150, 900}, {384, 900}, {620, 900},
                                         {150, 550},  {384, 550},  {620, 550},  {150, 200}, {384, 200}, {620, 200}};
    for (int n = 1; n <= 12; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, "LevelScreen_Level_%d.png", n);
        auto button = ui::Button::create(name, name);
        button->setTag(n);
        button->setScale(s() * 0.8f);
        button->addTouchEventListener([this](Ref* b, ui::Button::TouchEventType t) { SideItemUse(b, t); });
        scroll->getInnerContainer()->addChild(button, 200);
        levelButtons[static_cast<size_t>(n - 1)] = button.get();
    }
    for (size_t i = 0; i < 12; ++i) levelButtons[i]->setPosition(kPlaces[i].x * sx, kPlaces[i].y * sy);
    scroll->jumpToTop();
    // Nine of the twelve show at first: on the first visit of a run the list peeks at the next row.
    if (!LevelScreen_scroll_hinted) {
        LevelScreen_scroll_hinted = true;
        frame::hintScrolls(scroll.get());
    }

    auto home = MenuItemImage::create("Home_Button.png", "Home_Button.png", [this](Ref* s) { Home_clicked(s); });
    home->setScale(s());
    home->runAction(RepeatForever::create(Sequence::create({ScaleTo::create(0.5f, 0.9f), ScaleTo::create(0.5f, 1.0f)})));
    homeItem = home.get();
    auto menu = Menu::create({home.get()});
    menu->setPosition(60 * sx, 700 * sy);
    addChild(menu, 100);

    wireTouchAndKeys();
    startBannerScaling();
    return true;
}

void LevelScreen::SideItemUse(Ref* sender, ui::Button::TouchEventType type) {
    if (type != ui::Button::TouchEventType::ENDED) return;
    auto* button = static_cast<ui::Button*>(sender);
    Level_no = button->getTag();
    Audio::getInstance().playEffect("tap_sound.mp3");
    button->runAction(Sequence::create({ScaleTo::create(0.3f, s() * 0.8f), ScaleTo::create(0.3f, s())}));
    if (auto scene = sceneForLevel(Level_no)) Director::getInstance().replaceSceneWithFade(scene, 0.3f);
}

void LevelScreen::Home_clicked(Ref*) {
    Audio::getInstance().playEffect("tap_sound.mp3");
    Director::getInstance().replaceSceneWithFade(Mainscreen::createScene(), 0.3f);
}
