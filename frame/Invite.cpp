#include "frame/Invite.h"

#include <engine/actions.h>

namespace frame {

namespace {
constexpr int kInviteAction = 0x1417;
// It breathes inwards, so the picture never reaches past its place (a neighbour, the screen edge).
constexpr float kLow = 0.9f;
constexpr float kHalfBeat = 0.45f;  // seconds
}  // namespace

void invite(eng::Node* node, float restScale) {
    if (!node || isInviting(node)) return;
    auto beat = eng::RepeatForever::create(eng::Sequence::create(
        {eng::ScaleTo::create(kHalfBeat, restScale * kLow), eng::ScaleTo::create(kHalfBeat, restScale)}));
    beat->setTag(kInviteAction);
    node->runAction(beat);
}

void stopInviting(eng::Node* node, float restScale) {
    if (!node || !isInviting(node)) return;
    node->stopActionByTag(kInviteAction);
    node->setScale(restScale);
}

bool isInviting(const eng::Node* node) { return node && node->getActionByTag(kInviteAction) != nullptr; }

}  // namespace frame
