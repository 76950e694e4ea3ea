#pragma once
// Scene tests: a game screen running in the headless director with the real pictures (their
// sizes decide every hit), a scripted host, a silent recording audio backend, a seeded random
// source and fresh saved settings. Touches go through the engine's real dispatch.
#include "game_fixture.h"

#include "bridge/ScriptedHost.h"
#include "frame/ActivityLayer.h"

#include <engine/assets.h>
#include <engine/random.h>
#include <engine/ui.h>

#include <algorithm>
#include <functional>
#include <set>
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
    // The class name of the screen's layer ("" before the first scene).
    static std::string runningScreen() {
        auto* scene = eng::director().getCurrentScene();
        if (!scene || scene->getChildren().empty()) return "";
        return scene->getChildren()[0]->typeName();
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

    // Picks tool n of an activity's strip as a player would: drags inside the strip (at height
    // stripY) while the button is off screen, taps it and lets the tool arrive.
    static void pickTool(const ActivityLayer* activity, int n, float stripY) {
        eng::Node* button = activity->getToolButtons()[static_cast<size_t>(n - 1)];
        for (int tries = 0; tries < 5; ++tries) {
            eng::Rect box = button->getWorldBoundingBox();
            if (box.minX() >= 0 && box.maxX() <= 768) break;
            float shift = std::clamp(384 - box.midX(), -500.0f, 500.0f);
            drag({384 - shift / 2, stripY}, {384 + shift / 2, stripY}, 10);
            seconds(0.6f);
        }
        tap(centreOf(button));
        seconds(0.6f);
    }
    // One touch: down at `start`, one move to each point, up at the last.
    static void stroke(eng::Vec2 start, const std::vector<eng::Vec2>& points) {
        touch(eng::TouchPhase::Began, start);
        frames();
        for (eng::Vec2 p : points) {
            touch(eng::TouchPhase::Moved, p);
            frames();
        }
        touch(eng::TouchPhase::Ended, points.empty() ? start : points.back());
        frames();
    }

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
    // How often an effect has been played so far.
    size_t timesPlayed(const std::string& file) const {
        auto played = soundsPlayed();
        return static_cast<size_t>(std::count(played.begin(), played.end(), file));
    }
    // How many praise words a step's celebration has said so far.
    size_t praised() const {
        static const std::set<std::string> words = {"cool.mp3",  "Fantastic!.mp3", "good.mp3",    "nice.mp3",  "nice1.mp3",
                                                    "ohwow.mp3", "owsome.mp3",     "Perfect.mp3", "pretty.mp3"};
        size_t n = 0;
        for (auto& f : soundsPlayed()) n += words.count(f);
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
