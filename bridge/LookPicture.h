#pragma once
// The picture of the look the child made, as sharing and the album keep it: while a completion
// view shows, the scene as it was when the view opened (without its dimmer, balloons and
// buttons); elsewhere the next frame, without the controls that stay out of pictures.
#include <engine/screen_picture.h>

#include <functional>

namespace look_picture {

// Called by the completion view as it opens, before it adds anything: draws the scene as it
// is and keeps that picture for this screen.
void takeAtCompletionView();

// The completion picture of the running screen, or null (none taken, or another screen).
const eng::Picture* completionPicture();

// The picture to share now: the completion picture while its screen runs, else the next
// frame drawn for keeping. `done` gets it on the main thread (possibly at once).
void pictureOfTheLook(std::function<void(const eng::Picture&)> done);

}  // namespace look_picture
