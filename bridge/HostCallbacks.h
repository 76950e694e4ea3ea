#pragma once
// The host's native callbacks. Safe to call from any thread: each is handed to the engine's
// main thread and takes effect at the start of the next frame, before input; repeats that
// wait coalesce. The one that changes saved settings (callCppMethod) saves them at once,
// between frames, so an unlock earned in the background survives a kill there. They only
// set globals and saved settings; the screens pick these up from their scheduled callbacks.
#include <string_view>

namespace host {

void TimerStart();         // no effect
void AppRated();           // Is_App_Rated = true
void KeybackCalled();      // Is_keyBackClicked = true
void LevelScreenCalled();  // no effect
void NextLevelCalled();    // no effect
void callCppMethod();      // a rewarded video was watched: unlock what was asked for, now

// The callback with this name (the runner's `host NAME` line); false for an unknown name.
bool callByName(std::string_view name);

// What callCppMethod saves.
void unlockRequestedItems();
// How many times unlockRequestedItems has run in this process: whoever keeps lock states in
// memory reads the saved settings again only when this number has moved.
unsigned unlockReports();

}  // namespace host
