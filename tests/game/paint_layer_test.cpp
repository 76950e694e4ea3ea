// The paint layer through a real GL context: a snapshot covers what it was given, a brush stroke
// wipes a band along the finger's path (shifted by the tool's offset), a move that does not
// travel wipes nothing, and the brush never stays in sight.
#include "frame/PaintLayer.h"
#include "test_gl.h"

#include <engine/assets.h>
#include <engine/director.h>
#include <engine/scene.h>

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#ifndef VELVARINE_ASSET_DIR
#define VELVARINE_ASSET_DIR "assets"
#endif

using namespace eng;

namespace {
struct PaintLayerTest : ::testing::Test {
    RefPtr<Scene> scene;
    Layer* layer = nullptr;
    RefPtr<LayerColor> oldLook;
    PaintLayer paint;

    void SetUp() override {
        ASSERT_NE(ProcessGL::get().context, nullptr) << SDL_GetError();
        assets::setRoot(VELVARINE_ASSET_DIR);
        Director::reset();
        scene = Scene::create();
        auto l = Layer::create();
        scene->addChild(l.get());
        layer = l.get();
        director().runWithScene(scene);
        paint.create(layer, 3, 1, 1);
        // The old look: opaque white over the whole grid, inside the layer like the character.
        oldLook = LayerColor::create({255, 255, 255, 255}, 768, 1024);
        layer->addChild(oldLook.get(), 1);
    }
    void TearDown() override {
        Director::reset();
        scene = nullptr;
    }
    // Alpha of the paint layer's texel at design point (x, y).
    int alphaAt(int x, int y) {
        auto px = paint.texture()->readPixels();
        return px[(static_cast<size_t>(1023 - y) * 768 + static_cast<size_t>(x)) * 4 + 3];
    }
};
}  // namespace

TEST_F(PaintLayerTest, StartsClearAndASnapshotCoversWhatItWasGiven) {
    EXPECT_EQ(alphaAt(384, 512), 0);
    layer->setScaleY(0.9f);  // a squeezed screen, as after the banner arrives
    paint.snapshot({oldLook.get()});
    for (auto [x, y] : {std::pair{1, 1}, {384, 512}, {766, 1022}}) EXPECT_EQ(alphaAt(x, y), 255) << x << "," << y;
    EXPECT_FLOAT_EQ(scene->getScaleY(), 1.0f) << "the scene's squeeze is put back";
    EXPECT_FLOAT_EQ(layer->getScaleY(), 0.9f);

    oldLook->setVisible(false);
    paint.snapshot({oldLook.get()});
    EXPECT_EQ(alphaAt(384, 512), 0) << "a hidden node draws nothing, and the old snapshot is gone";
}

TEST_F(PaintLayerTest, AStrokeWipesABandAlongThePathShiftedByTheOffset) {
    paint.snapshot({oldLook.get()});
    // Brush 5 x "fire.png" (32): a band about 160 high, centred 90 above the finger's path.
    paint.stroke({100, 400}, {300, 400}, {0, 90}, 5);
    EXPECT_LT(alphaAt(200, 490), 20);
    EXPECT_LT(alphaAt(120, 490), 20);
    EXPECT_EQ(alphaAt(200, 300), 255) << "below the band";
    EXPECT_EQ(alphaAt(500, 490), 255) << "past the end of the path";
    EXPECT_EQ(paint.brush()->getPosition(), (Vec2{12000, 12000})) << "the brush is out of sight again";

    paint.stroke({500, 700}, {500, 700}, {0, 0}, 5);
    EXPECT_EQ(alphaAt(500, 700), 255) << "a move that does not travel stamps nothing";

    paint.clear();
    EXPECT_EQ(alphaAt(200, 300), 0);
}
