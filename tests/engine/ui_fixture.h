/*
 * Prepares widget tests on top of the scene fixture: it writes solid-colour PNG files to a
 * temporary folder, makes that folder the asset root, and puts a listening layer at the bottom of
 * the scene. Touches that no widget swallows reach that layer and raise a counter, which tests use
 * to tell swallowed from ignored. Fixtures that derive from it must run its SetUp() before they
 * create widgets, since the pictures have to exist by then.
 */
#pragma once
// A running scene with the widget pictures written into a temporary asset folder, and a layer
// underneath that counts the touches falling through to it.
#include "scene_fixture.h"

#include <engine/assets.h>
#include <engine/scene.h>

#include <stb_image_write.h>

#include <filesystem>
#include <string>
#include <vector>

inline void writePicture(const std::filesystem::path& dir, const char* name, int w, int h, unsigned char value = 200) {
    // One value fills all four channels, so 200 gives a slightly transparent grey and 255 an
    // opaque white.
    std::vector<unsigned char> px(static_cast<size_t>(w * h * 4), value);
    stbi_write_png((dir / name).string().c_str(), w, h, 4, px.data(), w * 4);
}

struct Ui : SceneFixture {
    std::filesystem::path dir;
    eng::RefPtr<eng::Layer> below;
    int belowTouches = 0;

    void SetUp() override {
        SceneFixture::SetUp();
        dir = std::filesystem::temp_directory_path() / ("velvarine-ui-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        writePicture(dir, "tool.png", 120, 120);
        writePicture(dir, "tool_on.png", 120, 120);
        writePicture(dir, "tool_off.png", 120, 120);
        writePicture(dir, "item.png", 100, 100);
        writePicture(dir, "item_on.png", 100, 100);
        eng::assets::setRoot(dir.string());

        below = eng::Layer::create();
        // Far below the z-orders the tests use, so widgets are asked before it.
        scene->addChild(below, -100);
        belowTouches = 0;
        auto l = eng::EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this](eng::Touch*, eng::Event*) { ++belowTouches; return true; };
        eng::director().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, below);
    }
    void TearDown() override {
        SceneFixture::TearDown();
        std::filesystem::remove_all(dir);
    }

    // Down at `from`, `steps` moves one a frame, up at `to`.
    static void drag(eng::Vec2 from, eng::Vec2 to, int steps = 10) {
        touch(eng::TouchPhase::Began, from.x, from.y);
        frames();
        // The last step lands exactly on `to`. With `steps` 0 the loop is skipped and the drag
        // becomes a plain tap.
        for (int i = 1; i <= steps; ++i) {
            eng::Vec2 at = from + (to - from) * (float(i) / float(steps));
            touch(eng::TouchPhase::Moved, at.x, at.y);
            frames();
        }
        touch(eng::TouchPhase::Ended, to.x, to.y);
        frames();
    }
};
