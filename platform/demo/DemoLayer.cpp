#include "demo/DemoLayer.h"

#include "demo/pictures.h"

#include <engine/actions.h>
#include <engine/director.h>
#include <engine/events.h>
#include <engine/menu.h>
#include <engine/particles.h>

#include <algorithm>
#include <cmath>

#ifndef VELVARINE_DEMO_DIR
#define VELVARINE_DEMO_DIR "platform/demo"
#endif

namespace demo {

namespace {
using eng::Vec2;
const char* kSparkle = VELVARINE_DEMO_DIR "/sparkle.plist";
const std::string kDemoDir = VELVARINE_DEMO_DIR "/";
constexpr Vec2 kMirrorAt{384, 724};
constexpr int kMistW = 520, kMistH = 380;

eng::RefPtr<eng::Sprite> picture(std::shared_ptr<eng::Texture> t, Vec2 at) {
    auto s = eng::Sprite::createWithTexture(std::move(t));
    s->setPosition(at);
    return s;
}
}  // namespace

eng::RefPtr<eng::Scene> DemoLayer::scene() {
    auto s = eng::Scene::create();
    s->addChild(DemoLayer::create().get());
    return s;
}

bool DemoLayer::init() {
    if (!Layer::init()) return false;
    addBackdrop();
    addMirror();
    addDancers();
    addFountain();
    addButtons();
    listen();
    return true;
}

void DemoLayer::addBackdrop() {
    addChild(eng::LayerColor::create({253, 236, 245, 255}).get(), -10);
    // Big pale bubbles drifting behind everything.
    const Vec2 spots[] = {{90, 930}, {700, 860}, {640, 140}, {110, 420}};
    for (size_t i = 0; i < std::size(spots); ++i) {
        auto b = picture(pictures::disc(180, {255, 214, 232}, 0.5f), spots[i]);
        b->setOpacity(160);
        float dy = i % 2 ? 24.0f : -24.0f;
        b->runAction(eng::RepeatForever::create(eng::Sequence::create(
                                                    {eng::MoveBy::create(2.5f, {0, dy}), eng::MoveBy::create(2.5f, {0, -dy})}))
                         .get());
        addChild(b.get(), -5);
    }
}

void DemoLayer::addMirror() {
    addChild(picture(pictures::roundedRect(kMistW + 40, kMistH + 40, 36, {255, 255, 255}), kMirrorAt).get());
    // What the mist hides.
    const struct { Vec2 at; bool star; eng::Color3B colour; float scale; } hidden[] = {
        {{-170, 90}, true, {255, 200, 60}, 1.0f},  {{-20, 120}, false, {255, 90, 140}, 1.2f},
        {{160, 80}, true, {140, 200, 255}, 0.9f},  {{-110, -80}, false, {200, 120, 255}, 1.0f},
        {{60, -60}, true, {255, 150, 90}, 1.3f},   {{190, -110}, false, {255, 120, 170}, 0.8f},
    };
    for (const auto& h : hidden) {
        auto s = picture(h.star ? pictures::star(110, h.colour) : pictures::heart(110, h.colour), kMirrorAt + h.at);
        s->setScale(h.scale);
        s->setRotation(h.at.x / 10);
        addChild(s.get());
    }
    auto mist = eng::RenderTexture::create(kMistW, kMistH);
    mist->setPosition(kMirrorAt);
    addChild(mist.get(), 1);
    mist_ = mist.get();
    mist_->clear(0.74f, 0.85f, 0.96f, 0.94f);
    brush_ = eng::Sprite::createWithTexture(pictures::disc(72, {255, 255, 255}, 0.55f));
    brush_->setBlendFunc(eng::BlendFunc::Erase);
    // A first wavy stroke, so the mirror shows what wiping does before anyone touches it.
    Vec2 last{kMirrorAt.x - 230, kMirrorAt.y};
    for (int i = 1; i <= 40; ++i) {
        float x = kMirrorAt.x - 230 + i * 11.5f;
        Vec2 p{x, kMirrorAt.y + 70 * std::sin(i * 0.22f)};
        wipe(last, p);
        last = p;
    }
}

void DemoLayer::addDancers() {
    using namespace eng;
    auto spin = picture(pictures::star(120, {255, 196, 40}), {150, 290});
    spin->runAction(RepeatForever::create(RotateBy::create(3, 360)).get());
    addChild(spin.get());

    auto pulse = picture(pictures::heart(130, {255, 80, 130}), {384, 290});
    pulse->runAction(RepeatForever::create(Sequence::create({EaseBackOut::create(ScaleTo::create(0.5f, 1.2f)),
                                                             ScaleTo::create(0.5f, 1.0f), DelayTime::create(0.3f)}))
                         .get());
    addChild(pulse.get());

    auto hop = picture(pictures::disc(110, {120, 200, 255}, 0.25f), {618, 280});
    hop->runAction(RepeatForever::create(JumpBy::create(1.2f, {0, 0}, 70, 2)).get());
    addChild(hop.get());

    // A little star that strolls across, fading out at the end and back in at the start.
    auto stroll = picture(pictures::star(60, {255, 140, 200}), {110, 170});
    stroll->runAction(RepeatForever::create(
                          Sequence::create({MoveBy::create(3, {548, 0}), FadeOut::create(0.4f), Place::create({110, 170}),
                                            FadeIn::create(0.4f)}))
                          .get());
    addChild(stroll.get());
}

void DemoLayer::addFountain() {
    auto fountain = eng::ParticleSystem::create(kSparkle);
    fountain->setPosition(384, 90);
    addChild(fountain.get(), 2);
    // Already flowing when the screen first shows.
    for (int i = 0; i < 90; ++i) fountain->update(1.0f / 60);
}

void DemoLayer::addButtons() {
    // The star button celebrates over the mirror; the heart button mists it over again.
    auto star = eng::MenuItemImage::create(kDemoDir + "button_star.png", kDemoDir + "button_star_pressed.png",
                                           [this](eng::Ref*) { burst(kMirrorAt); });
    star->setPosition(110, 436);
    auto heart = eng::MenuItemImage::create(kDemoDir + "button_heart.png", kDemoDir + "button_heart_pressed.png",
                                            [this](eng::Ref*) { mist_->clear(0.74f, 0.85f, 0.96f, 0.94f); });
    heart->setPosition(658, 436);
    heart->runAction(eng::RepeatForever::create(eng::Sequence::create(
                                                    {eng::DelayTime::create(2), eng::EaseBackInOut::create(eng::RotateBy::create(0.8f, 360))}))
                         .get());
    addChild(eng::Menu::create({star.get(), heart.get()}).get(), 4);
}

void DemoLayer::listen() {
    auto touch = eng::EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [this](eng::Touch* t, eng::Event*) {
        Vec2 p = t->getLocation();
        wiping_ = mist_->getWorldBoundingBox().containsPoint(p);
        if (wiping_) wipe(p, p);
        else burst(p);
        return true;
    };
    touch->onTouchMoved = [this](eng::Touch* t, eng::Event*) {
        if (wiping_) wipe(t->getPreviousLocation(), t->getLocation());
    };
    touch->onTouchEnded = [this](eng::Touch*, eng::Event*) { wiping_ = false; };
    touch->onTouchCancelled = touch->onTouchEnded;
    eng::director().getEventDispatcher().addEventListenerWithSceneGraphPriority(touch.get(), this);

    auto keys = eng::EventListenerKeyboard::create();
    keys->onKeyReleased = [](eng::KeyCode k, eng::Event*) {
        if (k == eng::KeyCode::Back) eng::director().replaceSceneWithFade(DemoLayer::scene());
    };
    eng::director().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys.get(), this);
}

void DemoLayer::wipe(Vec2 from, Vec2 to) {
    const float len = (to - from).length();
    const int dabs = std::max(1, int(std::ceil(len / 8)));
    mist_->begin();
    for (int i = 0; i <= dabs; ++i) {
        float t = float(i) / float(dabs);
        brush_->setPosition(from + (to - from) * t);
        mist_->drawNode(brush_.get());
    }
    mist_->end();
}

void DemoLayer::burst(Vec2 at) {
    auto b = eng::ParticleSystem::create(kSparkle);
    b->setPosition(at);
    b->setTotalParticles(40);
    b->setEmissionRate(400);
    b->setDuration(0.1f);
    addChild(b.get(), 3);
}

}  // namespace demo
