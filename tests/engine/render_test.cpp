// Drawing, checked by pixels in an offscreen GL ES 2 context: sprites (placed, turned, scaled),
// colour layers, particles, batching, clipping, the stretch onto the window, and render textures
// with their rules (they start clear, the eraser blend, shared ancestors cancel, hidden nodes
// draw nothing). The pictures are written by the tests into a temporary asset root.
#include "headless/offscreen_view.h"

#include <engine/actions.h>
#include <engine/assets.h>
#include <engine/director.h>
#include <engine/gl_context_loss.h>
#include <engine/particles.h>
#include <engine/screen_picture.h>
#include <engine/render_texture.h>
#include <engine/renderer.h>
#include <engine/sprite.h>
#include <engine/texture.h>

#include <GLES2/gl2.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <stb/stb_image_write.h>

namespace {

namespace fs = std::filesystem;
using eng::Color4B;
using eng::RefPtr;
using eng::Vec2;

struct Px {
    int r, g, b, a;
};

::testing::AssertionResult near(Px got, Px want, int tol = 4) {
    if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol &&
        std::abs(got.a - want.a) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << "," << got.a << "), want ("
                                         << want.r << "," << want.g << "," << want.b << "," << want.a << ")";
}

const Px kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255}, kWhite{255, 255, 255, 255};
const Px kClear{0, 0, 0, 255};  // what every frame starts from

struct RenderTest : ::testing::Test {
    fs::path root;
    std::vector<std::string> missing;
    RefPtr<eng::Scene> scene;
    platform::OffscreenView* view = nullptr;
    int viewW = 768, viewH = 1024;

    void SetUp() override {
        ASSERT_TRUE(platform::offscreenGL().ready()) << platform::offscreenGL().error;

        root = fs::temp_directory_path() / ("velvarine_render_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root);
        eng::assets::setRoot(root.string());
        eng::assets::resetReported();
        eng::assets::setMissingHook([this](const std::string& f) { missing.push_back(f); });
        // Top half red, bottom half blue, as the file is seen: a flipped picture shows.
        writePicture("halves.png", 20, 20, [](int, int y) { return y < 10 ? kRed : kBlue; });
        writePicture("white.png", 20, 20, [](int, int) { return kWhite; });
        writePicture("dot.png", 8, 8, [](int, int) { return kWhite; });

        eng::Director::reset();
        useView(viewW, viewH);
        scene = eng::Scene::create();
        eng::director().runWithScene(scene);
    }

    void TearDown() override {
        eng::Director::reset();
        scene = nullptr;
        eng::textures::clear();
        eng::particles::clearCache();
        eng::director().setOpenGLView(nullptr);
        eng::assets::setMissingHook(nullptr);
        eng::assets::resetReported();
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    void useView(int w, int h) {
        viewW = w;
        viewH = h;
        auto v = std::make_unique<platform::OffscreenView>(w, h);
        ASSERT_TRUE(v->ok());
        view = v.get();
        eng::director().setOpenGLView(std::move(v));
    }

    template <class F>
    void writePicture(const std::string& name, int w, int h, F colourAt) {
        std::vector<unsigned char> px(size_t(w) * size_t(h) * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Px c = colourAt(x, y);
                unsigned char* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
                p[0] = static_cast<unsigned char>(c.r);
                p[1] = static_cast<unsigned char>(c.g);
                p[2] = static_cast<unsigned char>(c.b);
                p[3] = static_cast<unsigned char>(c.a);
            }
        ASSERT_TRUE(stbi_write_png((root / name).c_str(), w, h, 4, px.data(), w * 4));
    }

    void writeFile(const std::string& name, const std::string& text) { std::ofstream(root / name) << text; }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) eng::director().mainLoop(1.0f / 60);
    }

    // Draws a frame and reads it back, bottom row first.
    std::vector<unsigned char> draw() {
        eng::director().drawScene();
        view->bindDrawTarget();
        std::vector<unsigned char> px(size_t(viewW) * size_t(viewH) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, viewW, viewH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    }
    // A screen pixel, y up.
    Px at(const std::vector<unsigned char>& px, int x, int y) const {
        const unsigned char* p = &px[(size_t(y) * size_t(viewW) + size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    int drawCalls() const { return eng::director().getRenderer()->drawCallsLastFrame(); }

    RefPtr<eng::Sprite> sprite(const std::string& file, Vec2 at, eng::Node* parent = nullptr) {
        auto s = eng::Sprite::create(file);
        s->setPosition(at);
        (parent ? parent : scene.get())->addChild(s.get());
        return s;
    }
};

// A texel of a render texture's read-back (top row first), y up.
Px texel(const std::vector<unsigned char>& px, int w, int h, int x, int y) {
    const unsigned char* p = &px[(size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

TEST_F(RenderTest, SpriteShowsItsPictureUprightAroundItsAnchor) {
    auto s = sprite("halves.png", {200, 300});
    EXPECT_EQ(s->getContentSize(), eng::Size(20, 20));
    auto px = draw();
    EXPECT_TRUE(near(at(px, 200, 305), kRed));   // the picture's top half is up
    EXPECT_TRUE(near(at(px, 200, 294), kBlue));
    EXPECT_TRUE(near(at(px, 191, 291), kBlue));  // its corners reach 10 units out
    EXPECT_TRUE(near(at(px, 208, 308), kRed));
    EXPECT_TRUE(near(at(px, 200, 312), kClear));
    EXPECT_TRUE(near(at(px, 188, 300), kClear));
}

TEST_F(RenderTest, RotatedAndScaledSpriteTurnsClockwiseAndGrows) {
    auto s = sprite("halves.png", {400, 500});
    s->setRotation(90);  // clockwise: the red top half turns to the right
    s->setScale(2);
    auto px = draw();
    EXPECT_TRUE(near(at(px, 415, 500), kRed));
    EXPECT_TRUE(near(at(px, 385, 500), kBlue));
    EXPECT_TRUE(near(at(px, 410, 517), kRed)) << "the right half reaches up 20 units";
    EXPECT_TRUE(near(at(px, 400, 523), kClear));
    EXPECT_TRUE(near(at(px, 423, 500), kClear));
}

TEST_F(RenderTest, FlippedSpriteMirrorsItsPicture) {
    auto s = sprite("halves.png", {200, 300});
    s->setFlippedY(true);
    auto px = draw();
    EXPECT_TRUE(near(at(px, 200, 305), kBlue));
    EXPECT_TRUE(near(at(px, 200, 294), kRed));
}

TEST_F(RenderTest, ColourAndOpacityTintTheSprite) {
    auto s = sprite("white.png", {100, 100});
    s->setColor({255, 0, 0});
    s->setOpacity(128);
    auto px = draw();
    EXPECT_TRUE(near(at(px, 100, 100), {128, 0, 0, 255}));
}

TEST_F(RenderTest, ColourLayerWithOpacityCoversItsSizeFromItsCorner) {
    auto layer = eng::LayerColor::create({0, 255, 0, 128}, 100, 50);
    layer->setPosition(400, 400);
    scene->addChild(layer.get());
    auto px = draw();
    EXPECT_TRUE(near(at(px, 401, 401), {0, 128, 0, 255}));
    EXPECT_TRUE(near(at(px, 498, 448), {0, 128, 0, 255}));
    EXPECT_TRUE(near(at(px, 502, 425), kClear));
    EXPECT_TRUE(near(at(px, 450, 452), kClear));

    layer->setOpacity(0);  // a fully transparent colour layer draws nothing at all
    draw();
    EXPECT_EQ(drawCalls(), 0);
}

TEST_F(RenderTest, DesignGridIsStretchedOverTheWholeWindow) {
    useView(384, 256);  // half as wide, a quarter as tall: exact fit, not letterboxed
    auto full = eng::LayerColor::create({255, 255, 255, 255}, 768, 1024);
    scene->addChild(full.get());
    auto s = sprite("halves.png", {200, 300});
    auto px = draw();
    EXPECT_TRUE(near(at(px, 0, 0), kWhite));
    EXPECT_TRUE(near(at(px, 383, 255), kWhite));
    EXPECT_TRUE(near(at(px, 100, 76), kRed));  // (200, 304) in design units
    EXPECT_TRUE(near(at(px, 100, 73), kBlue));
}

// Quads with one blend batch over up to eight textures; a run of one texture covering many pixels
// is a call of its own, small runs side by side share one call. Small pictures of their own files
// share a page, so taking turns costs them nothing. A batch that changes texture more than eight
// times is one call but for its very big runs.
TEST_F(RenderTest, QuadsWithOneBlendBatchOverUpToEightTexturesEachShowingItsOwn) {
    for (int i = 0; i < 50; ++i) sprite("white.png", {float(10 + i * 12), 100});
    draw();
    EXPECT_EQ(drawCalls(), 1);

    // Nine colours, each as a small picture (sharing a page) and as one too tall to share.
    std::vector<Px> colours;
    for (int i = 0; i < 9; ++i) {
        colours.push_back({(i * 97) % 256, (i * 41 + 60) % 256, 255 - i * 25, 255});
        writePicture("small" + std::to_string(i) + ".png", 6, 6, [&](int, int) { return colours.back(); });
        writePicture("tall" + std::to_string(i) + ".png", 6, 140, [&](int, int) { return colours.back(); });
    }
    // And one big enough that sampling every unit of a choosing call over it would cost much.
    writePicture("big1.png", 300, 300, [&](int, int) { return colours[1]; });
    struct Case {
        const char* what;
        const char* picture;
        int sprites;
        int (*colourOf)(int sprite);
        int drawCalls;
        const char* firstPicture = nullptr;  // instead of `picture` for the first sprite
    };
    const Case cases[] = {
        {"nine small pictures in turn", "small", 27, [](int i) { return i % 9; }, 1},
        {"two pictures taking turns", "tall", 20, [](int i) { return i % 2; }, 1},
        {"two pictures, ten of each (runs of many pixels)", "tall", 20, [](int i) { return i / 10; }, 2},
        {"eight pictures taking turns, then a ninth", "tall", 17, [](int i) { return i < 16 ? i % 8 : 8; }, 2},
        {"a big picture, then two taking turns", "tall", 20, [](int i) { return i == 0 ? 1 : i % 2 + 2; }, 2, "big"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren();
        frames(1);
        for (int i = 0; i < c.sprites; ++i)
            sprite(std::string(i == 0 && c.firstPicture ? c.firstPicture : c.picture) + std::to_string(c.colourOf(i)) + ".png",
                   {float(20 + i * 20), 300});
        const auto px = draw();
        EXPECT_EQ(drawCalls(), c.drawCalls);
        for (int i = 0; i < c.sprites; ++i) EXPECT_TRUE(near(at(px, 20 + i * 20, 300), colours[size_t(c.colourOf(i))])) << i;
    }

    // A flat colour among pictures shows its colour.
    auto flat = eng::LayerColor::create({10, 200, 30, 255}, 8, 8);
    flat->setPosition(600, 96);
    scene->addChild(flat.get());
    const auto px = draw();
    EXPECT_TRUE(near(at(px, 604, 100), {10, 200, 30, 255}));

    scene->removeAllChildren();
    frames(1);
    for (int i = 0; i < 6; ++i) {
        auto s = sprite("white.png", {float(20 + i * 30), 100});
        if (i >= 3) s->setBlendFunc(eng::BlendFunc::Additive);
    }
    draw();
    EXPECT_EQ(drawCalls(), 2) << "a change of blend ends the batch";
}

// Small pictures share a page whose storage grows as pictures arrive after it was first drawn:
// those already on it keep their looks, and the page goes when the last of them does.
TEST_F(RenderTest, SmallPicturesShareAPageThatGrowsAndGoesWithThem) {
    frames(1);
    const size_t before = eng::textures::residentBytes();
    auto colourOf = [](int i) { return Px{(i * 53) % 256, (i * 29 + 90) % 256, (i * 71 + 20) % 256, 255}; };
    auto place = [](int i) { return Vec2{float(30 + i % 20 * 36), float(100 + i / 20 * 40)}; };
    for (int i = 0; i < 60; ++i) writePicture("s" + std::to_string(i) + ".png", 30, 30, [&](int, int) { return colourOf(i); });
    sprite("s0.png", place(0));
    draw();
    const size_t onePicture = eng::textures::residentBytes() - before;
    EXPECT_LT(onePicture, size_t(512 * 40 * 4)) << "a page only as tall as its one picture needs";
    for (int i = 1; i < 60; ++i) sprite("s" + std::to_string(i) + ".png", place(i));
    const auto px = draw();
    EXPECT_EQ(drawCalls(), 1) << "sixty pictures on one page";
    for (int i = 0; i < 60; ++i) EXPECT_TRUE(near(at(px, int(place(i).x), int(place(i).y)), colourOf(i))) << i;

    scene->removeAllChildren();
    frames(1);
    eng::textures::releaseUnused();
    EXPECT_EQ(eng::textures::residentBytes(), before);
}

// Power-of-two sides are stored a texel longer than the picture: scaled up, such a picture must
// still end in its own edge colour, as any other does, and a render texture of such a size
// still shows all of itself.
TEST_F(RenderTest, PicturesOfAnySizeEndInTheirOwnEdgeColourWhenScaledUp) {
    struct Case {
        int w, h;
    };
    const Case cases[] = {{1, 1}, {4, 4}, {2, 8}, {16, 5}, {5, 3}};
    const Px kEdge{0, 200, 0, 255};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        scene->removeAllChildren();
        frames(1);
        const std::string file = "edge" + std::to_string(c.w) + "x" + std::to_string(c.h) + ".png";
        // Red inside; the last column and the top row (as the file is seen, row 0) the edge colour.
        writePicture(file, c.w, c.h, [&](int x, int y) { return x == c.w - 1 || y == 0 ? kEdge : kRed; });
        auto s = sprite(file, {300, 400});
        s->setAnchorPoint({0, 0});
        s->setScale(9);
        const auto px = draw();
        const int right = 300 + c.w * 9 - 1, top = 400 + c.h * 9 - 1;
        EXPECT_TRUE(near(at(px, right, 400 + c.h * 9 / 2), kEdge, 6)) << "its right edge";
        EXPECT_TRUE(near(at(px, 300 + c.w * 9 / 2, top), kEdge, 6)) << "its top edge";
        EXPECT_TRUE(near(at(px, right, top), kEdge, 6)) << "its corner";
        EXPECT_TRUE(near(at(px, right + 1, top + 1), kClear)) << "nothing past it";
    }

    scene->removeAllChildren();
    frames(1);
    auto rt = eng::RenderTexture::create(64, 32);
    rt->setAnchorPoint({0, 0});
    rt->setPosition(100, 100);
    scene->addChild(rt.get());
    rt->clear(0, 0, 1, 1);
    const auto px = draw();
    EXPECT_TRUE(near(at(px, 163, 131), kBlue)) << "a 64 x 32 render texture's far corner";
    EXPECT_TRUE(near(at(px, 164, 132), kClear));
}

// The director lets the renderer draw one kind of batch a frame until the driver has met them
// all; the frames show exactly what they would without it, and the figures count only the scene.
TEST_F(RenderTest, WarmingUpTheDriversShadersLeavesEveryFrameAsItWouldBe) {
    for (int i = 0; i < 5; ++i) sprite(i % 2 ? "halves.png" : "white.png", {float(40 + i * 30), 200});
    auto added = sprite("dot.png", {400, 500});
    added->setBlendFunc(eng::BlendFunc::Additive);
    auto rt = eng::RenderTexture::create(40, 40);
    rt->setPosition(600, 600);
    scene->addChild(rt.get());
    rt->clear(0, 1, 0, 0.5f);
    const auto first = draw();
    const int calls = drawCalls();
    int frame = 1;
    while (eng::director().getRenderer()->warmUpStep()) ++frame;  // outside a frame it draws nothing
    EXPECT_EQ(frame, 1);
    std::vector<unsigned char> later;
    for (; frame < 60; ++frame) {
        later = draw();
        ASSERT_EQ(drawCalls(), calls) << "frame " << frame;
        ASSERT_EQ(later, first) << "frame " << frame;
    }
    // Inside a frame, every kind is met within a bounded number of steps.
    auto& r = *eng::director().getRenderer();
    r.beginFrame(viewW, viewH, {float(viewW), float(viewH)}, {0, 0, 0, 1});
    EXPECT_FALSE(r.warmUpStep()) << "all met in the first frames";
    r.endFrame();
}

// Drawing only what changed: a frame that would look as the last one drawn is not drawn (the
// game still steps), and any change of what shows is.
TEST_F(RenderTest, FramesThatWouldLookTheSameAreNotDrawnAgain) {
    struct CountingView : platform::OffscreenView {
        int* swaps;
        CountingView(int w, int h, int* s) : OffscreenView(w, h), swaps(s) {}
        void swapBuffers() override { ++*swaps; }
    };
    int swaps = 0;
    eng::director().setOpenGLView(std::make_unique<CountingView>(viewW, viewH, &swaps));
    eng::director().setDrawingOnlyChanges(true);
    auto s = sprite("white.png", {200, 200});
    auto rt = eng::RenderTexture::create(20, 20);
    rt->setPosition(500, 500);
    scene->addChild(rt.get());
    frames(40);  // past the driver's warm-up, which draws every frame
    struct Case {
        const char* what;
        std::function<void()> change;
        bool drawn;
    };
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"a sprite moves", [&] { s->setPosition(210, 200); }, true},
        {"it is put where it is", [&] { s->setPosition(210, 200); }, false},
        {"a sprite is tinted", [&] { s->setColor({255, 0, 0}); }, true},
        {"a sprite shows another picture", [&] { s->setTexture("halves.png"); }, true},
        {"a sprite is hidden", [&] { s->setVisible(false); }, true},
        {"a render texture is painted", [&] { rt->clear(0, 1, 0, 1); }, true},
        {"a node is added", [&] { sprite("dot.png", {300, 300}); }, true},
        {"the host asks for a frame", [] { eng::director().drawNextFrameAnyway(); }, true},
        {"a picture of the screen is wished", [] { eng::director().pictureOfNextFrame([](const eng::Picture&) {}); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frames(3);
        const int before = swaps;
        const uint64_t frame = eng::director().getFrameCount();
        c.change();
        frames(1);
        EXPECT_EQ(swaps > before, c.drawn);
        EXPECT_EQ(eng::director().getFrameCount(), frame + 1) << "the game steps either way";
    }
    s->setVisible(true);
    s->runAction(eng::RepeatForever::create(eng::RotateBy::create(1, 90)).get());
    frames(3);
    const int before = swaps;
    frames(5);
    EXPECT_EQ(swaps, before + 5) << "an action under way changes every frame";
}

TEST_F(RenderTest, ClipsNestAndIntersect) {
    auto& d = eng::director();
    d.drawScene();  // makes the renderer
    eng::Renderer& r = *d.getRenderer();
    view->bindDrawTarget();
    r.beginFrame(viewW, viewH, {768, 1024}, {0, 0, 0, 1});
    r.pushClip({100, 100, 200, 200});
    r.pushClip({200, 150, 300, 100});  // leaves 200..300 x 150..250
    Color4B w{255, 255, 255, 255};
    eng::Vertex v[4] = {{0, 0, 0, 0, w}, {768, 0, 1, 0, w}, {0, 1024, 0, 1, w}, {768, 1024, 1, 1, w}};
    r.drawQuad(nullptr, v, eng::BlendFunc::Premultiplied);
    r.popClip();
    r.popClip();
    eng::Vertex dot[4] = {{0, 0, 0, 0, w}, {10, 0, 1, 0, w}, {0, 10, 0, 1, w}, {10, 10, 1, 1, w}};
    r.drawQuad(nullptr, dot, eng::BlendFunc::Premultiplied);  // unclipped again
    r.endFrame();
    std::vector<unsigned char> px(size_t(viewW) * size_t(viewH) * 4);
    glReadPixels(0, 0, viewW, viewH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    EXPECT_TRUE(near(at(px, 250, 200), kWhite));
    EXPECT_TRUE(near(at(px, 150, 200), kClear));
    EXPECT_TRUE(near(at(px, 250, 270), kClear));
    EXPECT_TRUE(near(at(px, 5, 5), kWhite));
}

TEST_F(RenderTest, MissingOrBrokenPictureDrawsNothingAndIsReportedOnce) {
    writeFile("broken.png", "this is not a picture");
    auto a = sprite("nowhere.png", {100, 100});
    auto b = sprite("nowhere.png", {200, 100});
    auto c = sprite("broken.png", {300, 100});
    EXPECT_EQ(a->getContentSize(), eng::Size());
    EXPECT_EQ(*a->pictureFile(), "nowhere.png");
    draw();
    EXPECT_EQ(drawCalls(), 0);
    EXPECT_EQ(missing, (std::vector<std::string>{"nowhere.png", "broken.png"}));
}

TEST_F(RenderTest, PicturesAreSharedAndSizesKnownBeforeDecoding) {
    EXPECT_EQ(eng::textures::sizeOf("halves.png"), eng::Size(20, 20));
    EXPECT_EQ(eng::textures::sizeOf("nowhere.png"), eng::Size());
    auto t1 = eng::textures::get("halves.png");
    auto t2 = eng::textures::get("halves.png");
    EXPECT_EQ(t1, t2);
    // A sprite swapping its picture by name takes the new picture's size.
    writePicture("wide.png", 30, 6, [](int, int) { return kGreen; });
    auto s = sprite("halves.png", {100, 100});
    s->setTexture("wide.png");
    EXPECT_EQ(s->getContentSize(), eng::Size(30, 6));
    auto px = draw();
    EXPECT_TRUE(near(at(px, 114, 102), kGreen));
}

TEST_F(RenderTest, AScenesPicturesThatNoOtherSceneUsesGoWithIt) {
    writePicture("old.png", 10, 10, [](int, int) { return kRed; });
    writePicture("both.png", 10, 10, [](int, int) { return kGreen; });
    writePicture("new.png", 10, 10, [](int, int) { return kBlue; });
    sprite("old.png", {100, 100});
    sprite("both.png", {200, 100});
    draw();
    ASSERT_EQ(eng::textures::cachedFiles().size(), 2u);
    const size_t twoPictures = eng::textures::residentBytes();

    auto next = eng::Scene::create();
    for (const char* file : {"both.png", "new.png"}) next->addChild(eng::Sprite::create(file).get());
    eng::director().replaceSceneWithFade(next.get(), 0.3f);
    scene = next = nullptr;  // the director holds them now
    frames(2);
    EXPECT_EQ(eng::textures::cachedFiles().size(), 3u) << "while the fade runs, both scenes keep theirs";
    frames(30);
    EXPECT_EQ(eng::textures::cachedFiles().size(), 2u);
    EXPECT_EQ(eng::textures::residentBytes(), twoPictures) << "the old picture's GL texture is given back";

    // A picture let go loads again when a scene asks for it.
    auto back = eng::Scene::create();
    auto again = eng::Sprite::create("old.png");
    again->setPosition(50, 50);
    back->addChild(again.get());
    eng::director().replaceScene(back.get());
    scene = back;
    frames(1);
    EXPECT_TRUE(near(at(draw(), 50, 50), kRed));
    EXPECT_EQ(eng::textures::cachedFiles().size(), 1u);
}

namespace {
// A picture with something different in every texel, part transparent, so any slip of a texel
// or of the edge shows.
Px patterned(int x, int y) {
    return {(x * 53 + y * 17) % 256, (x * 11 + y * 71) % 256, (x * y * 7) % 256, y < 2 ? 0 : 120 + (x * 13) % 136};
}
}  // namespace

TEST_F(RenderTest, ANewScenesPicturesGoUpDuringTheFadeAndABigOneInPartsShowsWhole) {
    // 400 x 400: more than one part of an upload.
    writePicture("big.png", 400, 400, patterned);
    writePicture("small.png", 10, 10, [](int, int) { return kGreen; });
    auto next = eng::Scene::create();
    auto big = eng::Sprite::create("big.png");
    big->setPosition(384, 512);
    next->addChild(big.get());
    next->addChild(eng::Sprite::create("small.png").get());
    const size_t before = eng::textures::residentBytes();
    eng::director().replaceSceneWithFade(next.get(), 0.3f);
    // Decoding runs on its own threads, on their time: wait for it, then run frames.
    for (int ms = 0; ms < 5000 && !big->getTexture()->decodeDone(); ++ms) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    frames(4);  // the old scene still shows; each frame sends at least one part
    ASSERT_TRUE(eng::director().isInTransition());
    const size_t ahead = eng::textures::residentBytes();
    EXPECT_GE(ahead, before + (400 * 400 + 10 * 10) * 4);
    frames(30);
    const auto px = draw();
    EXPECT_EQ(eng::textures::residentBytes(), ahead) << "both uploaded ahead of the new scene's first frame";
    for (auto [x, y] : {std::pair{0, 0}, {399, 0}, {0, 399}, {399, 399}, {123, 301}, {250, 77}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        // Picture row y (top first) lands on screen row 512 + 200 - 1 - y.
        Px want = patterned(x, y);
        want = {want.r * want.a / 255, want.g * want.a / 255, want.b * want.a / 255, 255};
        EXPECT_TRUE(near(at(px, 184 + x, 711 - y), want, 3));
    }
}

struct AtlasTest : RenderTest {
    // "p.png" (13 x 9) and "q.png" (5 x 5, solid green) on one page, each in a gutter that
    // repeats its edge, with an opaque magenta frame around the gutters that must never show.
    void writeAtlas(const std::string& page = "page.png") {
        constexpr int W = 40, H = 24;
        std::vector<Px> px(W * H, Px{255, 0, 255, 255});
        auto place = [&](int x0, int y0, int w, int h, auto colour) {
            for (int y = -1; y <= h; ++y)
                for (int x = -1; x <= w; ++x)
                    px[size_t((y0 + y) * W + x0 + x)] = colour(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1));
        };
        place(3, 4, 13, 9, patterned);
        place(22, 10, 5, 5, [](int, int) { return kGreen; });
        writePicture(page, W, H, [&](int x, int y) { return px[size_t(y * W + x)]; });
        writeFile("atlases.txt", "# test\npage " + page + " 40 24\np.png\t3 4 13 9\nq.png\t22 10 5 5\n");
    }
};

TEST_F(AtlasTest, APictureOnAPageLooksAsItsOwnFileDoesScaledTurnedAndFlipped) {
    writePicture("p.png", 13, 9, patterned);
    struct Pose {
        float scale, rotation;
        bool flipX;
    };
    const Pose poses[] = {{1, 0, false}, {3.7f, 30, false}, {0.45f, 0, false}, {2.2f, -75, true}};
    auto frameOf = [&](const Pose& pose) {
        scene->removeAllChildren();
        auto s = sprite("p.png", {383.3f, 511.6f});
        s->setScale(pose.scale);
        s->setRotation(pose.rotation);
        s->setFlippedX(pose.flipX);
        return draw();
    };
    std::vector<std::vector<unsigned char>> own;
    for (const Pose& pose : poses) own.push_back(frameOf(pose));

    // The same asset root with the page and its index: the cache forgets what it knew.
    eng::textures::clear();
    writeAtlas();
    eng::assets::setRoot(root.string() + "/");
    ASSERT_NE(eng::textures::get("p.png")->page(), nullptr);
    EXPECT_EQ(eng::textures::sizeOf("p.png"), eng::Size(13, 9));
    for (size_t i = 0; i < std::size(poses); ++i) {
        SCOPED_TRACE(testing::Message() << "pose " << i);
        const auto atlas = frameOf(poses[i]);
        int worst = 0;
        for (size_t b = 0; b < atlas.size(); ++b) worst = std::max(worst, std::abs(int(atlas[b]) - int(own[i][b])));
        EXPECT_LE(worst, 1);
    }
}

// A lost context: nothing is drawn until it is restored, and then every kind of picture shows as
// it did (a picture of its own, one sharing a page, one on an atlas page, flat colour), and each
// render texture is made again clear for its owner to paint again.
TEST_F(AtlasTest, ALostContextIsRestoredWithEveryPictureAndRenderTexture) {
    writeAtlas();
    eng::assets::setRoot(root.string() + "/");
    writePicture("big.png", 400, 400, patterned);
    sprite("big.png", {384, 512});
    sprite("halves.png", {100, 100});
    sprite("p.png", {700, 100});
    auto flat = eng::LayerColor::create({10, 200, 30, 255}, 40, 40);
    flat->setPosition(20, 900);
    scene->addChild(flat.get());
    auto rt = eng::RenderTexture::create(50, 50);
    rt->setPosition(650, 900);
    scene->addChild(rt.get());
    int repaints = 0;
    auto paintIt = [&] {
        rt->clear(0, 0, 1, 1);
        ++repaints;
    };
    paintIt();
    rt->setOnRemade(paintIt);
    frames(2);
    const auto before = draw();

    eng::gl_context::lost();
    // What the context loses: every object but the view's (the platform makes that one again).
    view->bindDrawTarget();
    GLint viewFbo = 0, viewTex = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &viewFbo);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &viewTex);
    for (GLuint name = 1; name < 4096; ++name) {
        if (glIsTexture(name) && name != GLuint(viewTex)) glDeleteTextures(1, &name);
        if (glIsFramebuffer(name) && name != GLuint(viewFbo)) glDeleteFramebuffers(1, &name);
        if (glIsBuffer(name)) glDeleteBuffers(1, &name);
        if (glIsProgram(name)) glDeleteProgram(name);
    }
    const uint64_t frame = eng::director().getFrameCount();
    frames(3);
    EXPECT_EQ(eng::director().getFrameCount(), frame + 3) << "the game's time goes on";
    EXPECT_FALSE(eng::director().drawAndReadFrame().width) << "nothing is drawn while the context is lost";
    eng::gl_context::restored();
    EXPECT_EQ(repaints, 2) << "the render texture's owner paints it again";
    EXPECT_EQ(draw(), before);
}

TEST_F(AtlasTest, PicturesOfOnePageBatchAndAMissingPageLeavesEachToItsOwnFile) {
    writeAtlas();
    eng::assets::setRoot(root.string() + "/");
    for (int i = 0; i < 6; ++i) sprite(i % 2 ? "p.png" : "q.png", {float(20 + i * 30), 100});
    draw();
    EXPECT_EQ(drawCalls(), 1) << "alternating pictures of one page";

    eng::textures::clear();
    writeAtlas("gone.png");
    fs::remove(root / "gone.png");
    writePicture("q.png", 5, 5, [](int, int) { return kRed; });
    eng::assets::setRoot(root.string());
    scene->removeAllChildren();
    auto q = sprite("q.png", {300, 300});
    EXPECT_EQ(q->getContentSize(), eng::Size(5, 5));
    EXPECT_TRUE(near(at(draw(), 300, 300), kRed)) << "its own file";
    EXPECT_EQ(missing, (std::vector<std::string>{"gone.png"}));
}

TEST_F(RenderTest, ParticleSystemDrawsTintedParticlesAtItsEmitter) {
    writeFile("glow.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><integer>20</integer>
<key>duration</key><real>-1</real>
<key>emitterType</key><integer>0</integer>
<key>emissionRate</key><real>60</real>
<key>particleLifespan</key><real>5</real>
<key>speed</key><real>0</real>
<key>startParticleSize</key><real>16</real>
<key>finishParticleSize</key><real>16</real>
<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>1</real>
<key>startColorBlue</key><real>0</real><key>startColorAlpha</key><real>1</real>
<key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>1</real>
<key>finishColorBlue</key><real>0</real><key>finishColorAlpha</key><real>1</real>
<key>blendFuncSource</key><integer>1</integer>
<key>blendFuncDestination</key><integer>771</integer>
<key>textureFileName</key><string>dot.png</string>
</dict></plist>)");
    auto ps = eng::ParticleSystem::create("glow.plist");
    ASSERT_TRUE(ps->isLoaded());
    ps->setPosition(300, 300);
    ps->setColor({255, 0, 255});  // the node's colour multiplies the particles' yellow: red
    scene->addChild(ps.get());
    frames(10);
    ASSERT_GT(ps->getParticleCount(), 0u);
    auto px = draw();
    EXPECT_TRUE(near(at(px, 300, 300), kRed));
    EXPECT_TRUE(near(at(px, 300, 312), kClear));
}

// --- render textures ---

TEST_F(RenderTest, RenderTextureStartsFullyTransparentAndShowsThroughItsSprite) {
    auto rt = eng::RenderTexture::create(64, 32);
    ASSERT_TRUE(rt->hasGL());
    for (unsigned char c : rt->readPixels()) ASSERT_EQ(c, 0);
    rt->setPosition(300, 300);
    scene->addChild(rt.get());
    EXPECT_EQ(rt->getSprite()->getContentSize(), eng::Size(64, 32));
    auto px = draw();
    EXPECT_TRUE(near(at(px, 300, 300), kClear));
    rt->clear(0, 0, 1, 1);
    px = draw();
    EXPECT_TRUE(near(at(px, 269, 285), kBlue));  // it covers 268..332 x 284..316
    EXPECT_TRUE(near(at(px, 331, 315), kBlue));
    EXPECT_TRUE(near(at(px, 300, 318), kClear));
}

TEST_F(RenderTest, ReadPixelsGivesTheTopRowFirst) {
    auto rt = eng::RenderTexture::create(40, 40);
    scene->addChild(rt.get());
    rt->setPosition(100, 100);  // texel (x, y) is the point (80 + x, 80 + y)
    auto s = eng::Sprite::create("halves.png");
    s->setPosition(100, 100);
    rt->drawOnce(s.get());
    auto px = rt->readPixels();
    ASSERT_EQ(px.size(), 40u * 40u * 4u);
    EXPECT_TRUE(near(texel(px, 40, 40, 20, 25), kRed));
    EXPECT_TRUE(near(texel(px, 40, 40, 20, 14), kBlue));
    EXPECT_TRUE(near({px[(5 * 40 + 20) * 4], px[(5 * 40 + 20) * 4 + 1], px[(5 * 40 + 20) * 4 + 2], px[(5 * 40 + 20) * 4 + 3]},
                     {0, 0, 0, 0}))
        << "row 5 from the top is above the picture";
}

TEST_F(RenderTest, EraserBrushCutsAHoleThroughWhichTheSceneShows) {
    auto under = eng::LayerColor::create({0, 255, 0, 255}, 768, 1024);
    scene->addChild(under.get());
    auto rt = eng::RenderTexture::create(100, 100);
    rt->setPosition(300, 600);
    scene->addChild(rt.get());
    rt->clear(1, 1, 1, 1);
    auto brush = eng::Sprite::create("white.png");  // 20 x 20, opaque
    brush->setBlendFunc(eng::BlendFunc::Erase);
    brush->setPosition(300, 600);  // a brush outside the tree is placed on the screen
    rt->drawOnce(brush.get());
    auto soft = eng::Sprite::create("white.png");
    soft->setBlendFunc(eng::BlendFunc::Erase);
    soft->setOpacity(128);
    soft->setPosition(330, 630);
    rt->drawOnce(soft.get());

    auto tex = rt->readPixels();
    EXPECT_TRUE(near(texel(tex, 100, 100, 50, 50), {0, 0, 0, 0}));
    EXPECT_TRUE(near(texel(tex, 100, 100, 5, 5), kWhite));
    EXPECT_TRUE(near(texel(tex, 100, 100, 80, 80), {127, 127, 127, 127})) << "half the alpha goes, premultiplied";
    auto px = draw();
    EXPECT_TRUE(near(at(px, 300, 600), kGreen));
    EXPECT_TRUE(near(at(px, 260, 560), kWhite));
    EXPECT_TRUE(near(at(px, 330, 630), {128, 255, 128, 255}));
}

TEST_F(RenderTest, SharedAncestorsCancelWhileTheSceneIsScaled) {
    // A snapshot of the live art, taken with the running scene squeezed, lines up with the art.
    auto layer = eng::Layer::create();
    scene->addChild(layer.get());
    auto rt = eng::RenderTexture::create(200, 200);
    rt->setPosition(384, 512);  // texel (x, y) is the layer's point (284 + x, 412 + y)
    layer->addChild(rt.get());
    auto art = sprite("halves.png", {404, 532}, layer.get());
    auto expectSnapshot = [&](const char* when) {
        rt->clear(0, 0, 0, 0);
        rt->drawOnce(art.get());
        auto tex = rt->readPixels();
        EXPECT_TRUE(near(texel(tex, 200, 200, 120, 125), kRed)) << when;
        EXPECT_TRUE(near(texel(tex, 200, 200, 120, 114), kBlue)) << when;
        EXPECT_TRUE(near(texel(tex, 200, 200, 120, 132), {0, 0, 0, 0})) << when;
        EXPECT_TRUE(near(texel(tex, 200, 200, 108, 120), {0, 0, 0, 0})) << when;
    };
    expectSnapshot("unscaled");
    scene->setScale(0.6f, 0.8f);
    layer->setPosition(30, -40);
    expectSnapshot("scene scaled, layer moved");

    // And a node in a branch of its own still lands where it shows relative to the texture.
    auto branch = eng::Node::create();
    branch->setPosition(100, 0);
    layer->addChild(branch.get());
    auto other = sprite("halves.png", {304, 532}, branch.get());
    rt->clear(0, 0, 0, 0);
    rt->drawOnce(other.get());
    EXPECT_TRUE(near(texel(rt->readPixels(), 200, 200, 120, 125), kRed));
}

TEST_F(RenderTest, InvisibleNodesDrawNothingIntoARenderTexture) {
    auto rt = eng::RenderTexture::create(100, 100);
    rt->setPosition(50, 50);
    scene->addChild(rt.get());
    auto parent = eng::Node::create();
    scene->addChild(parent.get());
    auto shown = sprite("white.png", {20, 20}, parent.get());
    auto hidden = sprite("white.png", {80, 80}, parent.get());
    hidden->setVisible(false);
    rt->drawOnce(parent.get());  // a node brings its subtree
    auto tex = rt->readPixels();
    EXPECT_TRUE(near(texel(tex, 100, 100, 20, 20), kWhite));
    EXPECT_TRUE(near(texel(tex, 100, 100, 80, 80), {0, 0, 0, 0}));
    rt->clear(0, 0, 0, 0);
    parent->setVisible(false);
    rt->drawOnce(parent.get());
    for (unsigned char c : rt->readPixels()) ASSERT_EQ(c, 0);
}

TEST_F(RenderTest, RenderTextureWithoutAGLContextDoesNothingSafely) {
    const platform::OffscreenGL& gl = platform::offscreenGL();
    SDL_GL_MakeCurrent(gl.window, nullptr);
    auto rt = eng::RenderTexture::create(16, 16);
    ASSERT_TRUE(rt);
    auto s = eng::Sprite::create("white.png");
    rt->clear(1, 1, 1, 1);
    rt->drawOnce(s.get());
    EXPECT_FALSE(rt->hasGL());
    EXPECT_EQ(rt->readPixels(), std::vector<unsigned char>(16 * 16 * 4, 0));
    SDL_GL_MakeCurrent(gl.window, gl.context);
    // Once there is one, it starts out clear like any other.
    for (unsigned char c : rt->readPixels()) ASSERT_EQ(c, 0);
    EXPECT_TRUE(rt->hasGL());
}

TEST_F(RenderTest, RenderTextureDrawingBetweenFramesLeavesTheFrameIntact) {
    auto s = sprite("halves.png", {200, 300});
    auto rt = eng::RenderTexture::create(50, 50);
    rt->setPosition(600, 600);
    scene->addChild(rt.get());
    draw();
    rt->clear(1, 0, 0, 1);
    rt->drawOnce(s.get());
    auto px = draw();
    EXPECT_TRUE(near(at(px, 200, 305), kRed));
    EXPECT_TRUE(near(at(px, 200, 294), kBlue));
    EXPECT_TRUE(near(at(px, 600, 600), kRed));
}

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
// The game's own work: `ms` of this thread's CPU.
void busy(double ms) {
    for (const double until = threadCpuMs() + ms; threadCpuMs() < until;) {
    }
}

// Of a frame's CPU, what it spent drawing (the frame itself, render textures painted) is told
// apart from the game's own work; drawing between frames belongs to no frame, and a painting
// whose render texture went before it ended stops counting.
TEST_F(RenderTest, TheLastFramesDrawingIsToldApartFromTheGamesOwnWork) {
    auto big = sprite("white.png", {384, 512});
    big->setScale(30);
    auto rt = eng::RenderTexture::create(512, 512);
    struct Case {
        const char* name;
        bool framesDrawn;
        std::function<void()> before, inFrame;
        bool drawing;
    };
    const Case cases[] = {
        {"the game's work alone", false, {}, [] { busy(3); }, false},
        {"a render texture painted", false, {}, [&] {
             busy(1);
             rt->clear(0, 0, 1, 1);
             rt->drawOnce(big.get());
         }, true},
        {"the frame drawn", true, {}, [] { busy(1); }, true},
        {"a picture of the screen taken between frames", false, [] { eng::director().drawAndReadFrame(); }, [] { busy(3); }, false},
        {"a painting left unended, its texture gone", false, [] {
             auto gone = eng::RenderTexture::create(32, 32);
             gone->begin();
         }, [] { busy(3); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::director().setDrawingEnabled(c.framesDrawn);
        frames(2);  // the renderer made, the driver's shaders met
        double startedAt = 0, frameCpu = 0;
        eng::director().setFrameObserver([&](bool starting) {
            if (starting) startedAt = threadCpuMs();
            else frameCpu = threadCpuMs() - startedAt;
        });
        if (c.before) c.before();
        scene->scheduleOnce([&](float) { c.inFrame(); }, 0, "work");
        frames(1);
        eng::director().setFrameObserver(nullptr);
        const eng::DrawingCpu drawing = eng::director().drawingCpuLastFrame();
        if (c.drawing) {
            EXPECT_GT(drawing.mainThreadMs, 0);
            EXPECT_LE(drawing.mainThreadMs, frameCpu);
        } else {
            EXPECT_LT(drawing.mainThreadMs, frameCpu / 5);
        }
    }
}

}  // namespace

// A picture kept for the player is the frame the director draws, read back before it is shown:
// the view's real pixels (not the design grid), without the nodes left out of pictures, which
// still show on the screen and in screenshots; also in runs that otherwise draw no frames.
TEST_F(RenderTest, AKeptPictureIsTheDrawnFrameAtTheViewsPixelSizeWithoutTheNodesLeftOut) {
    useView(300, 400);
    sprite("white.png", {200, 300})->setColor({255, 0, 0});
    auto control = sprite("white.png", {600, 700});
    control->setColor({0, 0, 255});
    control->setLeftOutOfPictures(true);

    int calls = 0;
    eng::Picture kept;
    eng::director().pictureOfNextFrame([&](const eng::Picture& p) {
        ++calls;
        kept = p;
    });
    frames(1);
    ASSERT_EQ(calls, 1);
    ASSERT_EQ(kept.width, 300);
    ASSERT_EQ(kept.height, 400);
    // Top row first: design (200, 300) is pixel (78, 400 - 117).
    auto pixel = [](const eng::Picture& p, int x, int yDown) {
        const unsigned char* c = &p.rgba[(size_t(yDown) * size_t(p.width) + size_t(x)) * 4];
        return Px{c[0], c[1], c[2], c[3]};
    };
    EXPECT_TRUE(near(pixel(kept, 78, 400 - 117), kRed));
    EXPECT_TRUE(near(pixel(kept, 234, 400 - 273), kClear)) << "the control is left out";
    view->bindDrawTarget();
    eng::Picture screen{300, 400, eng::director().getRenderer()->readPixels(0, 0, 300, 400)};
    EXPECT_TRUE(near(pixel(screen, 234, 400 - 273), kBlue)) << "the screen never loses the control";

    eng::Picture shot = eng::director().drawAndReadFrame();
    EXPECT_TRUE(near(pixel(shot, 234, 400 - 273), kBlue)) << "a screenshot shows everything";
    frames(1);
    EXPECT_EQ(calls, 1) << "a wish is for one frame only";

    eng::director().setDrawingEnabled(false);
    eng::director().pictureOfNextFrame([&](const eng::Picture& p) { kept = p; });
    kept = {};
    frames(1);
    EXPECT_EQ(kept.width, 300) << "drawn for the picture where frames are not drawn";
}

TEST(Picture, PremultipliedColourIsMadeStraight) {
    struct Case {
        std::array<unsigned char, 4> framebuffer, straight;
    };
    const Case cases[] = {
        {{255, 255, 255, 255}, {255, 255, 255, 255}},  // opaque: as it is
        {{128, 0, 0, 128}, {255, 0, 0, 128}},          // half-covered red
        {{100, 50, 0, 200}, {128, 64, 0, 200}},        // rounded, not cut
        {{0, 0, 0, 0}, {0, 0, 0, 0}},                  // nothing at all: no division by zero
        {{200, 0, 0, 100}, {255, 0, 0, 100}},          // colour above its coverage stays in range
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> px(c.framebuffer.begin(), c.framebuffer.end());
        eng::unpremultiply(px);
        EXPECT_EQ(px, std::vector<unsigned char>(c.straight.begin(), c.straight.end()))
            << int(c.framebuffer[0]) << "," << int(c.framebuffer[1]) << "," << int(c.framebuffer[2]) << ","
            << int(c.framebuffer[3]);
    }
}
