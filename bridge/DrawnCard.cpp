#include "bridge/DrawnCard.h"

#include "bridge/GateView.h"

#include <engine/director.h>
#include <engine/events.h>
#include <engine/screen_picture.h>
#include <engine/text.h>
#include <engine/texture.h>

#include <memory>

namespace drawn {

eng::RefPtr<eng::LayerColor> panel(eng::Rect r, eng::Color4B c) {
    auto p = eng::LayerColor::create(c, r.size.width, r.size.height);
    p->setPosition(r.origin);
    return p;
}

eng::RefPtr<eng::Sprite> words(const std::string& text, float size, eng::Color3B color, float maxWidth) {
    eng::text::Style style;
    style.font = gate_view::kFont;
    style.size = size;
    style.color = color;
    style.maxWidth = maxWidth;
    return eng::text::label(text, style);
}

eng::Vec2 middle(eng::Rect r) { return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2}; }

eng::RefPtr<eng::Sprite> photo(const eng::Picture& picture) {
    auto texture = std::make_shared<eng::Texture>(
        "album picture", picture.width, picture.height,
        eng::textures::premultipliedBottomUp(picture.rgba.data(), picture.width, picture.height));
    return eng::Sprite::createWithTexture(texture);
}

void takeEveryTouchAndKey(eng::Node* owner, std::function<void(eng::Vec2)> down, std::function<void(eng::Vec2)> up,
                          std::function<void()> back) {
    auto touch = eng::EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [down](eng::Touch* t, eng::Event*) {
        down(t->getLocation());
        return true;
    };
    touch->onTouchEnded = [up](eng::Touch* t, eng::Event*) { up(t->getLocation()); };
    eng::director().getEventDispatcher().addEventListenerWithSceneGraphPriority(touch.get(), owner);
    auto keys = eng::EventListenerKeyboard::create();
    keys->onKeyPressed = [](eng::KeyCode, eng::Event* e) { e->stopPropagation(); };
    keys->onKeyReleased = [back](eng::KeyCode code, eng::Event* e) {
        e->stopPropagation();
        if (code == eng::KeyCode::Back) back();
    };
    eng::director().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys.get(), owner);
}

}  // namespace drawn
