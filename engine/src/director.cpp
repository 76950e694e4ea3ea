#include "decode_queue.h"
#include "drawing_clock.h"
#include "gl_context.h"
#include "sounds_ahead.h"

#include <engine/audio.h>
#include <engine/director.h>
#include <engine/gl_context_loss.h>
#include <engine/renderer.h>
#include <engine/texture.h>

#include <algorithm>

namespace eng {

namespace {
// Main-thread time a frame may spend uploading pictures ahead of their first draw.
constexpr double kUploadBudgetMs = 2.0;

std::function<std::unique_ptr<GLView>(const std::string&)>& viewFactory() {
    static std::function<std::unique_ptr<GLView>(const std::string&)> f;
    return f;
}
}  // namespace

void setGLViewFactory(std::function<std::unique_ptr<GLView>(const std::string&)> factory) {
    viewFactory() = std::move(factory);
}

std::unique_ptr<GLView> createGLView(const std::string& name) {
    return viewFactory() ? viewFactory()(name) : nullptr;
}

Director::Director() = default;

Director& Director::getInstance() {
    // Made once even when host threads ask first (a local static starts exactly once), and
    // never destroyed: nodes freed during static destruction may still ask for it.
    static Director* d = new Director();
    return *d;
}

void Director::reset() {
    Director& d = getInstance();
    if (d.running_) d.running_->onExit();
    if (d.incoming_) d.incoming_->onExit();
    d.scheduler_.clear();
    d.actions_.clear();
    d.dispatcher_.clear();
    // A fresh director takes input, even if the last scene ended inside an input pause.
    d.dispatcher_.setEnabled(true);
    d.running_ = d.incoming_ = d.next_ = nullptr;
    d.graveyard_.clear();
    d.pictureWishes_.clear();
    d.input_.clear();
    d.posted_.clear();
    d.frame_ = 0;
    d.time_ = 0;
    d.animating_ = true;
    d.design_ = {768, 1024};
    d.sceneHook_ = nullptr;
    d.frameObserver_ = nullptr;
    d.onlyChanges_ = false;
    d.lastDrawn_.reset();
    d.uploadedInFrame_ = 0;
    d.drawingLastFrame_ = {};
}

void Director::setOpenGLView(std::unique_ptr<GLView> view) {
    renderer_.reset();
    lastDrawn_.reset();
    view_ = std::move(view);
}

void Director::setDisplayStats(bool on) {
    if (view_) view_->setStatsVisible(on);
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (running_) return replaceScene(scene);
    running_ = scene;
    // The decoding threads are there from the first scene on, also in runs that decode nothing
    // ahead until a render texture wants its pictures.
    decode_queue::start();
    if (sceneHook_) sceneHook_(scene);
    Audio::getInstance().decodeAhead(sounds_ahead::forScene(*scene));
    running_->onEnter();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    next_ = scene;
    nextFades_ = false;
}

void Director::replaceSceneWithFade(Scene* scene, float seconds, Color3B through) {
    if (!scene) return;
    next_ = scene;
    nextFades_ = seconds > 0;
    fadeSeconds_ = seconds;
    fadeColor_ = through;
}

void Director::queueTouch(TouchPhase phase, int id, Vec2 designLocation) {
    input_.push_back({false, phase, id, designLocation, false, KeyCode::None});
}

void Director::queueKey(bool pressed, KeyCode code) {
    input_.push_back({true, TouchPhase::Began, 0, {}, pressed, code});
}

void Director::mainLoop(float dt) {
    if (!animating_) return;
    std::lock_guard frame(frameMutex_);
    if (frameObserver_) frameObserver_(true);
    drawing_clock::take();  // what was drawn between frames is no frame's
    ++frame_;
    time_ += dt;

    for (auto& fn : posted_.take()) fn();

    std::vector<InputEvent> input;
    input.swap(input_);
    // A fade takes no input at all, without touching the dispatch switch.
    if (!incoming_ && running_) {
        for (auto& e : input) {
            if (e.key) dispatcher_.dispatchKey(running_.get(), e.pressed, e.code);
            else dispatcher_.dispatchTouch(running_.get(), e.phase, e.id, e.location);
        }
    }

    scheduler_.update(dt);
    actions_.update(dt);
    applySceneChange(dt);
    if (!pictureWishes_.empty()) {
        auto wishes = std::move(pictureWishes_);
        pictureWishes_.clear();
        Picture picture = drawAndReadFrame(true);
        for (auto& done : wishes) done(picture);
    } else if (drawing_ && !onlyChanges_) {
        drawScene();
    } else if (drawing_) {
        const auto now = signature();
        if (!now || now != lastDrawn_) {
            drawScene();
            lastDrawn_ = now;
        }
    }
    // Pictures wanted ahead of a render texture's painting go up also in frames that draw nothing.
    if (uploadedInFrame_ != frame_ && currentGLContext() && !gl_context::isLost()) {
        drawing_clock::Scope drawing;
        textures::uploadWantedAhead(kUploadBudgetMs);
    }
    graveyard_.clear();
    // A scene went: its pictures that no other scene uses go with it.
    if (retiredScene_) textures::releaseUnused();
    retiredScene_ = false;
    drawingLastFrame_ = drawing_clock::take();
    if (frameObserver_) frameObserver_(false);
}

void Director::applySceneChange(float dt) {
    auto retire = [this](RefPtr<Scene>& s) {
        if (!s) return;
        s->onExit();
        s->cleanup();
        graveyard_.push_back(RefPtr<Node>(s.get()));
        s = nullptr;
        retiredScene_ = true;
    };
    if (incoming_) {
        fadeElapsed_ += dt;
        bool finished = fadeElapsed_ + 1e-4f >= fadeSeconds_;
        if (finished || next_) {  // a new replacement cuts the running fade short
            retire(running_);
            running_ = std::move(incoming_);
            incoming_ = nullptr;
        }
    }
    if (!next_) return;
    RefPtr<Scene> next = std::move(next_);
    next_ = nullptr;
    // The leaving scene hears a cancel for every finger still down on it (the next scene never
    // gets that touch) and loses every effect still looping, even while it fades out.
    dispatcher_.cancelAllTouches();
    Audio::getInstance().stopLoopingEffects();
    if (sceneHook_) sceneHook_(next.get());
    // Its effects decode while it fades in, so their first play does not wait for a decoder.
    Audio::getInstance().decodeAhead(sounds_ahead::forScene(*next));
    // Replacing the scene always switches dispatching back on: a cut-short pause cannot freeze it.
    dispatcher_.setEnabled(true);
    if (nextFades_ && running_) {
        incoming_ = next;
        fadeElapsed_ = 0;
        incoming_->onEnter();
    } else {
        retire(running_);
        running_ = next;
        running_->onEnter();
    }
}

void Director::setDrawingEnabled(bool on) {
    drawing_ = on;
    textures::setDecodeAhead(on);
}

void Director::dropRenderer() {
    renderer_.reset();
    lastDrawn_.reset();
}

void Director::uploadAhead() {
    if (uploadedInFrame_ == frame_ || !currentGLContext() || gl_context::isLost()) return;
    uploadedInFrame_ = frame_;
    drawing_clock::Scope drawing;
    textures::uploadSome(kUploadBudgetMs);
}

bool Director::drawFrame(bool forKeeping) {
    if (!view_ || gl_context::isLost()) return false;
    drawing_clock::Scope drawing;
    // A few of the pictures decoded meanwhile go up before this frame draws.
    uploadAhead();
    view_->bindDrawTarget();
    if (!renderer_) {
        renderer_ = std::make_unique<Renderer>();
        if (!renderer_->initGL()) {
            renderer_.reset();
            return false;
        }
    }
    Renderer& r = *renderer_;
    r.beginFrame(view_->pixelWidth(), view_->pixelHeight(), design_, {0, 0, 0, 1});
    r.setDrawingForKeeping(forKeeping);
    visitScene(r);
    if (!forKeeping) r.warmUpStep();
    r.endFrame();
    r.setDrawingForKeeping(false);
    return true;
}

void Director::visitScene(Renderer& r) {
    if (incoming_) drawTransition(r);
    else if (running_) running_->visit(r, Affine::identity(), 255);
}

std::optional<uint64_t> Director::signature() {
    // Before the first frame, and while the driver's shaders are being met, every frame draws.
    if (!view_ || !renderer_ || renderer_->warmingUp() || gl_context::isLost()) return std::nullopt;
    drawing_clock::Scope drawing;  // the drawing's own question
    Renderer& r = *renderer_;
    r.beginSignature(view_->pixelWidth(), view_->pixelHeight(), design_, {0, 0, 0, 1});
    visitScene(r);
    return r.endSignature();
}

bool Director::hasVisibleChanges() {
    const auto now = signature();
    return !now || now != lastDrawn_;
}

void Director::drawScene() {
    drawing_clock::Scope drawing;
    if (drawFrame(false)) view_->swapBuffers();
}

Picture Director::drawAndReadFrame(bool forKeeping) {
    drawing_clock::Scope drawing;
    Picture p;
    if (!drawFrame(forKeeping)) return p;
    // Read before the swap: afterwards a window's back buffer holds nothing defined.
    view_->bindDrawTarget();
    p.width = view_->pixelWidth();
    p.height = view_->pixelHeight();
    p.rgba = renderer_->readPixels(0, 0, p.width, p.height);
    unpremultiply(p.rgba);
    // The screen itself keeps everything: what was left out of the picture is drawn back
    // (where frames are shown at all).
    if (forKeeping && drawing_) drawFrame(false);
    lastDrawn_.reset();
    view_->swapBuffers();
    return p;
}

void Director::pictureOfNextFrame(std::function<void(const Picture&)> done) {
    if (done) pictureWishes_.push_back(std::move(done));
}

void Director::drawTransition(Renderer& r) {
    // Fade out the old scene to the colour, then the new one in from it.
    float half = fadeSeconds_ / 2;
    float t = std::clamp(fadeElapsed_, 0.0f, fadeSeconds_);
    bool firstHalf = t < half;
    Scene* shown = firstHalf ? running_.get() : incoming_.get();
    if (shown) shown->visit(r, Affine::identity(), 255);
    float cover = half > 0 ? (firstHalf ? t / half : 1 - (t - half) / half) : 1;
    auto a = static_cast<uint8_t>(std::clamp(cover, 0.0f, 1.0f) * 255);
    Color4B c{fadeColor_.r, fadeColor_.g, fadeColor_.b, a};
    Vertex v[4] = {{0, 0, 0, 0, c}, {design_.width, 0, 1, 0, c}, {0, design_.height, 0, 1, c},
                   {design_.width, design_.height, 1, 1, c}};
    r.drawQuad(nullptr, v, BlendFunc::Premultiplied);
}

}  // namespace eng
