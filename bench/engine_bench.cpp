// Frame cost (update plus drawing, finished on the GPU) of busy screens, and the GL draw calls
// per frame they need. Pictures and particle files are written into a temporary asset root.
// Run with SDL's offscreen video driver (set here when nothing else is asked for).
#include <engine/assets.h>
#include <engine/director.h>
#include <engine/particles.h>
#include <engine/renderer.h>
#include <engine/screen_picture.h>
#include <engine/sprite.h>
#include <engine/texture.h>

#include "headless/offscreen_view.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <stb/stb_image_write.h>

namespace {

namespace fs = std::filesystem;
constexpr int kW = 768, kH = 1024;
const char* kPictures[] = {"star.png", "heart.png", "bubble.png", "comb.png"};

// The offscreen screen, finishing each frame: the GPU's part of the frame counts too.
class BenchView : public platform::OffscreenView {
public:
    BenchView() : OffscreenView(kW, kH) {}
    void swapBuffers() override { glFinish(); }
};

void writeAssets(const fs::path& root) {
    fs::create_directories(root);
    for (int i = 0; i < 4; ++i) {
        const int n = 48 + 8 * i;
        std::vector<unsigned char> px(size_t(n) * n * 4);
        for (int p = 0; p < n * n; ++p) {
            int x = p % n - n / 2, y = p / n - n / 2;
            bool in = x * x + y * y < n * n / 4;
            px[p * 4 + 0] = static_cast<unsigned char>(80 + 40 * i);
            px[p * 4 + 1] = static_cast<unsigned char>(200 - 30 * i);
            px[p * 4 + 2] = 180;
            px[p * 4 + 3] = in ? 255 : 0;
        }
        stbi_write_png((root / kPictures[i]).c_str(), n, n, 4, px.data(), n * 4);
    }
    std::ofstream(root / "sparkle.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><integer>250</integer><key>duration</key><real>-1</real>
<key>emitterType</key><integer>0</integer><key>emissionRate</key><real>125</real>
<key>particleLifespan</key><real>2</real><key>particleLifespanVariance</key><real>0.5</real>
<key>angle</key><real>90</real><key>angleVariance</key><real>180</real>
<key>speed</key><real>80</real><key>speedVariance</key><real>30</real>
<key>gravityy</key><real>-30</real><key>sourcePositionVariancex</key><real>40</real>
<key>startParticleSize</key><real>24</real><key>finishParticleSize</key><real>6</real>
<key>rotationStart</key><real>0</real><key>rotationEnd</key><real>360</real>
<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.8</real>
<key>startColorBlue</key><real>0.4</real><key>startColorAlpha</key><real>1</real>
<key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>0.4</real>
<key>finishColorBlue</key><real>0.9</real><key>finishColorAlpha</key><real>0</real>
<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>
<key>textureFileName</key><string>star.png</string>
</dict></plist>)";
}

// A fresh running scene; the previous one goes.
eng::Scene* freshScene() {
    eng::Director::reset();
    auto scene = eng::Scene::create();
    eng::director().runWithScene(scene);
    eng::director().mainLoop(1.0f / 60);
    return scene.get();
}

void runFrames(benchmark::State& state) {
    auto& d = eng::director();
    for (int i = 0; i < 30; ++i) d.mainLoop(1.0f / 60);  // warm: pictures uploaded, particles flowing
    for (auto _ : state) d.mainLoop(1.0f / 60);
    if (d.getRenderer() && state.range(0) != 0) state.counters["draw_calls"] = d.getRenderer()->drawCallsLastFrame();
}

// 1,000 turning, drifting sprites from four pictures. Grouped: each picture's sprites follow one
// another in drawing order, as a screen built picture by picture has them; interleaved: every
// sprite differs from the one before, the worst case for batching.
void sprites(benchmark::State& state, bool grouped) {
    eng::Scene* scene = freshScene();
    for (int i = 0; i < 1000; ++i) {
        int pic = grouped ? i / 250 : i % 4;
        auto s = eng::Sprite::create(kPictures[pic]);
        s->setPosition(float((i * 37) % kW), float((i * 91) % kH));
        s->setOpacity(static_cast<uint8_t>(180 + i % 75));
        s->runAction(eng::RepeatForever::create(eng::RotateBy::create(2.0f + float(i % 5), 360)).get());
        s->runAction(eng::RepeatForever::create(eng::Sequence::create(
                                                    {eng::MoveBy::create(1, {12, 0}), eng::MoveBy::create(1, {-12, 0})}))
                         .get());
        scene->addChild(s.get());
    }
    // Arg 1: update and drawing; arg 0: the update alone.
    eng::director().setDrawingEnabled(state.range(0) != 0);
    runFrames(state);
    eng::director().setDrawingEnabled(true);
}

void BM_Frame_1000Sprites_Grouped(benchmark::State& state) { sprites(state, true); }
void BM_Frame_1000Sprites_Interleaved(benchmark::State& state) { sprites(state, false); }

// Six endless sparkle systems of up to 250 particles each over a backdrop sprite.
void BM_Frame_ParticleSystems(benchmark::State& state) {
    eng::Scene* scene = freshScene();
    auto back = eng::Sprite::create(kPictures[3]);
    back->setPosition(384, 512);
    back->setScale(12);
    scene->addChild(back.get());
    for (int i = 0; i < 6; ++i) {
        auto ps = eng::ParticleSystem::create("sparkle.plist");
        ps->setPosition(float(130 + (i % 3) * 250), float(300 + (i / 3) * 400));
        scene->addChild(ps.get());
    }
    runFrames(state);
    size_t live = 0;
    for (auto& c : scene->getChildren())
        if (auto* ps = dynamic_cast<eng::ParticleSystem*>(c.get())) live += ps->getParticleCount();
    state.counters["particles"] = double(live);
}

// Keeping a picture of the screen: the frame drawn and read back (straight alpha), and the
// picture written as a PNG file, for a busy 768 x 1024 screen.
void busyScreen() {
    eng::Scene* scene = freshScene();
    auto back = eng::Sprite::create(kPictures[3]);
    back->setPosition(384, 512);
    back->setScale(16);
    scene->addChild(back.get());
    for (int i = 0; i < 300; ++i) {
        auto s = eng::Sprite::create(kPictures[i % 4]);
        s->setPosition(float((i * 37) % kW), float((i * 91) % kH));
        s->setRotation(float(i * 7));
        scene->addChild(s.get());
    }
    eng::director().mainLoop(1.0f / 60);
}

void BM_Picture_DrawAndReadBack(benchmark::State& state) {
    busyScreen();
    for (auto _ : state) benchmark::DoNotOptimize(eng::director().drawAndReadFrame(true));
}

void BM_Picture_WritePng(benchmark::State& state) {
    busyScreen();
    const eng::Picture picture = eng::director().drawAndReadFrame(true);
    const fs::path file = fs::temp_directory_path() / ("velvarine_bench_" + std::to_string(getpid()) + ".png");
    for (auto _ : state) eng::writePng(picture, file.string());
    state.counters["bytes"] = double(fs::file_size(file));
    fs::remove(file);
}

BENCHMARK(BM_Picture_DrawAndReadBack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Picture_WritePng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_1000Sprites_Grouped)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_1000Sprites_Interleaved)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_ParticleSystems)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (const platform::OffscreenGL& gl = platform::offscreenGL(); !gl.ready()) {
        std::fprintf(stderr, "engine_bench: %s\n", gl.error.c_str());
        return 1;
    }
    const fs::path root = fs::temp_directory_path() / ("velvarine_bench_" + std::to_string(::getpid()));
    writeAssets(root);
    eng::assets::setRoot(root.string());
    eng::director().setOpenGLView(std::make_unique<BenchView>());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    eng::Director::reset();
    eng::textures::clear();
    eng::particles::clearCache();
    eng::director().setOpenGLView(nullptr);
    std::error_code ec;
    fs::remove_all(root, ec);
    return 0;
}
