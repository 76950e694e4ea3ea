#pragma once
// The child's sign that a picture was kept: a camera-flash white over the scene that fades
// away, the shutter's click, and a small copy of the picture flying into the share button.
// Drawn on the running scene through the engine, over everything, left out of later pictures.
#include <engine/screen_picture.h>

void showPictureTaken(const eng::Picture& picture);
