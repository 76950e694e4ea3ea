#include "frame/SlidingToolPanel.h"

#include "frame/ColorPacking.h"

#include <engine/actions.h>

using namespace eng;

void SlidingToolPanel::build(Node* owner, float sx, float sy, Vec2 at, int z) {
    sx_ = sx;
    sy_ = sy;
    auto panel = LayerColor::create(packColor(0, 0, 0, 0));
    panel->setPosition(at.x * sx, at.y * sy);
    owner->addChild(panel, z);
    layer_ = panel.get();
}

Sprite* SlidingToolPanel::add(const std::string& picture, Vec2 at) {
    auto sprite = Sprite::create(picture);
    sprite->setScale(sx_, sy_);
    sprite->setPosition(at.x * sx_, at.y * sy_);
    layer_->addChild(sprite);
    return sprite.get();
}

int SlidingToolPanel::addStep(Sprite* button, Node* pulsingNode, float low, float high) {
    Step step{button, pulsingNode ? pulsingNode : button, low, high, Locked, {}};
    step.pictures.push_back(button);
    if (pulsingNode && pulsingNode != button) step.pictures.push_back(pulsingNode);
    steps_.push_back(step);
    // Nothing is on offer before the activity says so.
    for (Node* n : step.pictures) n->setOpacity(kDimmed);
    return steps();
}

void SlidingToolPanel::alsoShows(int step, Node* picture) {
    if (!find(step) || !picture) return;
    Step& s = steps_[static_cast<size_t>(step - 1)];
    s.pictures.push_back(picture);
    picture->setOpacity(s.pictures.front()->getOpacity());
}

void SlidingToolPanel::light(int step) {
    for (int n = 1; n <= steps(); ++n)
        for (Node* picture : steps_[static_cast<size_t>(n - 1)].pictures) picture->setOpacity(n == step ? 255 : kDimmed);
}

bool SlidingToolPanel::isLit(int step) const {
    const Step* s = find(step);
    return s && s->button->getOpacity() == 255;
}

const SlidingToolPanel::Step* SlidingToolPanel::find(int step) const {
    return step >= 1 && step <= steps() ? &steps_[static_cast<size_t>(step - 1)] : nullptr;
}

int SlidingToolPanel::state(int step) const {
    const Step* s = find(step);
    return s ? s->state : Locked;
}

Sprite* SlidingToolPanel::button(int step) const {
    const Step* s = find(step);
    return s ? s->button : nullptr;
}

Node* SlidingToolPanel::pulsing(int step) const {
    const Step* s = find(step);
    return s ? s->pulsing : nullptr;
}

void SlidingToolPanel::unlock(int step) {
    if (!find(step)) return;
    steps_[static_cast<size_t>(step - 1)].state = Enabled;
    light(step);
}

void SlidingToolPanel::enable(int step) {
    const Step* s = find(step);
    if (!s) return;
    unlock(step);
    pulse(s->pulsing, s->low, s->high);
}

int SlidingToolPanel::enabledStepAt(Vec2 world) const {
    const Vec2 p = layer_->convertToNodeSpace(world);
    for (int n = 1; n <= steps(); ++n) {
        const Step& s = steps_[static_cast<size_t>(n - 1)];
        if (s.state == Enabled && s.button->getBoundingBox().containsPoint(p)) return n;
    }
    return 0;
}

void SlidingToolPanel::take(int step) {
    const Step* s = find(step);
    if (!s) return;
    steps_[static_cast<size_t>(step - 1)].state = Taken;
    s->pulsing->stopAllActions();
    s->pulsing->setScale(sx_, sy_);
}

void SlidingToolPanel::nextPage() {
    layer_->runAction(Sequence::create(
        {DelayTime::create(0.5f), EaseBackInOut::create(MoveBy::create(1.0f, {-768 * sx_, 0}))}));
}

void SlidingToolPanel::pulse(Node* node, float low, float high) {
    node->stopAllActions();
    node->runAction(RepeatForever::create(Sequence::create({ScaleTo::create(0.5f, low), ScaleTo::create(0.5f, high)})));
}
