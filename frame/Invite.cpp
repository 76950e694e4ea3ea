#include "frame/Invite.h"

#include <engine/actions.h>

namespace frame {

namespace {
constexpr int kInviteAction = 0x1417;
constexpr float kGrow = 1.12f;      // small enough not to touch a neighbour
constexpr float kHalfBeat = 0.45f;  // seconds
}  // namespace

void invite(eng::Node* node, float restScale) {
    if (!node || isInviting(node)) return;
    auto beat = eng::RepeatForever::create(eng::Sequence::create(
        {eng::ScaleTo::create(kHalfBeat, restScale * kGrow), eng::ScaleTo::create(kHalfBeat, restScale)}));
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
