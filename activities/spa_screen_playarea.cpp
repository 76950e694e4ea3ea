#include "activities/spa_screen_playarea.h"

#include "app/Globals.h"

#include <engine/actions.h>
#include <engine/audio.h>
#include <engine/particles.h>

#include <algorithm>

using namespace eng;

namespace {
constexpr Vec2 kPark{1000, 512};
constexpr Vec2 kNearWait{580, 512};  // the soap and the masks wait nearer the face
constexpr Vec2 kFarWait{630, 512};
constexpr Vec2 kProductGone{154.38f, -2000};
constexpr Vec2 kTowelGone{665.54f, -2000};
constexpr Vec2 kOverlayLifted{150, -1000};
constexpr Vec2 kOutOfSight{2000, 2000};
constexpr int kGrowAction = 0x7201;
constexpr int kShrinkAction = 0x7202;

constexpr Vec2 kEyebrowAt[4] = {{316.11f, 703.68f}, {273.18f, 717.66f}, {494.82f, 720.66f}, {450.89f, 700.69f}};
constexpr const char* kEyebrowPicture[4] = {"eyebrow_L01_brindleholt.png", "eyebrow_L02_brindleholt.png",
                                            "eyebrow_R01_brindleholt.png", "eyebrow_R02_brindleholt.png"};
constexpr Vec2 kPimpleAt[6] = {{253.21f, 550.71f}, {296.14f, 460.83f}, {496.81f, 550.73f},
                               {436.91f, 445.90f}, {392.98f, 590.67f}, {407.96f, 740.41f}};
constexpr Vec2 kDropAt[10] = {{318.11f, 708.51f}, {384.00f, 705.52f}, {454.88f, 714.50f}, {505.80f, 504.85f},
                              {463.87f, 460.96f}, {330.09f, 440.00f}, {270.19f, 490.91f}, {299.14f, 532.80f},
                              {381.00f, 530.80f}, {377.01f, 626.65f}};
// The steamer's drops appear one after another.
constexpr float kSteamDropDelay[6] = {0.2f, 0.5f, 1.0f, 1.4f, 1.6f, 1.8f};
}  // namespace

bool spa_screen_playarea::init() {
    if (!initSlidingActivity(Setting_Playarea_spa_screen)) return false;
    buildScene();
    TOOL_PANEL(0);
    toolPanel.enable(1);
    startBannerScaling();
    wireTouchAndKeys();
    addCornerButtons({700, 968}, {700, 858});
    watchForIdleTools();
    return true;
}

Sprite* spa_screen_playarea::addShower(InHand& t) {
    auto* marker = addSprite("1471709227_Star Red.png", {414.95f, -2000}, 500);
    marker->setVisible(false);
    marker->setScale(0.6f * sx, 0.6f * sy);
    auto spray = ParticleSystem::create("shower_particle.plist");
    spray->setPosition(kPark.x * sx, kPark.y * sy);
    addChild(spray, 500);
    t.marker = marker;
    t.spray = spray.get();
    t.sprite = addSprite("shower_brindleholt.png", kPark, 500);
    t.sprite->setAnchorPoint({0.5f, 0.8f});
    return t.sprite;
}

void spa_screen_playarea::buildScene() {
    const int step[ToolCount] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 13, 14, 15};
    const Kind kind[ToolCount] = {Kind::Soap,   Kind::Shower, Kind::Towel,  Kind::Blackheads, Kind::PimpleRemover,
                                  Kind::Tweezer, Kind::Mask,  Kind::Shower, Kind::Towel,      Kind::Mask,
                                  Kind::Shower, Kind::Towel,  Kind::Slice,  Kind::Slice,      Kind::Steamer,
                                  Kind::Towel};
    for (int i = 0; i < ToolCount; ++i) tools_[static_cast<size_t>(i)] = {kind[i], step[i]};
    auto tool = [this](int i) -> InHand& { return tools_[static_cast<size_t>(i)]; };
    // The masks' markers are seen (a dab under the brush) and stay where the brush was lifted, so
    // they have a picture of their own: the pimple's would leave a new pimple on the clean face.
    auto pimpleMarker = [this](float scale, bool visible) {
        auto* m = addSprite(visible ? "Spa_mask_dab_brindleholt.png" : "Spa_pimple_brindleholt.png", kPark, 500);
        m->setScale(scale * sx, scale * sy);
        m->setVisible(visible);
        return m;
    };

    addSprite("Spa_bg_brindleholt.jpg", {384, 512});
    addSprite("spa_char_brindleholt.png", {368.03f, 585.88f});
    addSprite("DummyFace_brindleholt.png", {384, 865.42f}, 100);
    for (int i = 0; i < 4; ++i) {
        Sprite* piece = addSprite(kEyebrowPicture[i], kEyebrowAt[i]);
        piece->setTag(1);
        eyebrows_.push_back(piece);
    }
    eyebrows_[2]->setRotation(180);
    for (Vec2 at : kPimpleAt) {
        Sprite* pimple = addSprite("Spa_pimple_brindleholt.png", {200000, 20000});
        pimple->setPosition(at.x * sx, at.y * sy);
        pimple->setTag(1);
        pimples_.push_back(pimple);
    }
    dust = addSprite("spa_maskdust_brindleholt.png", {395.98f, 607.84f});
    blackheads = addSprite("blackdot_brindleholt.png", {390.99f, 563.91f});
    addSprite("panel_brindleholt.png", {385.00f, 69.73f});
    for (Vec2 at : kDropAt) {
        Sprite* drop = addSprite("WaterDrops.png", at);
        drop->setScale(0);
        drops_.push_back(drop);
    }
    addSprite("WaterDrops.png", kOutOfSight)->setScale(0);  // the eleventh drop takes part in nothing
    foam = addSprite("soap_mask_brindleholt.png", {388.99f, 631.80f});
    foam->setOpacity(0);
    tool(Soap).marker = addSprite("1471709227_Star Red.png", kPark);
    tool(Soap).marker->setVisible(false);
    tool(Soap).sprite = addSprite("sop_03_brindleholt.png", kPark);

    addShower(tool(Shower1));
    tool(Towel1).sprite = addSprite("Towel-use_brindleholt.png", kPark, 500);
    tool(Blackheads).sprite = addSprite("Blackheads-use-2_brindleholt.png", kPark, 500);
    tool(PimpleRemover).marker = pimpleMarker(1.0f, false);
    tool(PimpleRemover).sprite = addSprite("pimpleRemover_brindleholt.png", kPark, 500);
    tool(Tweezer).marker = pimpleMarker(0.8f, false);
    tool(Tweezer).sprite = addSprite("tweezer_1brindleholt.png", kPark, 500);

    mask1 = addSprite("mask_01_brindleholt.png", {387.99f, 640.79f});
    mask1->setOpacity(0);
    tool(MaskTool1).marker = pimpleMarker(0.8f, true);  // the dab of mask under the brush
    tool(MaskTool1).sprite = addSprite("Spa_panelMask_03_brindleholt.png", kPark, 500);
    addShower(tool(Shower2));
    tool(Towel2).sprite = addSprite("Towel-use_brindleholt.png", kPark, 500);

    mask2 = addSprite("mask_02_brindleholt.png", {387.99f, 640.79f});
    mask2->setOpacity(0);
    tool(MaskTool2).marker = pimpleMarker(0.8f, true);
    tool(MaskTool2).sprite = addSprite("Spa_panelMask02_brindleholt.png", kPark, 500);
    addShower(tool(Shower3));
    tool(Towel3).sprite = addSprite("Towel-use_brindleholt.png", kPark, 500);

    for (Vec2 at : {Vec2{289.16f, 645.78f}, Vec2{492.82f, 642.78f}}) {
        Sprite* eye = addSprite("cucumber_01_brindleholt.png", at, 500);
        eye->setVisible(false);
        eyeCucumbers_.push_back(eye);
    }
    tool(Slice1).sprite = addSprite("cucumber_01_brindleholt.png", kPark, 500);
    tool(Slice2).sprite = addSprite("cucumber_01_brindleholt.png", kPark, 500);
    tool(Steamer).sprite = addSprite("Steamer_brindleholt.png", kPark, 500);
    auto cloud = ParticleSystem::create("steam.plist");
    cloud->setPosition(kPark.x * sx, (kPark.y - 200) * sy);
    addChild(cloud, 501);
    steamCloud = cloud.get();
    tool(Towel4).sprite = addSprite("Towel-use_brindleholt.png", kPark, 500);
}

void spa_screen_playarea::TOOL_PANEL(float) {
    toolPanel.build(this, sx, sy);
    auto& p = toolPanel;
    auto step = [&p](const char* picture, Vec2 at, float high = 1.0f) { p.addStep(p.add(picture, at), nullptr, 0.9f, high); };
    Sprite* soap = p.add("sop_01_brindleholt.png", {140.40f, 60});
    overlay1 = p.add("sop_02_brindleholt.png", {140.40f, 80});
    p.addStep(soap, overlay1);
    step("shower_panel_brindleholt.png", {415.95f, 100});
    step("Towel-button_brindleholt.png", {665.54f, 90});
    step("Blackheads-button_brindleholt.png", {913, 100.55f});
    step("pimpleRemover_panel_brindleholt.png", {1183, 100});
    step("tweezer_panel_brindleholt.png", {1433, 100});
    Sprite* mask = p.add("Spa_panelMask_02_brindleholt.png", {1681, 100});
    overlay7 = p.add("Spa_panelMask_03_brindleholt.png", {1696, 100});
    p.addStep(mask, overlay7);
    step("shower_panel_brindleholt.png", {1951, 100});
    step("Towel-button_brindleholt.png", {2201, 100});
    mask = p.add("Spa_panelMask_brindleholt.png", {2449, 100});
    overlay10 = p.add("Spa_panelMask02_brindleholt.png", {2464, 100});
    p.addStep(mask, overlay10);
    step("shower_panel_brindleholt.png", {2719, 100});
    step("Towel-button_brindleholt.png", {2969, 100});
    // The cucumbers are handed out by any touch, not by a tap on their plate.
    Sprite* plate = p.add("Plate_brindleholt.png", {3222, 100.42f});
    slicePicture1 = p.add("cucumber_panel_01_brindleholt.png", {3182, 110.42f});
    slicePicture2 = p.add("cucumber_panel_02_brindleholt.png", {3257, 110.42f});
    p.addStep(plate);
    p.alsoShows(13, slicePicture1);
    p.alsoShows(13, slicePicture2);
    step("Steamer_panel_brindleholt.png", {3472, 130}, 1.1f);
    step("Towel-button_brindleholt.png", {3737, 100});
}

Vec2 spa_screen_playarea::waitingPlace(int i) const {
    const Kind k = tools_[static_cast<size_t>(i)].kind;
    return k == Kind::Soap || k == Kind::Mask ? kNearWait : kFarWait;
}

void spa_screen_playarea::flyIn(int i) {
    InHand& t = tools_[static_cast<size_t>(i)];
    const Vec2 from = t.sprite->getPosition();
    travel(t.sprite, waitingPlace(i), 1.0f);
    switch (t.kind) {
    case Kind::Shower:
        travel(t.marker, from, 1.0f);
        travel(t.spray, from, 1.0f);
        break;
    case Kind::PimpleRemover:
    case Kind::Tweezer: travel(t.marker, from, 1.0f); break;
    case Kind::Steamer: travel(steamCloud, {from.x - 400 * sx, from.y + 40 * sy}, 1.0f); break;
    default: break;
    }
}

void spa_screen_playarea::takeUp(InHand& t) {
    if (t.drag != 0) return;  // at a finger already, or done
    t.drag = 1;
    if (t.spray) t.spray->setPosition(t.sprite->getPosition());
}

bool spa_screen_playarea::onTouchBegan(Touch* touch, Event*) {
    const Vec2 p = correctedLocation(touch);
    for (InHand& t : tools_) {
        if (t.drag == 1 || t.drag >= 2 || !t.sprite->getBoundingBox().containsPoint(p)) continue;
        Audio::getInstance().playEffect("click.mp3");
        takeUp(t);
    }
    if (int step = toolPanel.enabledStepAt(touch->getLocation())) {
        Audio::getInstance().playEffect("click.mp3");
        toolPanel.take(step);
        if (step == 1 || step == 7 || step == 10)
            toolPanel.pulsing(step)->setPosition(kOverlayLifted.x * sx, kOverlayLifted.y * sy);
        const int tool = step == 14 ? Steamer : step == 15 ? Towel4 : step - 1;
        flyIn(tool);
        armDragOut(touch, toolPanel.button(step), [this, tool] { takeUp(tools_[static_cast<size_t>(tool)]); });
    }
    if (cucumberState == 1 || cucumberState == 3) {
        const bool first = cucumberState == 1;
        cucumberState = first ? 2 : 4;
        travel(getTool(first ? Slice1 : Slice2), kFarWait, 1.0f);
        Sprite* picture = first ? slicePicture1 : slicePicture2;
        // A finger that began on the slice and drags on takes it along.
        if (picture->getWorldBoundingBox().containsPoint(touch->getLocation()))
            armDragOut(touch, picture, [this, first] { takeUp(tools_[first ? Slice1 : Slice2]); });
        picture->stopAllActions();
        picture->setVisible(false);
    }
    return true;
}

std::vector<const Node*> spa_screen_playarea::placesToDo() const {
    const float full = s();
    auto dropsLeftToGrow = [&](size_t count) {
        std::vector<Sprite*> some(drops_.begin(), drops_.begin() + static_cast<long>(count));
        return frame::piecesLeft(some, [full](const Sprite* d) { return d->getScaleX() != full; });
    };
    // The cucumbers are handed out without their panel step.
    if (cucumberState == 2 && tools_[Slice1].drag < 2) return {eyeCucumbers_[0]};
    if (cucumberState == 4 && tools_[Slice2].drag < 2) return {eyeCucumbers_[1]};
    for (const InHand& t : tools_) {
        if (t.kind == Kind::Slice || t.drag >= 2 || toolPanel.state(t.step) != SlidingToolPanel::Taken) continue;
        switch (t.kind) {
        case Kind::Soap:
        case Kind::Mask: return {t.step == 1 ? foam : t.step == 7 ? mask1 : mask2};
        case Kind::Shower: {
            Sprite* washed = t.step == 2 ? foam : t.step == 8 ? mask1 : mask2;
            std::vector<const Node*> out = dropsLeftToGrow(drops_.size());
            if (washed->getOpacity() > 0) out.push_back(washed);
            return out;
        }
        case Kind::Towel: return frame::piecesLeft(drops_, [](const Sprite* d) { return d->getScaleX() != 0; });
        case Kind::Blackheads:
            // Docked on the patch, it works on its own.
            if (t.sprite->getPosition() == blackheads->getPosition()) return {};
            return {blackheads};
        case Kind::PimpleRemover: return frame::piecesLeft(pimples_, [](const Sprite* p) { return p->getTag() == 1; });
        case Kind::Tweezer: return frame::piecesLeft(eyebrows_, [](const Sprite* p) { return p->getTag() == 1; });
        case Kind::Steamer: return dropsLeftToGrow(6);
        case Kind::Slice: break;
        }
    }
    return {};
}

void spa_screen_playarea::onTouchMoved(Touch* touch, Event*) {
    carryIfDraggedOut(touch);
    const Vec2 at = correctedLocation(touch);
    for (InHand& t : tools_) {
        if (t.drag != 1) continue;
        switch (t.kind) {
        case Kind::Soap:
        case Kind::Mask: applyProduct(t, at); break;
        case Kind::Shower: shower(t, at); break;
        case Kind::Towel: towel(t, at); break;
        case Kind::Blackheads: removeBlackheads(t, at); break;
        case Kind::PimpleRemover: removePimples(t, at); break;
        case Kind::Tweezer: pluckEyebrows(t, at); break;
        case Kind::Slice: placeSlice(t, at); break;
        case Kind::Steamer: steam(t, at); break;
        }
    }
}

void spa_screen_playarea::onTouchEnded(Touch* touch, Event*) {
    disarmDragOut(touch);
    for (int i = 0; i < ToolCount; ++i) {
        InHand& t = tools_[static_cast<size_t>(i)];
        if (t.drag != 1) continue;
        releaseLoopSound();
        t.drag = 0;
        Audio::getInstance().playEffect("ohono.mp3");
        const Vec2 was = t.sprite->getPosition();
        const bool slow = t.kind == Kind::Shower || t.kind == Kind::PimpleRemover || t.kind == Kind::Tweezer ||
                          t.kind == Kind::Steamer;
        const Vec2 home = slow ? kFarWait : kNearWait;
        travel(t.sprite, home, slow ? 1.0f : 0.5f);
        switch (t.kind) {
        case Kind::Soap:
        case Kind::Mask: t.marker->setPosition(was); break;
        case Kind::Shower:
            travel(t.marker, home, 1.0f);
            t.spray->stopAllActions();
            t.spray->runAction(MoveTo::create(0.1f, {was.x + 500000, was.y}));
            break;
        case Kind::Tweezer:
            stopPinching(t.sprite);
            travel(t.marker, home, 1.0f);
            break;
        case Kind::PimpleRemover: travel(t.marker, home, 1.0f); break;
        case Kind::Steamer: travel(steamCloud, {was.x - 400000, was.y + 40 * sy}, 1.0f); break;
        case Kind::Slice: (i == Slice1 ? slicePicture1 : slicePicture2)->setVisible(i == Slice1); break;
        default: break;
        }
    }
}

bool spa_screen_playarea::dropsAll(float scale) const {
    return std::all_of(drops_.begin(), drops_.end(), [scale](const Sprite* d) { return d->getScaleX() == scale; });
}

void spa_screen_playarea::applyProduct(InHand& t, Vec2 at) {
    holdAt(t.sprite, at);
    t.marker->setPosition(at);
    Sprite* product = t.step == 1 ? foam : t.step == 7 ? mask1 : mask2;
    if (!t.marker->getBoundingBox().intersectsRect(product->getBoundingBox())) return;
    startLoopSound("Cream_playing.mp3");
    if (product->getOpacity() < 255) {
        int opacity = product->getOpacity() + 2;
        if (opacity >= 240) {
            opacity = 255;
            Audio::getInstance().stopAllEffects();
        }
        product->setOpacity(static_cast<uint8_t>(opacity));
    }
    if (product->getOpacity() != 255) return;
    holdAt(t.sprite, {kProductGone.x * sx, kProductGone.y * sy});
    t.marker->setPosition(t.sprite->getPosition());
    Sprite* overlay = t.step == 1 ? overlay1 : t.step == 7 ? overlay7 : overlay10;
    const Vec2 home = t.step == 1 ? Vec2{140.40f, 80} : t.step == 7 ? Vec2{1696, 100} : Vec2{2464, 100};
    overlay->setPosition(home.x * sx, home.y * sy);
    t.drag = 2;
    endStep("ohwow.mp3", t.step + 1, true, reEnableDelay);
}

void spa_screen_playarea::shower(InHand& t, Vec2 at) {
    holdAt(t.sprite, at);
    // Taken while its marker and spray still travel, they are at the finger at once too.
    holdAt(t.marker, at);
    holdAt(t.spray, at);
    startLoopSound("shower.mp3");
    const float full = s();
    for (Sprite* drop : drops_)
        if (drop->getScaleX() != full && !drop->getActionByTag(kGrowAction) &&
            drop->getBoundingBox().intersectsRect(t.marker->getBoundingBox())) {
            // The last drop to arrive may end the step after the finger has stopped.
            auto grow = Sequence::create({ScaleTo::create(0.2f, full), CallFunc::create([this, &t] { finishShower(t); })});
            grow->setTag(kGrowAction);
            drop->runAction(grow);
        }
    Sprite* washed = t.step == 2 ? foam : t.step == 8 ? mask1 : mask2;
    if (washed->getOpacity() > 0 && t.marker->getBoundingBox().intersectsRect(washed->getBoundingBox())) {
        int opacity = std::max(0, washed->getOpacity() - 2);
        if (opacity < 50) {
            opacity = 0;
            for (Sprite* drop : drops_) {
                drop->stopActionByTag(kGrowAction);
                drop->setScale(full);
            }
            (t.step == 2 ? dust : washed)->setVisible(false);
            Audio::getInstance().stopAllEffects();
        }
        washed->setOpacity(static_cast<uint8_t>(opacity));
    }
    finishShower(t);
}

void spa_screen_playarea::finishShower(InHand& t) {
    Sprite* washed = t.step == 2 ? foam : t.step == 8 ? mask1 : mask2;
    if (t.drag == 2 || washed->getOpacity() != 0 || !dropsAll(s())) return;
    holdAt(t.sprite, {kPark.x * sx, kPark.y * sy});
    t.spray->stopAllActions();
    t.spray->setPosition(t.sprite->getPosition());
    t.marker->stopAllActions();
    t.marker->setPosition(414.95f * sx, 512 * sy);
    t.drag = 2;
    endStep("cool.mp3", t.step + 1, true, reEnableDelay);
}

void spa_screen_playarea::towel(InHand& t, Vec2 at) {
    holdAt(t.sprite, at);
    startLoopSound("towel_playing.mp3");
    for (Sprite* drop : drops_)
        if (drop->getScaleX() != 0 && !drop->getActionByTag(kShrinkAction) &&
            drop->getBoundingBox().intersectsRect(t.sprite->getBoundingBox())) {
            auto shrink = Sequence::create({ScaleTo::create(0.5f, 0), CallFunc::create([this, &t] { finishTowel(t); })});
            shrink->setTag(kShrinkAction);
            drop->runAction(shrink);
        }
    finishTowel(t);
}

void spa_screen_playarea::finishTowel(InHand& t) {
    if (t.drag == 2 || !dropsAll(0)) return;
    holdAt(t.sprite, {kTowelGone.x * sx, kTowelGone.y * sy});
    t.drag = 2;
    const int next = t.step == 3 ? 4 : t.step == 9 ? 10 : 0;
    endStep("nice1.mp3", next, true, reEnableDelay);
    if (t.step == 12) {
        cucumberState = 1;
        SlidingToolPanel::pulse(slicePicture1, 0.9f, 1.1f);
        toolPanel.light(13);
    }
    if (t.step == 15) scheduleOnce([this](float dt) { ComleteView(dt); }, 1.0f, "ComleteView");
    else toolPanel.nextPage();
}

void spa_screen_playarea::removeBlackheads(InHand& t, Vec2 at) {
    holdAt(t.sprite, at);
    if (!t.sprite->getBoundingBox().intersectsRect(blackheads->getBoundingBox())) return;
    // Docked: it stays on the patch, and the finger lifting off no longer sends it back.
    t.drag = 0;
    t.sprite->setPosition(blackheads->getPosition());
    scheduleOnce([this](float dt) { Blackheads_Remove(dt); }, 3.0f, "Blackheads_Remove");
}

void spa_screen_playarea::Blackheads_Remove(float) {
    blackheads->setPosition(kOutOfSight.x * sx, kOutOfSight.y * sy);
    InHand& t = tools_[Blackheads];
    holdAt(t.sprite, {kPark.x * sx, kPark.y * sy});
    t.drag = 2;
    endStep(nullptr, 5, true, reEnableDelay);
}

void spa_screen_playarea::removePimples(InHand& t, Vec2 at) {
    holdAt(t.sprite, at);
    t.marker->stopAllActions();
    t.marker->setPosition(at.x - 90 * sx, at.y + 40 * sy);
    // One pimple starts shrinking per move; once started it shrinks to the end on its own.
    bool started = false;
    forEachSpotHit(pimples_, t.marker, 1, [this, &t, &started](size_t, Sprite* pimple) {
        if (started) return;
        started = true;
        Audio::getInstance().stopAllEffects();
        pimple->setTag(2);
        pimple->runAction(Sequence::create({ScaleTo::create(1.0f, 0), CallFunc::create([this, &t] { finishPimples(t); })}));
    });
    finishPimples(t);
}

void spa_screen_playarea::finishPimples(InHand& t) {
    if (t.drag == 2 || !std::all_of(pimples_.begin(), pimples_.end(), [](const Sprite* p) { return p->getScaleX() == 0; }))
        return;
    holdAt(t.sprite, {kPark.x * sx, kPark.y * sy});
    holdAt(t.marker, t.sprite->getPosition());
    t.drag = 2;
    endStep("ohwow.mp3", 6, true, reEnableDelay);
}

void spa_screen_playarea::pluckEyebrows(InHand& t, Vec2 at) {
    holdTweezers(t.sprite, t.marker, at);
    forEachSpotHit(eyebrows_, t.marker, 1, [this, &t](size_t, Sprite* piece) {
        Audio::getInstance().stopAllEffects();
        piece->setScale(0);
        piece->setTag(2);
        auto plucked = ParticleSystem::create("eyebrow.plist");
        plucked->setPosition(t.marker->getPosition());
        plucked->setScale(sx, sy);
        addChild(plucked, 0);
    });
    if (!std::all_of(eyebrows_.begin(), eyebrows_.end(), [](const Sprite* p) { return p->getScaleX() == 0; })) return;
    holdAt(t.sprite, {kPark.x * sx, kPark.y * sy});
    stopPinching(t.sprite);
    t.sprite->setTexture("tweezer_1brindleholt.png");
    t.marker->setPosition(t.sprite->getPosition());
    t.drag = 2;
    endStep("ohwow.mp3", 7, false, reEnableDelay);
    toolPanel.nextPage();
}

void spa_screen_playarea::placeSlice(InHand& t, Vec2 at) {
    holdAt(t.sprite, at);
    const bool first = &t == &tools_[Slice1];
    Sprite* eye = eyeCucumbers_[first ? 0 : 1];
    if (!t.sprite->getBoundingBox().intersectsRect(eye->getBoundingBox())) return;
    t.drag = 2;
    eye->setVisible(true);
    t.sprite->stopAllActions();
    t.sprite->setPosition(kPark.x * sx, kPark.y * sy);
    if (first) {
        cucumberState = 3;
        SlidingToolPanel::pulse(slicePicture2, 0.9f, 1.1f);
    }
    if (tools_[Slice1].drag == 2 && tools_[Slice2].drag == 2)
        scheduleOnce([this](float dt) { cucumber_finish(dt); }, 3.0f, "cucumber_finish");
}

void spa_screen_playarea::cucumber_finish(float) {
    for (Sprite* eye : eyeCucumbers_) eye->setPosition(kOutOfSight.x * sx, kOutOfSight.y * sy);
    tools_[Slice2].drag = 4;
    endStep(nullptr, 14, true, 0.8f);
}

void spa_screen_playarea::steam(InHand& t, Vec2 at) {
    holdAt(t.sprite, at);
    steamCloud->stopAllActions();
    steamCloud->setPosition(at.x, at.y + 30 * sy);
    startLoopSound("steam_playing.mp3");
    const float full = s();
    if (!steaming) {
        steaming = true;
        for (size_t i = 0; i < 6; ++i)
            drops_[i]->runAction(Sequence::create({DelayTime::create(kSteamDropDelay[i]), ScaleTo::create(0.2f, full),
                                                   CallFunc::create([this, &t] { finishSteam(t); })}));
    }
    finishSteam(t);
}

void spa_screen_playarea::finishSteam(InHand& t) {
    const float full = s();
    if (t.drag == 2 || !std::all_of(drops_.begin(), drops_.begin() + 6, [full](const Sprite* d) { return d->getScaleX() == full; }))
        return;
    holdAt(t.sprite, {kPark.x * sx, kPark.y * sy});
    holdAt(steamCloud, {t.sprite->getPositionX(), t.sprite->getPositionY() - 200 * sy});
    t.drag = 2;
    endStep("ohwow.mp3", 15, false, 0);
}
