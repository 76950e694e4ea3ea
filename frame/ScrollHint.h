#pragma once
// Shows that a list scrolls: the content glides a little way on, as if peeking at the next row,
// and comes back. A list the child has scrolled already is left alone, and a finger that catches
// it on the way keeps it where it caught it.
#include <engine/ui.h>

namespace frame {

constexpr float kHintDelay = 0.6f;     // after the screen has faded in
constexpr float kHintDistance = 140;   // design units: a peek at the next row
constexpr float kHintSeconds = 0.45f;  // each way

// For a vertical view opened at its top.
void hintScrolls(eng::ui::ScrollView* view, float distance = kHintDistance);

}  // namespace frame
