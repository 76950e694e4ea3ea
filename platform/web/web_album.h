#pragma once
// The browser's album (web_album.cpp): kept by the page in the browser's database.
#include <engine/screen_picture.h>

#include <functional>

void installWebAlbum(std::function<void(const eng::Picture&)> share);
