#pragma once
// Scene tests: a game screen running in the headless director with the real pictures (their
// sizes decide every hit), a scripted host, a silent recording audio backend, a seeded random
// source and fresh saved settings. Touches go through the engine's real dispatch.
#include "game_fixture.h"

#include "bridge/ScriptedHost.h"

#include <engine/assets.h>
#include <engine/random.h>
#include <engine/ui.h>

#include <functional>
#include <string>
#include <vector>

#ifndef VELVARINE_ASSET_DIR
#define VELVARINE_ASSET_DIR "assets"
#endif

struct SceneTest : GameFixture {
    ScriptedHost* host = nullptr;
    std::vector<std::string> missingAssets;

    void SetUp() override {
        GameFixture::SetUp();
        eng::assets::setRoot(VELVARINE_ASSET_DIR);
        eng::assets::resetReported();
        eng::assets::setMissingHook([this](const std::string& f) { missingAssets.push_back(f); });
        host = &ScriptedHost::install();
        settings::open(storePath());
        eng::Random::getInstance().seed(7);
    }
    void TearDown() override {
        eng::assets::setMissingHook(nullptr);
        GameFixture::TearDown();
    }

    // Runs a scene as the only one and lets its first frames pass.
    template <class Factory>
    void show(Factory make, int settle = 2) {
        eng::director().runWithScene(make());
        frames(settle);
    }
    // The screen's layer: the running scene's first child.
    template <class T>
    static T* layer() {
        auto* scene = eng::director().getCurrentScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(scene->getChildren()[0].get());
    }

    static void touch(eng::TouchPhase p, eng::Vec2 at) { eng::director().queueTouch(p, 0, at); }
    static void tap(eng::Vec2 at) {
        touch(eng::TouchPhase::Began, at);
        frames();
        touch(eng::TouchPhase::Ended, at);
        frames();
    }
    // Down at `from`, `steps` moves one a frame, up at `to`.
    static void drag(eng::Vec2 from, eng::Vec2 to, int steps = 10) {
        touch(eng::TouchPhase::Began, from);
        frames();
        for (int i = 1; i <= steps; ++i) {
            touch(eng::TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            frames();
        }
        touch(eng::TouchPhase::Ended, to);
        frames();
    }
    static void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

    // Every node below the running scene, in tree order.
    static std::vector<eng::Node*> allNodes() {
        std::vector<eng::Node*> out;
        auto walk = [&](auto&& self, eng::Node* n) -> void {
            out.push_back(n);
            for (auto& c : n->getChildren()) self(self, c.get());
        };
        if (auto* s = eng::director().getCurrentScene()) walk(walk, s);
        return out;
    }
    static std::vector<eng::Node*> nodesShowing(const std::string& picture) {
        std::vector<eng::Node*> out;
        for (auto* n : allNodes())
            if (auto* p = n->pictureFile(); p && *p == picture) out.push_back(n);
        return out;
    }
    static eng::Vec2 centreOf(const eng::Node* n) {
        eng::Rect b = n->getWorldBoundingBox();
        return {b.midX(), b.midY()};
    }
    // How many times the host was asked for a method.
    int hostCalls(const std::string& method) const {
        int n = 0;
        for (auto& c : host->calls) n += c == method;
        return n;
    }
    // Files of the one-shot and looping effects played so far.
    std::vector<std::string> soundsPlayed() const {
        std::vector<std::string> out;
        for (auto& c : audio->calls())
            if (c.kind == eng::RecordingAudioBackend::Kind::PlayEffect) out.push_back(c.file);
        return out;
    }
};
