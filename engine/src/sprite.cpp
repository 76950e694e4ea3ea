/*
 * Shows a texture as one quad. Both setTexture() overloads update texture, file name and content
 * size together, and draw() uses that size, so changing it afterwards stretches the picture.
 */
#include <engine/sprite.h>
#include <engine/texture.h>

namespace eng {

bool Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::init(const std::string& file) {
    init();
    setTexture(file);
    return true;  // a missing picture still makes a sprite; it just shows nothing
}

bool Sprite::init(std::shared_ptr<Texture> texture) {
    init();
    setTexture(std::move(texture));
    return true;
}

void Sprite::setTexture(const std::string& file) {
    // The name is kept even when no texture is found.
    file_ = file;
    texture_ = textures::get(file);
    setContentSize(texture_ ? texture_->size() : Size{});
}

void Sprite::setTexture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    // The parameter has been moved from, so the name comes from the member.
    file_ = texture_ ? texture_->file() : std::string();
    setContentSize(texture_ ? texture_->size() : Size{});
}

void Sprite::draw(Renderer& r, const Affine& world, uint8_t displayedOpacity) {
    if (!texture_ || displayedOpacity == 0) return;
    const float w = contentSize_.width, h = contentSize_.height;
    if (w <= 0 || h <= 0) return;
    const TexCoords& at = texture_->texCoords();
    float u0 = at.u0, u1 = at.u1, v0 = at.v0, v1 = at.v1;
    // Flipping swaps texture coordinates and leaves the corners in place: u0 0.25 and u1 0.5
    // become 0.5 and 0.25.
    if (flipX_) std::swap(u0, u1);
    if (flipY_) std::swap(v0, v1);
    Color4B c{color_.r, color_.g, color_.b, displayedOpacity};
    Vec2 bl = world.apply({0, 0}), br = world.apply({w, 0}), tl = world.apply({0, h}), tr = world.apply({w, h});
    Vertex v[4] = {{bl.x, bl.y, u0, v0, c}, {br.x, br.y, u1, v0, c}, {tl.x, tl.y, u0, v1, c}, {tr.x, tr.y, u1, v1, c}};
    r.drawQuad(texture_.get(), v, blend_);
}

}  // namespace eng
