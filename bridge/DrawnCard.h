#pragma once
// The small drawing kit of what the game draws for grown-ups itself (the gate, the corner, the
// album): flat panels and words in the gate's font, on the 768 x 1024 design grid.
#include <engine/scene.h>
#include <engine/screen_picture.h>
#include <engine/sprite.h>

#include <functional>
#include <string>

namespace drawn {

// The grown-ups' colours: ink and pink words on a pale card with a pink edge.
inline constexpr eng::Color3B kInk{70, 30, 60}, kPink{236, 92, 150};
inline constexpr eng::Color4B kCard{255, 247, 251, 255}, kEdge{236, 92, 150, 255}, kKey{255, 219, 235, 255},
    kClose{232, 226, 230, 255}, kDimmer{40, 10, 30, 170};

eng::RefPtr<eng::LayerColor> panel(eng::Rect r, eng::Color4B c);
eng::RefPtr<eng::Sprite> words(const std::string& text, float size, eng::Color3B color, float maxWidth = 0);
eng::Vec2 middle(eng::Rect r);
// A picture the game made (a look of the album) as a sprite.
eng::RefPtr<eng::Sprite> photo(const eng::Picture& picture);

// While `owner` shows it takes every touch and key for itself: `down` and `up` get where each
// touch began and ended, `back` runs at the back key's release.
void takeEveryTouchAndKey(eng::Node* owner, std::function<void(eng::Vec2)> down, std::function<void(eng::Vec2)> up,
                          std::function<void()> back);

}  // namespace drawn
