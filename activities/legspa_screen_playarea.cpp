#include "activities/legspa_screen_playarea.h"

#include "app/Globals.h"
#include "frame/Invite.h"
#include "frame/Praise.h"
#include "frame/Twinkle.h"

#include <engine/actions.h>
#include <engine/audio.h>
#include <engine/particles.h>

#include <algorithm>

using namespace eng;

namespace {
constexpr Vec2 kPark{1000, 512};
constexpr Vec2 kNearWait{580, 512};
constexpr Vec2 kFarWait{630, 512};
constexpr Vec2 kStripPark{1590.37f, 520.99f};
constexpr Vec2 kGone{154.38f, -2000};
constexpr Vec2 kTowelGone{665.54f, -2000};
constexpr Vec2 kOverlayLifted{150, -1000};
constexpr Vec2 kSoapOverlayHome{908.40f, 100};
constexpr int kGrowAction = 0x7301;
constexpr int kShrinkAction = 0x7302;

constexpr Vec2 kLongHairAt[10] = {{131.42f, 684.72f}, {136.41f, 620.82f}, {136.41f, 556.93f}, {143.40f, 495.03f},
                                  {171.35f, 626.81f}, {175.34f, 546.94f}, {254.21f, 638.79f}, {308.12f, 570.90f},
                                  {270.19f, 570.90f}, {325.10f, 500.02f}};
constexpr Vec2 kBubbleAt[20] = {
    {146.39f, 729.64f}, {130.42f, 672.74f}, {125.43f, 609.84f}, {125.43f, 550.94f}, {124.43f, 490.04f},
    {190.32f, 718.66f}, {181.33f, 661.75f}, {174.35f, 599.86f}, {172.35f, 541.95f}, {162.36f, 477.06f},
    {247.23f, 709.67f}, {231.25f, 651.77f}, {280.17f, 651.77f}, {248.22f, 601.85f}, {300.14f, 588.87f},
    {275.18f, 543.95f}, {332.09f, 534.96f}, {309.12f, 493.03f}, {361.04f, 479.05f}, {140.40f, 441.12f}};
const std::vector<std::string> kPullFrames = {"leg_wax_anim1_brindleholt.png", "leg_wax_anim2_brindleholt.png",
                                              "leg_wax_anim3_brindleholt.png", "leg_wax_anim4_brindleholt.png",
                                              "leg_wax_anim5_brindleholt.png"};

bool allAtScale(const std::vector<Sprite*>& sprites, float scale) {
    return std::all_of(sprites.begin(), sprites.end(), [scale](const Sprite* s) { return s->getScaleX() == scale; });
}
}  // namespace

bool legspa_screen_playarea::init() {
    if (!initSlidingActivity(Setting_Playarealeg)) return false;
    buildScene();
    TOOL_PANEL(0);
    toolPanel.unlock(TweezerButton);  // ready, but nothing pulses at the start
    startBannerScaling();
    wireTouchAndKeys();
    addCornerButtons({700, 968}, {700, 858});
    watchForIdleTools();
    // A child who has not found the tweezers after a while without touching is shown them.
    idleInvite.watch(this, [this] { return toolPanel.state(TweezerButton) == SlidingToolPanel::Enabled; },
                     [this] { toolPanel.enable(TweezerButton); });
    return true;
}

void legspa_screen_playarea::buildScene() {
    auto marker = [this](const char* picture, Vec2 at, float scale) {
        auto* m = addSprite(picture, at, 500);
        m->setScale(scale * sx, scale * sy);
        m->setVisible(false);
        return m;
    };
    addSprite("leg_spa_bg_brindleholt.jpg", {384, 512});
    addSprite("Leg_spa_leg_brindleholt.png", {247.23f, 575.89f});
    leftHair = addSprite("L_Leg_Hair_brindleholt.png", {153.38f, 576.89f});
    rightHair = addSprite("R_Leg_Hair_brindleholt.png", {297.14f, 561.92f});
    for (Vec2 at : kLongHairAt) {
        Sprite* hair = addSprite("Long_Hairbrindleholt.png", {200000, 20000});
        hair->setPosition(at.x * sx, at.y * sy);
        hairs_.push_back(hair);
    }
    leftAfterWax = addSprite("L_Leg_afterwax_left_leg_brindleholt.png", {151.38f, 583.88f});
    leftAfterWax->setOpacity(0);
    rightAfterWax = addSprite("R_Leg_afterwax_brindleholt.png", {289.16f, 577.89f});
    rightAfterWax->setOpacity(0);
    rightMask = addSprite("right_leg_mask_1brindleholt.png", {292.15f, 632.80f});
    rightMask->setOpacity(0);
    leftMask = addSprite("left_leg_mask_1brindleholt.png", {161.37f, 596.86f});
    leftMask->setOpacity(0);
    // The strips wait far above their legs until the mask is on.
    strips_[0].place = {107.46f, 585.88f};
    strips_[0].onLeg = addSprite("leg_wax_anim1_brindleholt.png", {107.46f, 5850.88f});
    strips_[1].place = {299.14f, 615.83f};
    strips_[1].onLeg = addSprite("right_leg_wax_anim1_brindleholt.png", {299.14f, 6150.83f});
    for (Strip& s : strips_) s.onLeg->setVisible(false);
    strips_[0].inHand = addSprite("leg_wax_anim1_brindleholt.png", kStripPark);
    strips_[1].inHand = addSprite("right_leg_wax_anim1_brindleholt.png", kStripPark);
    for (Vec2 at : kBubbleAt) {
        Sprite* bubble = addSprite("leg_spa_Bubble_brindleholt.png", at);
        bubble->setScale(0);
        bubbles_.push_back(bubble);
    }
    addSprite("panel_brindleholt.png", {385.00f, 69.73f});
    for (Vec2 at : kLongHairAt) {
        Sprite* drop = addSprite("WaterDrops.png", at);
        drop->setScale(0);
        drops_.push_back(drop);
    }
    addSprite("WaterDrops.png", {2000, 2000})->setScale(0);  // the eleventh drop takes part in nothing
    tools_[Soap].marker = addSprite("1471709227_Star Red.png", kPark);
    tools_[Soap].marker->setVisible(false);
    tools_[Soap].sprite = addSprite("sop_03_brindleholt.png", kPark);
    tools_[Shower].marker = marker("1471709227_Star Red.png", {414.95f, -2000}, 0.6f);
    auto spray = ParticleSystem::create("shower_particle.plist");
    spray->setPosition(kPark.x * sx, kPark.y * sy);
    addChild(spray, 500);
    tools_[Shower].spray = spray.get();
    tools_[Shower].sprite = addSprite("shower_brindleholt.png", kPark, 500);
    tools_[Shower].sprite->setAnchorPoint({0.5f, 0.8f});
    tools_[Towel].sprite = addSprite("Towel-use_brindleholt.png", kPark, 500);
    tools_[Tweezer].marker = marker("Spa_pimple_brindleholt.png", kPark, 0.8f);
    tools_[Tweezer].sprite = addSprite("tweezer_1brindleholt.png", kPark, 500);
    tools_[MaskTool].marker = marker("Spa_pimple_brindleholt.png", kPark, 0.8f);
    tools_[MaskTool].sprite = addSprite("Leg_Mask_tool_brindleholt.png", kPark, 500);
}

void legspa_screen_playarea::TOOL_PANEL(float) {
    toolPanel.build(this, sx, sy);
    auto& p = toolPanel;
    p.addStep(p.add("tweezer_panel_brindleholt.png", {140, 100}));
    p.addStep(p.add("Leg_Mask_tool_brindleholt.png", {415, 100}));
    p.addStep(p.add("WX_pannel_brindleholt.png", {665, 100}));
    Sprite* soapButton = p.add("sop_01_brindleholt.png", {908.40f, 80});
    soapOverlay = p.add("sop_02_brindleholt.png", kSoapOverlayHome);
    p.addStep(soapButton, soapOverlay);
    p.addStep(p.add("shower_panel_brindleholt.png", {1183.95f, 130}));
    p.addStep(p.add("Towel-button_brindleholt.png", {1433.54f, 100}));
}

void legspa_screen_playarea::takeUp(int t) {
    if (tools_[t].drag != 0) return;  // at a finger already, or done
    tools_[t].drag = 1;
    if (tools_[t].spray) tools_[t].spray->setPosition(tools_[t].sprite->getPosition());
}

bool legspa_screen_playarea::onTouchBegan(Touch* touch, Event*) {
    idleInvite.touched();
    const Vec2 p = correctedLocation(touch);
    auto take = [&p](Node* n) { return n->getBoundingBox().containsPoint(p); };
    auto& audio = Audio::getInstance();
    for (int t : {Tweezer, MaskTool})
        if (tools_[t].drag == 0 && take(tools_[t].sprite)) {
            audio.playEffect("click.mp3");
            tools_[t].drag = 1;
        }
    for (Strip& s : strips_)
        if (s.flag < 2 && take(s.inHand)) {
            audio.playEffect("click.mp3");
            s.flag = 1;
        }
    for (int side : {0, 1})
        if (strips_[side].onLeg->isVisible() && !strips_[side].pulled && take(strips_[side].onLeg)) pull(side);
    for (int t : {Soap, Shower, Towel})
        if (tools_[t].drag == 0 && take(tools_[t].sprite)) takeUp(t);

    const int button = toolPanel.enabledStepAt(touch->getLocation());
    if (button == 0) return true;
    audio.playEffect("click.mp3");
    toolPanel.take(button);
    auto flyWithMarker = [this](int t, Vec2 to) {
        const Vec2 from = tools_[t].sprite->getPosition();
        travel(tools_[t].sprite, {to.x * sx, to.y * sy}, 1.0f);
        if (t != Soap) travel(tools_[t].marker, from, 1.0f);
        if (tools_[t].spray) travel(tools_[t].spray, from, 1.0f);
    };
    switch (button) {
    case TweezerButton: flyWithMarker(Tweezer, kFarWait); break;
    case MaskButton: flyWithMarker(MaskTool, kFarWait); break;
    case WaxButton: travel(strips_[0].inHand, {kFarWait.x * sx, kFarWait.y * sy}, 1.0f); break;
    case SoapButton:
        travel(tools_[Soap].sprite, {kNearWait.x * sx, kNearWait.y * sy}, 1.0f);
        soapOverlay->setPosition(kOverlayLifted.x * sx, kOverlayLifted.y * sy);
        break;
    case ShowerButton: flyWithMarker(Shower, kFarWait); break;
    case TowelButton: travel(tools_[Towel].sprite, {kFarWait.x * sx, kFarWait.y * sy}, 1.0f); break;
    default: break;
    }
    // Dragged on out of the button, the tool (or the left strip) goes with the finger.
    const int tool = button == TweezerButton ? Tweezer : button == MaskButton ? MaskTool : button == SoapButton ? Soap
                     : button == ShowerButton ? Shower : button == TowelButton ? Towel : -1;
    armDragOut(touch, toolPanel.button(button), [this, tool] {
        if (tool >= 0) takeUp(tool);
        else if (strips_[0].flag == 0) strips_[0].flag = 1;
    });
    return true;
}

std::vector<const Node*> legspa_screen_playarea::placesToDo() const {
    auto inHand = [this](int button, int tool) {
        return toolPanel.state(button) == SlidingToolPanel::Taken && tools_[tool].drag < 2;
    };
    const float full = s();
    if (inHand(TweezerButton, Tweezer)) return frame::piecesLeft(hairs_, [](const Sprite* h) { return h->getScaleX() != 0; });
    if (inHand(MaskButton, MaskTool)) {
        std::vector<const Node*> out;
        for (const Sprite* m : {leftMask, rightMask})
            if (m->getOpacity() < 255) out.push_back(m);
        return out;
    }
    if (toolPanel.state(WaxButton) == SlidingToolPanel::Taken) {
        for (const Strip& s : strips_)
            if (s.flag < 2) return {s.onLeg};  // where the strip in hand goes
    }
    if (inHand(SoapButton, Soap)) return frame::piecesLeft(bubbles_, [full](const Sprite* b) { return b->getScaleX() != full; });
    if (inHand(ShowerButton, Shower)) return frame::piecesLeft(bubbles_, [](const Sprite* b) { return b->getScaleX() != 0; });
    if (inHand(TowelButton, Towel)) return frame::piecesLeft(drops_, [](const Sprite* d) { return d->getScaleX() != 0; });
    return {};
}

void legspa_screen_playarea::pull(int side) {
    Strip& s = strips_[side];
    s.pulled = true;
    frame::stopInviting(s.onLeg, this->s());
    s.onLeg->runAction(Animate::create(kPullFrames, 0.5f));
    const Vec2 away{20000 * sx, 20000 * sy};
    auto leaveAfter = [away](Node* n, float delay) {
        n->runAction(Sequence::create({DelayTime::create(delay), MoveTo::create(0.1f, away)}));
    };
    leaveAfter(s.onLeg, side == 0 ? 2.0f : 2.5f);
    leaveAfter(getLegMask(side), 2.0f);
    leaveAfter(getLegHair(side), 2.0f);
    getAfterWax(side)->setOpacity(250);
    if (!waxedOff && leftAfterWax->getOpacity() == 250 && rightAfterWax->getOpacity() == 250) {
        waxedOff = true;
        praise::say("ohwow.mp3");
        toolPanel.enable(SoapButton);
    }
}

void legspa_screen_playarea::onTouchMoved(Touch* touch, Event*) {
    carryIfDraggedOut(touch);
    const Vec2 at = correctedLocation(touch);
    if (tools_[Tweezer].drag == 1) pluck(at);
    if (tools_[MaskTool].drag == 1) mask(at);
    for (int side : {0, 1})
        if (strips_[side].flag == 1) layStrip(side, at);
    if (tools_[Soap].drag == 1) soap(at);
    if (tools_[Shower].drag == 1) shower(at);
    if (tools_[Towel].drag == 1) towel(at);
}

void legspa_screen_playarea::onTouchEnded(Touch* touch, Event*) {
    disarmDragOut(touch);
    // The strips are not handled here: a released strip stays and keeps following the finger.
    for (int t = 0; t < ToolCount; ++t) {
        InHand& tool = tools_[t];
        if (tool.drag != 1) continue;
        releaseLoopSound();
        tool.drag = 0;
        Audio::getInstance().playEffect("ohono.mp3");
        const Vec2 was = tool.sprite->getPosition();
        const bool slow = t == Tweezer || t == MaskTool || t == Shower;
        const Vec2 home = slow ? Vec2{kFarWait.x * sx, kFarWait.y * sy} : Vec2{kNearWait.x * sx, kNearWait.y * sy};
        travel(tool.sprite, home, slow ? 1.0f : 0.5f);
        switch (t) {
        case Tweezer:
            stopPinching(tool.sprite);
            travel(tool.marker, home, 1.0f);
            break;
        case MaskTool:
        case Soap: tool.marker->setPosition(was); break;
        case Shower:
            travel(tool.marker, home, 1.0f);
            tool.spray->stopAllActions();
            tool.spray->runAction(MoveTo::create(0.1f, {was.x + 500000, was.y}));
            break;
        default: break;
        }
    }
}

void legspa_screen_playarea::hair_cut_particle_method(float) {
    auto puff = ParticleSystem::create("eyebrow.plist");
    puff->setPosition(tools_[Tweezer].marker->getPosition());
    puff->setScale(sx, sy);
    addChild(puff, 0);
}

void legspa_screen_playarea::pluck(Vec2 at) {
    InHand& t = tools_[Tweezer];
    holdTweezers(t.sprite, t.marker, at);
    const Rect tip = t.marker->getBoundingBox();
    auto hair = std::find_if(hairs_.begin(), hairs_.end(), [&tip](const Sprite* h) {
        return h->getScaleX() != 0 && h->getBoundingBox().intersectsRect(tip);
    });
    if (hair != hairs_.end()) {
        Audio::getInstance().stopAllEffects();
        (*hair)->setScale(0);
        hair_cut_particle_method(0);
    }
    if (!allAtScale(hairs_, 0)) return;
    holdAt(t.sprite, {kPark.x * sx, kPark.y * sy});
    stopPinching(t.sprite);
    t.sprite->setTexture("tweezer_1brindleholt.png");
    t.marker->setPosition(t.sprite->getPosition());
    t.drag = 2;
    endStep("ohwow.mp3", MaskButton, false, reEnableDelay);
}

void legspa_screen_playarea::mask(Vec2 at) {
    InHand& t = tools_[MaskTool];
    holdAt(t.sprite, at);
    t.marker->stopAllActions();
    t.marker->setPosition(at.x - 80 * sx, at.y + 20 * sy);
    const Rect brush = t.marker->getBoundingBox();
    // Where the two masks overlap, only the right leg is served, complete or not.
    Sprite* served = brush.intersectsRect(rightMask->getBoundingBox())  ? rightMask
                     : brush.intersectsRect(leftMask->getBoundingBox()) ? leftMask
                                                                        : nullptr;
    if (served && served->getOpacity() < 255) {
        int opacity = served->getOpacity() + 5;
        if (opacity >= 200) {
            opacity = 255;
            Audio::getInstance().stopAllEffects();
        }
        served->setOpacity(static_cast<uint8_t>(opacity));
    }
    if (leftMask->getOpacity() != 255 || rightMask->getOpacity() != 255) return;
    holdAt(t.sprite, {kGone.x * sx, kGone.y * sy});
    t.drag = 2;
    endStep("ohwow.mp3", WaxButton, false, reEnableDelay);
    for (Strip& s : strips_) s.onLeg->setPosition(s.place.x * sx, s.place.y * sy);
}

void legspa_screen_playarea::layStrip(int side, Vec2 at) {
    Strip& s = strips_[side];
    holdAt(s.inHand, at);
    if (!s.inHand->getBoundingBox().intersectsRect(s.onLeg->getBoundingBox())) return;
    s.flag = 2;
    s.onLeg->setVisible(true);
    s.inHand->stopAllActions();
    s.inHand->setPosition(20000 * sx, 2000 * sy);
    if (side == 0) {
        travel(strips_[1].inHand, {kFarWait.x * sx, kFarWait.y * sy}, 1.0f);
        return;
    }
    s.flag = 3;
    toolPanel.nextPage();
    pauseInput(reEnableDelay);
    // Now the strips are what must be tapped: they pulse until pulled, and no panel tool is of use.
    toolPanel.light(0);
    for (Strip& laid : strips_)
        if (!laid.pulled) frame::invite(laid.onLeg, this->s());
}

void legspa_screen_playarea::soap(Vec2 at) {
    InHand& t = tools_[Soap];
    holdAt(t.sprite, at);
    t.marker->setPosition(at);
    startLoopSound("Cream_playing.mp3");
    const float full = s();
    // A bubble already growing is left to grow: started again on every move it would never arrive.
    forEachSpotHit(bubbles_, t.marker, -1, [this, full](size_t, Sprite* bubble) {
        if (bubble->getScaleX() == full || bubble->getActionByTag(kGrowAction)) return;
        // The last bubble to arrive may end the step after the finger has stopped.
        auto grow = Sequence::create({ScaleTo::create(1.0f, full), CallFunc::create([this] { finishSoap(); })});
        grow->setTag(kGrowAction);
        bubble->runAction(grow);
    });
    finishSoap();
}

void legspa_screen_playarea::finishSoap() {
    InHand& t = tools_[Soap];
    if (t.drag == 2 || !allAtScale(bubbles_, s())) return;
    holdAt(t.sprite, {kGone.x * sx, kGone.y * sy});
    t.marker->setPosition(t.sprite->getPosition());
    soapOverlay->setPosition(kSoapOverlayHome.x * sx, kSoapOverlayHome.y * sy);
    t.drag = 2;
    endStep("ohwow.mp3", ShowerButton, true, reEnableDelay);
}

void legspa_screen_playarea::shower(Vec2 at) {
    InHand& t = tools_[Shower];
    holdAt(t.sprite, at);
    t.marker->stopAllActions();
    t.marker->setPosition(at);
    t.spray->stopAllActions();
    t.spray->setPosition(at);
    // Other effects stop when the shower starts; stopped on every move, its own loop would die.
    if (loopSoundFlag == 1) Audio::getInstance().stopAllEffects();
    startLoopSound("shower.mp3");
    const float full = s();
    forEachSpotHit(bubbles_, t.marker, -1, [this, full](size_t i, Sprite* bubble) {
        if (bubble->getScaleX() == 0 || bubble->getActionByTag(kShrinkAction)) return;
        bubble->stopAllActions();
        auto shrink = Sequence::create({ScaleTo::create(0.5f, 0), CallFunc::create([this] { finishShower(); })});
        shrink->setTag(kShrinkAction);
        bubble->runAction(shrink);
        if (i < drops_.size()) drops_[i]->runAction(ScaleTo::create(0.5f, full));
    });
    finishShower();
}

void legspa_screen_playarea::finishShower() {
    InHand& t = tools_[Shower];
    if (t.drag == 2 || !allAtScale(bubbles_, 0)) return;
    holdAt(t.sprite, {kPark.x * sx, kPark.y * sy});
    t.spray->stopAllActions();
    t.spray->setPosition(t.sprite->getPosition());
    holdAt(t.marker, {414.95f * sx, 512 * sy});
    leftAfterWax->setVisible(false);
    rightAfterWax->setVisible(false);
    t.drag = 2;
    endStep("cool.mp3", TowelButton, true, reEnableDelay);
}

void legspa_screen_playarea::towel(Vec2 at) {
    InHand& t = tools_[Towel];
    holdAt(t.sprite, at);
    if (loopSoundFlag == 1) Audio::getInstance().stopAllEffects();
    startLoopSound("towel_playing.mp3");
    forEachSpotHit(drops_, t.sprite, -1, [this](size_t, Sprite* drop) {
        if (drop->getScaleX() == 0 || drop->getActionByTag(kShrinkAction)) return;
        auto shrink = Sequence::create({ScaleTo::create(0.5f, 0), CallFunc::create([this] { finishTowel(); })});
        shrink->setTag(kShrinkAction);
        drop->runAction(shrink);
    });
    finishTowel();
}

void legspa_screen_playarea::finishTowel() {
    InHand& t = tools_[Towel];
    if (t.drag == 2 || !allAtScale(drops_, 0)) return;
    holdAt(t.sprite, {kTowelGone.x * sx, kTowelGone.y * sy});
    t.drag = 2;
    endStep("nice1.mp3", 0, true, 0.8f);
    scheduleOnce([this](float dt) { ComleteView(dt); }, 0.8f, "ComleteView");
}
