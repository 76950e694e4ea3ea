#pragma once
// A gentle pulse that says "tap me": the way on, or the next tool. It only scales, so it never
// fights the moves of a fan or a list, and it is stopped by tag, leaving other actions alone.
#include <engine/node.h>

namespace frame {

// Pulses `node` between its `restScale` and a little smaller, forever.
void invite(eng::Node* node, float restScale);
// Ends the pulse and puts the node back at `restScale`; nothing happens if it was not inviting.
void stopInviting(eng::Node* node, float restScale);
bool isInviting(const eng::Node* node);

}  // namespace frame
