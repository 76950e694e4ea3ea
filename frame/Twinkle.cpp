#include "frame/Twinkle.h"

#include <engine/actions.h>
#include <engine/sprite.h>

namespace frame {

void Twinkle::watch(eng::Node* host, Places places, int z) {
    host_ = host;
    places_ = std::move(places);
    z_ = z;
    left_ = 0;
    idle_ = 0;
    host->schedule([this](float dt) { tick(dt); }, "twinkle_watch");
}

void Twinkle::tick(float dt) {
    const std::vector<const eng::Node*> places = places_();
    // Progress (or a new step) starts the waiting again.
    if (places.size() != left_) {
        left_ = places.size();
        idle_ = 0;
        return;
    }
    if (places.empty()) return;
    idle_ += dt;
    if (idle_ < kIdleSeconds) return;
    idle_ -= kAgainSeconds;
    for (const eng::Node* place : places) sparkleAt(place);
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
