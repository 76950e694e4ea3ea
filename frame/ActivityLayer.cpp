#include "frame/ActivityLayer.h"

#include "app/Globals.h"
#include "bridge/AdmobHelper.h"
#include "bridge/Album.h"
#include "bridge/LookPicture.h"
#include "frame/ActivityBack.h"
#include "frame/Celebration.h"
#include "frame/ColorPacking.h"
#include "frame/Invite.h"
#include "frame/Praise.h"
#include "frame/Setting_Playarea.h"

#include <engine/actions.h>
#include <engine/audio.h>
#include <engine/particles.h>
#include <engine/random.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

using namespace eng;

bool ActivityLayer::initActivity(int openMode, Setting_Playarea*& panelGlobal, int panelZ, Vec2 panelAt) {
    if (!initScreen()) return false;
    backKey = BackKey::ToParentFade;
    parentScene = frame::activityBackScene;
    if (openMode > 0) setting_panel_open_mode = openMode;
    auto panel = Setting_Playarea::create();
    panelGlobal = settingPanel = panel.get();
    panel->setPosition(panelAt);
    addChild(panel, panelZ);
    return true;
}

void ActivityLayer::addBackground(const std::string& picture) {
    auto bg = Sprite::create(picture);
    bg->setScale(sx, sy);
    bg->setPosition(384 * sx, 512 * sy);
    addChild(bg, 0);
    auto sparkles = ParticleSystem::create("Tavorin_bg.plist");
    sparkles->setScale(sx, sy);
    sparkles->setPosition(384 * sx, 512 * sy);
    addChild(sparkles, 0);
}

LayerColor* ActivityLayer::addCharacterContainer(int z) {
    auto box = LayerColor::create(packColor(123, 23, 22, 2), 768 * sx, 1024 * sy);
    box->setPosition(0, 0);
    addChild(box, z);
    return box.get();
}

Sprite* ActivityLayer::placeSprite(Node* parent, const std::string& picture, Vec2 at, int z) {
    auto sprite = Sprite::create(picture);
    sprite->setScale(sx, sy);
    sprite->setPosition(at.x * sx, at.y * sy);
    parent->addChild(sprite, z);
    return sprite.get();
}

void ActivityLayer::buildToolPanel(const ToolPanelSpec& spec) {
    if (spec.panelPicture) {
        auto panel = Sprite::create("Makeup_Main_Panel.png");
        panel->setScale(sx, sy);
        panel->setPosition(384 * sx, 125 * sy);
        addChild(panel, 10);
        toolPanelPicture = panel.get();
    }
    auto list = ui::ListView::create();
    list->setDirection(ui::ListView::Direction::HORIZONTAL);
    list->setBounceEnabled(true);
    list->setScrollBarEnabled(false);
    list->setTouchEnabled(true);
    list->setContentSize({768 * sx, spec.listHeight});
    list->setPosition(0, 512 * sy - spec.listDrop);
    list->setItemsMargin(spec.margin);
    addChild(list, 10);
    toolList = list.get();
    stripGuide.attach(list.get(), s());
    for (int n = 1; n <= spec.buttons; ++n) {
        char name[128];
        std::snprintf(name, sizeof name, spec.buttonFormat.c_str(), n);
        auto button = ui::Button::create(name, name);
        button->setTag(n);
        button->addTouchEventListener([this](Ref* sender, ui::Button::TouchEventType type) { Main_Button_clicked(sender, type); });
        button->setDragOutListener([this](ui::Button* b, Touch* t) { toolDraggedOut(b, t); });
        list->pushBackCustomItem(button);
        toolButtons.push_back(button.get());
    }
}

void ActivityLayer::finishCreation(Vec2 more, Vec2 rate) {
    MainTool_Button_Desable();
    enableToolButton(1);
    wireTouchAndKeys();
    startBannerScaling();
    addCornerButtons(more, rate);
    // Between steps (0, 100) no tool is in hand, and nothing twinkles.
    twinkle.watch(this, [this] {
        return currentTool >= 1 && currentTool < 100 ? hiddenPlacesLeft(currentTool) : std::vector<const Node*>{};
    }, 150);
}

std::vector<const Node*> ActivityLayer::spotsTagged(const std::vector<Sprite*>& spots, int tag) {
    std::vector<const Node*> out;
    for (const Sprite* spot : spots)
        if (spot->getTag() == tag) out.push_back(spot);
    return out;
}

void ActivityLayer::MainTool_Button_Desable() {
    stripGuide.withdrawAll();
    for (auto* b : toolButtons) {
        b->setEnabled(false);
        b->setOpacity(150);
    }
}

void ActivityLayer::enableToolButton(int n) {
    if (n < 1 || n > static_cast<int>(toolButtons.size())) return;
    toolButtons[static_cast<size_t>(n - 1)]->setEnabled(true);
    toolButtons[static_cast<size_t>(n - 1)]->setOpacity(255);
    guideTo(n);
}

void ActivityLayer::guideTo(int n) {
    if (n >= 1 && n <= static_cast<int>(toolButtons.size())) stripGuide.offer(toolButtons[static_cast<size_t>(n - 1)]);
}

void ActivityLayer::Main_Button_clicked(Ref* sender, ui::Button::TouchEventType type) {
    if (type != ui::Button::TouchEventType::ENDED) return;
    auto* button = static_cast<ui::Button*>(sender);
    Audio::getInstance().playEffect("tap_sound.mp3");
    currentTool = button->getTag();
    stripGuide.withdrawAll();
    button->runAction(Sequence::create({ScaleTo::create(0.3f, s() * 0.8f), ScaleTo::create(0.3f, s())}));
    onToolPicked(currentTool);
}

void ActivityLayer::toolDraggedOut(ui::Button* button, Touch* touch) {
    if (!touchListener) return;
    // The same pick as a tap, then the finger carries the tool: the screen's own touch handling
    // takes the touch over and moves the tool to the finger at once.
    Main_Button_clicked(button, ui::Button::TouchEventType::ENDED);
    Director::getInstance().getEventDispatcher().handOverTouch(touch, touchListener);
    Event moved(Event::Kind::Touch);
    onTouchMoved(touch, &moved);
}

Sprite* ActivityLayer::addInHandTool(Node* parent, int tag, const std::string& picture, Vec2 park, Vec2 start, int z,
                                     Vec2 anchor) {
    Sprite* tool = placeSprite(parent, picture, park, z);
    tool->setAnchorPoint(anchor);
    registerTool(tag, tool, {start.x * sx, start.y * sy}, park.x * sx);
    return tool;
}

void ActivityLayer::registerTool(int tag, Node* sprite, Vec2 start, float parkX) {
    tools_[tag] = {sprite, start, parkX};
}

Node* ActivityLayer::toolSprite(int tag) const {
    auto it = tools_.find(tag);
    return it == tools_.end() ? nullptr : it->second.sprite;
}

namespace {
constexpr int kFlyInAction = 0x7001;
}  // namespace

void ActivityLayer::onToolPicked(int tag) {
    auto it = tools_.find(tag);
    if (it == tools_.end()) return;
    Node* tool = it->second.sprite;
    tool->stopActionByTag(kFlyInAction);
    auto flyIn = EaseBackInOut::create(MoveTo::create(0.5f, it->second.start));
    flyIn->setTag(kFlyInAction);
    tool->runAction(flyIn);
}

void ActivityLayer::holdTool(int tag, Vec2 at) {
    Node* tool = toolSprite(tag);
    if (!tool) return;
    tool->stopActionByTag(kFlyInAction);
    tool->setPosition(at);
}

void ActivityLayer::parkTool(int tag) {
    auto it = tools_.find(tag);
    if (it == tools_.end()) return;
    Node* tool = it->second.sprite;
    Vec2 park{it->second.parkX, tool->getPositionY()};
    tool->runAction(Sequence::create({DelayTime::create(0.3f), EaseBackInOut::create(MoveTo::create(0.5f, park))}));
}

void ActivityLayer::finishStep(int tag, int next, float particleDelay, float completeDelay) {
    stopToolSound();
    currentTool = 100;
    parkTool(tag);
    celebrationPos = {384, 512};
    celebrateAfter(particleDelay);
    MainTool_Button_Desable();
    if (next > 0) enableToolButton(next);
    if (completeDelay >= 0) scheduleOnce([this](float dt) { ComleteView(dt); }, completeDelay, "ComleteView");
}

int ActivityLayer::countTagged(const std::vector<Sprite*>& pieces, int tag) {
    return static_cast<int>(std::count_if(pieces.begin(), pieces.end(), [tag](const Sprite* p) { return p->getTag() == tag; }));
}

int ActivityLayer::turnSpots(const std::vector<Sprite*>& spots, const Node* marker, int from, int to, Fade fade,
                             float seconds, const std::string& loopSound) {
    int turned = 0;
    forEachSpotHit(spots, marker, from, [&](size_t, Sprite* spot) {
        startToolSound(loopSound);
        ++turned;
        spot->setTag(to);
        spot->runAction(fade == Fade::In ? FadeIn::create(seconds) : FadeOut::create(seconds));
    });
    return turned;
}

void ActivityLayer::startToolSound(const std::string& file) {
    if (Is_Effect_Sound_Playing) return;
    Is_Effect_Sound_Playing = true;
    Effect_sound = static_cast<int>(Audio::getInstance().playEffect(file, true));
}

void ActivityLayer::stopToolSound() {
    Is_Effect_Sound_Playing = false;
    Audio::getInstance().stopEffect(static_cast<unsigned>(Effect_sound));
}

void ActivityLayer::onTouchLeftBehind(Touch*, Event*) {
    if (Is_Effect_Sound_Playing) stopToolSound();
}

void ActivityLayer::onExit() {
    if (Is_Effect_Sound_Playing) stopToolSound();
    ScreenLayer::onExit();
}

void ActivityLayer::celebrateAfter(float delay) {
    const Vec2 at = celebrationPos;
    scheduleOnce(
        [this, at](float dt) {
            celebrationPos = at;
            Particle(dt);
        },
        delay, "Particle" + std::to_string(++celebrationsScheduled_));
}

void ActivityLayer::Particle(float) {
    Random& random = Random::getInstance();
    auto effect = ParticleSystem::create(celebration::effectFor(random.next32()));
    effect->setPosition(celebrationPos.x * sx, celebrationPos.y * sy);
    effect->setScale(sx, sy);
    addChild(effect, 100);
    praise::say(celebration::praiseFor(random.next32()));
}

void ActivityLayer::addCornerButtons(Vec2 more, Vec2 rate) {
    auto moreItem = MenuItemImage::create("More.png", "More.png", [this](Ref* s) { MoreGame_clicked(s); });
    moreItem->setScale(s());
    moreItem->setPosition(more.x * sx, more.y * sy);
    auto moreMenu = Menu::create({moreItem.get()});
    moreMenu->setLeftOutOfPictures(true);  // the buttons are no part of the look
    addChild(moreMenu.get(), 100);
    auto rateItem = MenuItemImage::create("Rate-Us.png", "Rate-Us.png", [this](Ref* s) { RateUs_clicked(s); });
    rateItem->setScale(s());
    rateItem->setPosition(rate.x * sx, rate.y * sy);
    auto rateMenu = Menu::create({rateItem.get()});
    rateMenu->setLeftOutOfPictures(true);
    addChild(rateMenu.get(), 100);
}

void ActivityLayer::MoreGame_clicked(Ref*) {
    Audio::getInstance().playEffect("click.mp3");
    AdmobHelper::moreGames();
}

void ActivityLayer::RateUs_clicked(Ref*) {
    Audio::getInstance().playEffect("click.mp3");
    AdmobHelper::rateUs();
}

void ActivityLayer::ComleteView(float) {
    // The look the child made, before anything of the view covers it: what sharing keeps.
    completionViewShown_ = true;
    look_picture::takeAtCompletionView();
    // And the child's album keeps it, by itself, while the view plays.
    if (const Picture* look = look_picture::completionPicture()) album::keepSoon(*look, std::time(nullptr));
    if (Random::getInstance().next32() & 3u) AdmobHelper::showAdFullScreen();
    // The fan opens to offer its buttons; one the child left open stays open, or the way on
    // would fold back under the gear.
    if (settingPanel && !settingPanel->isOpen()) settingPanel->panel_clicked(settingPanel->getSettingsItem());

    addChild(LayerColor::create(packColor(0, 0, 0, 0), 768 * sx, 1024 * sy), 999);
    Audio::getInstance().playEffect("cheering.mp3");
    // Centred on the corner and doubled, the dimmer covers the screen and takes every touch.
    auto dimmer = MenuItemImage::create("black_bg.png", "black_bg.png", [this](Ref* s) { BlackBG_clicked(s); });
    dimmer->setScale(2 * s());
    dimmer->setOpacity(150);
    dimmer->setPosition(0, 0);
    auto menu = Menu::create({dimmer.get()});
    menu->setPosition(0, 0);
    addChild(menu, 100);

    struct Balloon {
        const char* file;
        float x;
        Color3B colour;
    };
    const Balloon balloons[] = {{"ballon_Red.plist", 100, colors::Red},
                                {"ballon_Green.plist", 200, colors::Green},
                                {"ballon_Purple.plist", 300, colors::Magenta},
                                {"ballon_Blue.plist", 400, colors::Blue}};
    // Added after the dimmer, so they rise above it in their own colours.
    for (const auto& b : balloons) {
        auto effect = ParticleSystem::create(b.file);
        effect->setPosition(b.x * sx, 0);
        effect->setScale(sx, sy);
        effect->setColor(b.colour);
        addChild(effect, 100);
    }

    // The way on: the menu button of the fan just opened invites a tap while the view is up.
    if (settingPanel) frame::invite(settingPanel->getItem(FanPanel::Second), s());

    if (!Is_App_Rated) AdmobHelper::RateUS_PopUp();
}

void ActivityLayer::BlackBG_clicked(Ref*) {}
