/*
 * Resets the director before and after each test, so no scene carries over. touch() only queues,
 * so call frames() afterwards to run the main loop; tap() does that itself, spending one frame on
 * Began and one on Ended.
 */
#pragma once
// A clean director with a running scene, stepped in fixed 1/60 s frames.
#include <engine/director.h>

#include <gtest/gtest.h>

struct SceneFixture : ::testing::Test {
    eng::RefPtr<eng::Scene> scene;

    void SetUp() override {
        eng::Director::reset();
        scene = eng::Scene::create();
        eng::director().runWithScene(scene);
    }
    void TearDown() override { eng::Director::reset(); }

    static void frames(int n = 1) {
        for (int i = 0; i < n; ++i) eng::director().mainLoop(1.0f / 60);
    }
    static void touch(eng::TouchPhase p, float x, float y) { eng::director().queueTouch(p, 0, {x, y}); }
    static void tap(float x, float y) {
        touch(eng::TouchPhase::Began, x, y);
        frames();
        touch(eng::TouchPhase::Ended, x, y);
        frames();
    }
};
