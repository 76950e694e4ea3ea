#include "frame/Twinkle.h"

#include <engine/actions.h>
#include <engine/sprite.h>

namespace frame {

void Twinkle::watch(eng::Node* host, Places places, int z, Progress progress) {
    host_ = host;
    places_ = std::move(places);
    progress_ = std::move(progress);
    z_ = z;
    figure_ = 0;
    idle_ = 0;
    host->schedule([this](float dt) { tick(dt); }, "twinkle_watch");
}

void Twinkle::tick(float dt) {
    const std::vector<const eng::Node*> places = places_();
    // Progress (or a new step) starts the waiting again.
    const float figure = progress_ ? progress_() : static_cast<float>(places.size());
    if (figure != figure_) {
        figure_ = figure;
        idle_ = 0;
        return;
    }
    if (places.empty()) return;
    idle_ += dt;
    if (idle_ < kIdleSeconds) return;
    idle_ -= kAgainSeconds;
    for (const eng::Node* place : places) sparkleAt(place);
}

float Twinkle::lookOf(const std::vector<const eng::Node*>& places) {
    float figure = static_cast<float>(places.size()) * 10000;
    for (const eng::Node* n : places)
        figure += static_cast<float>(n->getOpacity()) + 100 * (n->getScaleX() + n->getScaleY()) + (n->isVisible() ? 1 : 0);
    return figure;
}

void Twinkle::sparkleAt(const eng::Node* place) {
    auto sparkle = eng::Sprite::create("particle_sparkle.png");
    sparkle->setTag(kSparkleTag);
    sparkle->setColor({255, 226, 92});
    sparkle->setPosition(host_->convertToNodeSpace(place->getWorldPosition()));
    sparkle->setScale(0);
    sparkle->runAction(eng::Sequence::create({eng::ScaleTo::create(0.3f, 0.9f), eng::RotateBy::create(0.2f, 45),
                                              eng::ScaleTo::create(0.3f, 0), eng::RemoveSelf::create()}));
    host_->addChild(sparkle, z_);
}

}  // namespace frame
