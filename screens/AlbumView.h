#pragma once
// The child's album over the running screen: one look at a time, large, with arrows (or a
// swipe) to the one before and after, and a close button; no words. The grown-ups' corner
// opens it with a delete button as well. It takes every touch and the back key while it
// shows, and is left out of pictures.
#include <functional>

namespace album_view {

enum class Mode { Child, GrownUp };

// `closed` runs when the album closes (the corner counts its pictures again).
void show(Mode mode, std::function<void()> closed = {});
bool showing();
// The look shown (an index into album::pictures(), -1 when the album is empty).
int shownIndex();

}  // namespace album_view
