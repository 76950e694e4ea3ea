#include <engine/renderer.h>
#include <engine/scene.h>

namespace eng {

// A flat colour over the layer's content size; its opacity is the colour's alpha.
void LayerColor::draw(Renderer& r, const Affine& world, uint8_t displayedOpacity) {
    if (displayedOpacity == 0) return;  // a fully transparent colour layer draws nothing
    const float w = contentSize_.width, h = contentSize_.height;
    if (w <= 0 || h <= 0) return;
    Color4B c{color_.r, color_.g, color_.b, displayedOpacity};
    Vec2 bl = world.apply({0, 0}), br = world.apply({w, 0}), tl = world.apply({0, h}), tr = world.apply({w, h});
    Vertex v[4] = {{bl.x, bl.y, 0, 0, c}, {br.x, br.y, 1, 0, c}, {tl.x, tl.y, 0, 1, c}, {tr.x, tr.y, 1, 1, c}};
    r.drawQuad(nullptr, v, BlendFunc::Premultiplied);
}

}  // namespace eng
