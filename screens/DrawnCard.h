#pragma once
// The small drawing kit of the grown-ups' screens the game draws itself (the corner, the
// album): flat panels and words in the gate's font, on the 768 x 1024 design grid.
#include <engine/scene.h>
#include <engine/screen_picture.h>
#include <engine/sprite.h>

#include <string>

namespace drawn {

eng::RefPtr<eng::LayerColor> panel(eng::Rect r, eng::Color4B c);
eng::RefPtr<eng::Sprite> words(const std::string& text, float size, eng::Color3B color, float maxWidth = 0);
eng::Vec2 middle(eng::Rect r);
// A picture the game made (a look of the album) as a sprite.
eng::RefPtr<eng::Sprite> photo(const eng::Picture& picture);

}  // namespace drawn
