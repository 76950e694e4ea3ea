#include "frame/FanPanel.h"

#include "app/Globals.h"
#include "app/GrownUpsSettings.h"
#include "bridge/AdmobHelper.h"

#include <engine/actions.h>
#include <engine/director.h>
#include <engine/audio.h>

using namespace eng;

namespace {
const char* soundPicture() { return is_music_on ? "Sound-On.png" : "Sound-Off.png"; }

// On: the levels the grown-up set (the game's own until then); off: silence.
void applyMusicSwitch() { grown_ups::applyVolumes(is_music_on); }
}  // namespace

bool FanPanel::initFan(const Style& style) {
    if (!Layer::init()) return false;
    // The fan belongs to the screen, not to the child's picture of it.
    setLeftOutOfPictures(true);
    style_ = style;
    Size win = Director::getInstance().getWinSize();
    float sx = win.width / 768.0f, sy = win.height / 1024.0f;
    s = (sx + sy) / 2;
    menuCount_ = 5;

    struct Def {
        Tag tag;
        std::string picture;
        float scale;
        size_t fanIndex;
    };
    // Creation order: the settings item comes last, so it covers the closed fan.
    const Def defs[] = {{Second, style.secondPicture, s, 1}, {Sound, soundPicture(), s, 2},
                        {Share, "Share-Button.png", s, 3},   {More, "More.png", s, 4},
                        {Settings, "Setting-Button.png", s * 1.2f, 0}};
    for (const auto& d : defs) {
        auto item = MenuItemImage::create(d.picture, d.picture, [this](Ref* sender) { panel_clicked(sender); });
        item->setTag(d.tag);
        item->setScale(d.scale);
        auto menu = Menu::create({item.get()});
        menu->setPosition(style.itemsAt.x * sx, style.itemsAt.y * sy);
        addChild(menu, 100);
        items_[d.fanIndex] = item.get();
        menus_[d.fanIndex] = menu.get();
    }
    applyMusicSwitch();
    if (is_music_on) Audio::getInstance().resumeBackgroundMusic();
    return true;
}

MenuItemImage* FanPanel::getItem(Tag tag) const {
    for (auto* item : items_)
        if (item && item->getTag() == tag) return item;
    return nullptr;
}

void FanPanel::panel_desable() {
    for (auto* m : menus_) m->setEnabled(false);
}

void FanPanel::panel_enable(float) {
    for (auto* m : menus_) m->setEnabled(true);
}

void FanPanel::pulse(Node* item, float a, float t1, float b, float t2, float t3) {
    item->runAction(Sequence::create({ScaleTo::create(t1, s * a), ScaleTo::create(t2, s * b), ScaleTo::create(t3, s)}));
}

void FanPanel::panel_clicked(Ref* sender) {
    auto* item = static_cast<MenuItemImage*>(sender);
    if (!item) return;
    // A fan animation cannot be interrupted: every item ignores touches for a second.
    panel_desable();
    scheduleOnce([this](float dt) { panel_enable(dt); }, 1.0f, "panel_enable");
    Audio::getInstance().playEffect("tap_sound.mp3");

    switch (item->getTag()) {
    case Settings: toggleFan(); break;
    case Second: secondClicked(item); break;
    case Sound: toggleSound(item); break;
    case Share:
        if (style_.shareTapsAgain) Audio::getInstance().playEffect("tap_sound.mp3");
        item->runAction(Sequence::create({ScaleTo::create(0.2f, s * 0.5f), ScaleTo::create(0.2f, s)}));
        AdmobHelper::shareApp();
        break;
    case More:
        pulse(item, 0.5f, 0.3f, style_.moreMiddleScale, 0.3f, 0.2f);
        AdmobHelper::moreGames();
        break;
    default: break;
    }
}

void FanPanel::toggleFan() {
    open_ = !open_;
    float sign = open_ ? 1.0f : -1.0f;
    if (style_.settingsTurns)
        items_[0]->runAction(Sequence::create({DelayTime::create(0), RotateBy::create(0.5f, 180 * sign)}));
    Vec2 unit;
    switch (fanDirection()) {
    case 1: unit = {0, -1}; break;
    case 2: unit = {0, 1}; break;
    case 3: unit = {1, 0}; break;
    case 4: unit = {-1, 0}; break;
    default: break;
    }
    for (int k = 0; k < menuCount_; ++k) {
        float distance = 120.0f * static_cast<float>(k) * sign;
        menus_[static_cast<size_t>(k)]->runAction(Sequence::create(
            {DelayTime::create(0), EaseBackOut::create(MoveBy::create(0.5f + 0.2f * static_cast<float>(k), unit * distance))}));
    }
}

void FanPanel::toggleSound(MenuItemImage* item) {
    if (style_.soundPulses) pulse(item, 0.5f, 0.3f, 1.2f, 0.3f, 0.2f);
    is_music_on = !is_music_on;
    item->setNormalImage(soundPicture());
    item->setSelectedImage(soundPicture());
    applyMusicSwitch();
    if (is_music_on) Audio::getInstance().playEffect("tap_sound.mp3");
}
