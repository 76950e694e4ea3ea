#pragma once
// The grown-up gate as the game draws it: a card over the running scene with the question in
// large words, the three digits typed so far, a keypad of the ten digits and Close. It takes
// every touch and the back key while it shows (the back key's press and release alike, so the
// release never reaches the screen below as a back of its own) and is left out of pictures.
// What a tap does is the gate model's (bridge/GrownUpGate.h); the view only shows it.
#include "bridge/GrownUpGate.h"

#include <engine/text.h>

namespace gate_view {

// The words of the gate are set in this font (from the assets).
inline constexpr const char* kFont = "DejaVuSans-Bold.ttf";

// The sentence hangs from here (design units) under the title, above the typed digits, in the
// largest type (up to 42) that keeps it between the two.
inline constexpr float kSentenceTop = 888;
eng::text::Style sentenceStyle(const std::string& sentence);

// Shows the question over the current scene; `answer` gets the result once, when the grown-up
// is done or the scene goes away under the gate (closed). Without a scene: closed at once.
void show(const GateQuestion& question, GrownUpGate::Answer answer);

// Whether a gate shows now, and its question (for the runner's dump and the page's tests).
const GateQuestion* showing();

}  // namespace gate_view
