#pragma once
// The grown-ups' corner, reached from the main screen by holding the settings button for three
// seconds and then passing the gate: the day's play time, the music and effects levels, the
// album with deleting, and starting over (every unlock back to its first value, after a
// second question; the album and these settings stay). Drawn by the game over the main screen
// in the gate's font; it takes every touch and the back key while it shows.
namespace grown_ups_corner {

inline constexpr float kHoldSeconds = 3;

// Asks the gate, then opens the corner.
void askAndOpen();
// Opens it (after the gate).
void open();
bool showing();

// Every unlock back to its first value through the first-run rule; the rest stays.
void startOver();

}  // namespace grown_ups_corner
