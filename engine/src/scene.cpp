/*
 * Gives scenes and layers the window's size as their content size when they are initialised; a
 * colour layer adds its colour and opacity on top.
 */
#include <engine/director.h>
#include <engine/renderer.h>
#include <engine/scene.h>

namespace eng {

namespace {
void makeFullScreen(Node& n) {
    n.setIgnoreAnchorPointForPosition(true);
    n.setAnchorPoint({0.5f, 0.5f});
    n.setContentSize(Director::getInstance().getWinSize());
}
}  // namespace

bool Layer::init() {
    makeFullScreen(*this);
    return true;
}

bool Scene::init() {
    makeFullScreen(*this);
    return true;
}

bool LayerColor::init(Color4B c) {
    Layer::init();
    setColor({c.r, c.g, c.b});
    setOpacity(c.a);
    return true;
}

bool LayerColor::init(Color4B c, float w, float h) {
    // Runs first because it sets the window size, which w and h then replace.
    init(c);
    setContentSize({w, h});
    return true;
}

}  // namespace eng
