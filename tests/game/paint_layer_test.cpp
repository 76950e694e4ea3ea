// The paint layer through a real GL context: a snapshot covers what it was given, a brush stroke
// wipes a band along the finger's path (shifted by the tool's offset) as a stamp every unit of
// travel would, a move that does not travel wipes nothing, and the brush never stays in sight.
#include "frame/PaintLayer.h"
#include "headless/offscreen_view.h"

#include <engine/assets.h>
#include <engine/director.h>
#include <engine/gl_context_loss.h>
#include <engine/scene.h>
#include <engine/texture.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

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
    RefPtr<RenderTexture> wholeLook;  // made by paintedWhole()

    void SetUp() override {
        ASSERT_TRUE(platform::offscreenGL().ready()) << platform::offscreenGL().error;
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
        wholeLook = nullptr;
        Director::reset();
        scene = nullptr;
    }
    // The pixels of `look` painted whole on a clear texture of the grid's size, squeezed as a
    // snapshot is: what the paint layer's texture must hold once it has taken that look.
    std::vector<unsigned char> paintedWhole(const std::vector<Node*>& look) {
        if (!wholeLook) {
            wholeLook = RenderTexture::create(768, 1024);
            wholeLook->setPosition(384, 512);
            layer->addChild(wholeLook.get(), 4);
            wholeLook->setVisible(false);
        }
        scene->setScaleY(0.8f);
        wholeLook->clear(0, 0, 0, 0);
        wholeLook->begin();
        for (Node* n : look) wholeLook->drawNode(n);
        wholeLook->end();
        scene->setScaleY(1);
        return wholeLook->readPixels();
    }
    // Alpha of what the paint layer shows at design point (x, y) (none while it is hidden).
    int alphaAt(int x, int y) {
        if (!paint.texture()->isVisible()) return 0;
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

namespace {
// A finger's path, given as the points of its moves, at one brush scale.
struct StrokeCase {
    const char* name;
    float scale;
    std::vector<Vec2> points;
};

std::vector<Vec2> dragOf(Vec2 from, Vec2 to, int moves) {
    std::vector<Vec2> points;
    for (int i = 0; i <= moves; ++i) points.push_back(from + (to - from) * (float(i) / float(moves)));
    return points;
}
}  // namespace

// The old look of a stroke, one stamp of the plain brush for every unit of travel, beside the
// spaced stamps: along the band's edges and at its ends the two wipe alike.
TEST_F(PaintLayerTest, SpacedStampsWipeTheSameBandAsAStampEveryUnit) {
    const StrokeCase cases[] = {
        {"one long move, big brush", 5, {{100, 400}, {600, 400}}},
        {"a slow drag, big brush", 5, dragOf({150, 300}, {550, 700}, 80)},
        {"a quick drag, small brush", 2, dragOf({100, 800}, {650, 650}, 9)},
        {"a short dab", 4, {{300, 300}, {303, 302}}},
    };
    auto reference = RenderTexture::create(768, 1024);
    reference->setPosition(384, 512);
    layer->addChild(reference.get(), 4);
    auto plainBrush = Sprite::create("fire.png");
    plainBrush->setBlendFunc(BlendFunc::Erase);
    layer->addChild(plainBrush.get(), -1);
    for (const StrokeCase& c : cases) {
        SCOPED_TRACE(c.name);
        paint.snapshot({oldLook.get()});
        reference->clear(1, 1, 1, 1);
        plainBrush->setScale(c.scale);
        reference->begin();
        for (size_t i = 1; i < c.points.size(); ++i) {
            const Vec2 a = c.points[i - 1], b = c.points[i];
            const float distance = std::hypot(b.x - a.x, b.y - a.y);
            for (float t = 0; t < distance; t += 1) {
                plainBrush->setPosition(a + (b - a) * (t / distance));
                reference->drawNode(plainBrush.get());
            }
        }
        reference->end();
        for (size_t i = 1; i < c.points.size(); ++i) paint.stroke(c.points[i - 1], c.points[i], {0, 0}, c.scale);

        const auto want = reference->readPixels(), got = paint.texture()->readPixels();
        int worst = 0, off = 0;
        for (size_t p = 3; p < want.size(); p += 4) {
            const int d = std::abs(int(want[p]) - int(got[p]));
            worst = std::max(worst, d);
            off += d > 24;
        }
        EXPECT_LE(worst, 40);
        EXPECT_LE(off, 300) << "texels that differ by more than a tenth";
    }
}

// A lost GL context takes the texture's pixels; once restored, the layer paints again what it
// held: the snapshot as it was taken (its nodes have changed since) and every stroke, also one
// made while the context was lost.
TEST_F(PaintLayerTest, ALostContextGivesBackWhatWasPainted) {
    auto picture = Sprite::create("fire.png");
    picture->setPosition(200, 600);
    picture->setScale(4);
    layer->addChild(picture.get(), 2);
    oldLook->setColor({200, 120, 40});
    paint.snapshot({oldLook.get(), picture.get()});
    oldLook->setVisible(false);  // the new look: the snapshot is all that keeps the old one
    picture->setVisible(false);
    paint.stroke({100, 400}, {300, 400}, {0, 90}, 5);
    paint.stroke({300, 400}, {420, 300}, {0, 90}, 5);
    const auto painted = paint.texture()->readPixels();

    gl_context::lost();
    paint.stroke({420, 300}, {600, 200}, {0, 0}, 3);  // painted once the context is back
    gl_context::restored();
    const auto restored = paint.texture()->readPixels();
    ASSERT_EQ(restored.size(), painted.size());
    size_t differ = 0;
    for (size_t i = 0; i < painted.size(); ++i) {
        const int x = int(i / 4 % 768), y = 1023 - int(i / 4 / 768);
        const bool lastStroke = x > 360 && x < 660 && y > 140 && y < 360;
        if (!lastStroke) differ += restored[i] != painted[i];
    }
    EXPECT_EQ(differ, 0u) << "bytes that differ away from the stroke made while lost";
    EXPECT_LT(alphaAt(510, 250), 20) << "the stroke made while the context was lost";
    EXPECT_EQ(alphaAt(700, 900), 255) << "the snapshot is back";
}

// A snapshot paints again only where the texture differs from it, so whatever came before (strokes,
// a clear, a changed look, a look prepared ahead, a lost context) it must hold what painting the
// look on a clear texture gives, byte for byte.
TEST_F(PaintLayerTest, ASnapshotHoldsWhatPaintingItAfreshGivesWhateverCameBefore) {
    auto picture = Sprite::create("fire.png");
    picture->setScale(4);
    layer->addChild(picture.get(), 2);
    picture->getTexture()->glName();  // up now, as the screen's drawing would have it
    oldLook->setOpacity(200);
    const std::vector<Node*> look{oldLook.get(), picture.get()};
    struct Case {
        const char* name;
        void (*before)(PaintLayerTest& t, Sprite* picture);
    };
    const Case cases[] = {
        {"strokes since the last one", [](PaintLayerTest& t, Sprite*) {
             t.paint.stroke({100, 400}, {300, 420}, {0, 90}, 5);
         }},
        {"strokes, then a clear", [](PaintLayerTest& t, Sprite*) {
             t.paint.stroke({100, 400}, {300, 420}, {0, 90}, 5);
             t.paint.clear();
         }},
        {"the picture moved, tinted and turned", [](PaintLayerTest& t, Sprite* picture) {
             t.paint.clear();
             picture->setPosition(picture->getPosition() + Vec2{37, -21});
             picture->setColor({90, 200, 255});
             picture->setRotation(30);
         }},
        {"the picture hidden", [](PaintLayerTest&, Sprite* picture) { picture->setVisible(false); }},
        {"another look prepared ahead, then this one taken", [](PaintLayerTest& t, Sprite* picture) {
             t.paint.clear();
             picture->setPosition({600, 800});
             t.paint.prepare({t.oldLook.get(), picture});
             for (int i = 0; i < 30; ++i) director().mainLoop(1.0f / 60);
             picture->setPosition({250, 300});
         }},
        {"a context lost and given back while cleared", [](PaintLayerTest& t, Sprite*) {
             t.paint.clear();
             gl_context::lost();
             gl_context::restored();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        picture->setPosition({250, 600});
        picture->setVisible(true);
        picture->setRotation(0);
        picture->setColor({255, 255, 255});
        paint.snapshot(look);
        c.before(*this, picture.get());
        paint.snapshot(look);

        EXPECT_TRUE(paint.texture()->readPixels() == paintedWhole(look));
        EXPECT_TRUE(paint.texture()->isVisible()) << "a snapshot shows";
    }
}

// A look prepared ahead is painted ahead whatever its pictures' state: decoded or not, up or not,
// alone or on a shared page, with frames drawn or not (where they are not, nothing else makes
// them go up), so that taking it paints nothing at all.
TEST_F(PaintLayerTest, ALookPreparedAheadIsPaintedBeforeItIsTakenWhateverItsPictures) {
    struct Case {
        const char* name;
        const char* picture;
        bool framesDrawn;
    };
    const Case cases[] = {
        {"a big picture never drawn, frames not drawn", "Feet_Spa_leg.png", false},
        {"a small picture on a shared page, frames not drawn", "Feet_Spa_nail_cut_1.png", false},
        {"a big picture the screen does not show, frames drawn", "Feet_Spa_leg.png", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        director().setDrawingEnabled(c.framesDrawn);
        paint.clear();
        textures::releaseUnused();  // nothing of the last case's picture is left
        auto picture = Sprite::create(c.picture);
        picture->setPosition(300, 500);
        layer->addChild(picture.get(), 2);
        const std::vector<Node*> look{oldLook.get(), picture.get()};
        ASSERT_FALSE(picture->getTexture()->readyToDraw());

        paint.prepare(look);
        // Frames until the picture is up (it decodes on another thread), then those its tiles take.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        int framesUp = 0;
        while (framesUp < 40 && std::chrono::steady_clock::now() < deadline) {
            director().mainLoop(1.0f / 60);
            if (picture->getTexture()->readyToDraw()) ++framesUp;
            else std::this_thread::yield();
        }
        EXPECT_TRUE(paint.texture()->readPixels() == paintedWhole(look)) << "the look is in the texture before it is taken";

        // Render textures draw through the shared renderer while the director has none.
        const int calls = Renderer::shared()->drawCalls();
        paint.snapshot(look);
        EXPECT_EQ(Renderer::shared()->drawCalls(), calls) << "taking the look prepared paints nothing";
        picture->removeFromParent();
    }
    director().setDrawingEnabled(true);
}
