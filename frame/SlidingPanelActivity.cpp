#include "frame/SlidingPanelActivity.h"

#include "app/Globals.h"
#include "frame/Praise.h"

#include <engine/actions.h>
#include <engine/audio.h>
#include <engine/particles.h>

using namespace eng;

namespace {
constexpr int kTravelAction = 0x7101;
}  // namespace

bool SlidingPanelActivity::initSlidingActivity(Setting_Playarea*& panelGlobal, int panelZ) {
    Director::getInstance().getEventDispatcher().setEnabled(true);
    if (!initActivity(3, panelGlobal, panelZ)) return false;
    backKey = BackKey::ToParentAtOnce;
    reEnableDelay = 1.0f;
    return true;
}

Sprite* SlidingPanelActivity::addSprite(const std::string& picture, Vec2 at, int z) {
    return placeSprite(this, picture, at, z);
}

void SlidingPanelActivity::travel(Node* node, Vec2 to, float seconds) {
    node->stopActionByTag(kTravelAction);
    auto move = EaseBackInOut::create(MoveTo::create(seconds, to));
    move->setTag(kTravelAction);
    node->runAction(move);
}

void SlidingPanelActivity::holdAt(Node* node, Vec2 at) {
    node->stopActionByTag(kTravelAction);
    node->setPosition(at);
}

namespace {
constexpr int kPinchAction = 0x7203;
}  // namespace

void SlidingPanelActivity::holdTweezers(Node* tweezers, Node* tip, Vec2 at) {
    holdAt(tweezers, at);
    tip->stopAllActions();
    tip->setPosition(at.x - 80 * sx, at.y + 20 * sy);
    if (tweezers->getActionByTag(kPinchAction)) return;
    auto pinch = RepeatForever::create(Sequence::create(
        {DelayTime::create(0.3f), Animate::create({"tweezer_2brindleholt.png", "tweezer_1brindleholt.png",
                                                   "tweezer_2brindleholt.png", "tweezer_1brindleholt.png"},
                                                  0.5f)}));
    pinch->setTag(kPinchAction);
    tweezers->runAction(pinch);
}

void SlidingPanelActivity::stopPinching(Node* tweezers) { tweezers->stopActionByTag(kPinchAction); }

void SlidingPanelActivity::startLoopSound(const std::string& file) {
    if (loopSoundFlag != 1) return;
    loopSoundFlag = 2;
    Audio::getInstance().playEffect(file, true);
}

void SlidingPanelActivity::releaseLoopSound() {
    loopSoundFlag = 1;
    Audio::getInstance().stopAllEffects();
}

void SlidingPanelActivity::endStep(const char* closingSound, int nextStep, bool starBurst, float pause) {
    // The touch that finished the step may end during the pause, when its end is lost: the flag
    // is made ready here, or the next tool's first stroke would stay silent.
    releaseLoopSound();
    if (closingSound) praise::say(closingSound);
    if (nextStep > 0) toolPanel.enable(nextStep);
    else toolPanel.light(0);  // the next work is not on the panel
    if (starBurst) complition_particle();
    if (pause > 0) pauseInput(pause);
}

namespace {
// Above the face and legs and their layers, beneath the tools in hand (z 500).
constexpr int kSparkleZ = 450;
}  // namespace

void SlidingPanelActivity::watchForIdleTools() {
    twinkle.watch(this, [this] { return placesToDo(); }, kSparkleZ,
                  [this] { return frame::Twinkle::lookOf(placesToDo()); });
}

void SlidingPanelActivity::armDragOut(Touch* touch, const Node* button, std::function<void()> carry) {
    dragOut_ = {touch->getId(), button, std::move(carry)};
}

void SlidingPanelActivity::carryIfDraggedOut(Touch* touch) {
    if (touch->getId() != dragOut_.touchId || !dragOut_.button) return;
    if (dragOut_.button->getWorldBoundingBox().containsPoint(touch->getLocation())) return;
    auto carry = std::move(dragOut_.carry);
    dragOut_ = {};
    carry();
}

void SlidingPanelActivity::disarmDragOut(Touch* touch) {
    if (touch->getId() == dragOut_.touchId) dragOut_ = {};
}

void SlidingPanelActivity::complition_particle() {
    Audio::getInstance().playEffect("Particle_sound.mp3");
    auto stars = ParticleSystem::create("attrection_star.plist");
    stars->setPosition(384 * sx, 600 * sy);
    stars->setScale(sx, sy);
    addChild(stars, 0);
}
