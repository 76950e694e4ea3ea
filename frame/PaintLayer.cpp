#include "frame/PaintLayer.h"

#include <cmath>

using namespace eng;

namespace {
constexpr Vec2 kBrushAway{12000, 12000};
constexpr float kBrushScale = 5;
constexpr float kSnapshotSceneScaleY = 0.8f;
}  // namespace

void PaintLayer::create(Node* parent, int z, float sx, float sy) {
    sx_ = sx;
    sy_ = sy;
    auto texture = RenderTexture::create(static_cast<int>(768 * sx), static_cast<int>(1024 * sy));
    texture->setPosition(384 * sx, 512 * sy);
    parent->addChild(texture, z);
    texture_ = texture.get();
    auto brush = Sprite::create("fire.png");
    brush->setBlendFunc(BlendFunc::Erase);
    brush->setScale(kBrushScale);
    brush->setPosition(kBrushAway.x * sx, kBrushAway.y * sy);
    parent->addChild(brush, -1);
    brush_ = brush.get();
}

void PaintLayer::snapshot(const std::vector<Node*>& nodes) {
    if (!texture_) return;
    Node* scene = texture_;
    while (scene->getParent()) scene = scene->getParent();
    const float sceneScaleY = scene->getScaleY();
    scene->setScaleY(kSnapshotSceneScaleY);
    texture_->clear(0, 0, 0, 0);
    texture_->begin();
    for (Node* n : nodes) texture_->draw(n);
    texture_->end();
    scene->setScaleY(sceneScaleY);
}

void PaintLayer::stroke(Vec2 from, Vec2 to, Vec2 offset, float scale) {
    if (!texture_ || !brush_) return;
    const Vec2 shift{offset.x * sx_, offset.y * sy_};
    const float distance = std::hypot(to.x - from.x, to.y - from.y);
    brush_->setScale(scale * sx_, scale * sy_);
    texture_->begin();
    for (float i = 0; i < distance; i += 1) {
        brush_->setPosition(from + (to - from) * (i / distance) + shift);
        texture_->draw(brush_);
    }
    texture_->end();
    brush_->setPosition(kBrushAway.x * sx_, kBrushAway.y * sy_);
}

void PaintLayer::clear() {
    if (texture_) texture_->clear(0, 0, 0, 0);
}
