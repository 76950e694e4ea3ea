// A stroke frame of the paint layer (feet spa, beard): one finger move of 60 design units with
// the big brush, wiping the 768 x 1024 snapshot, finished on the GPU; beside the old way of
// one stamp of the plain brush per unit of travel. Not a test: Google Benchmark figures. Time is
// the wall time, CPU the main thread's; all_threads_ms is the CPU of every thread of the process
// (the software GL driver rasterizes on threads of its own), what one core would need for it.
#include "frame/PaintLayer.h"

#include <engine/assets.h>
#include <engine/director.h>
#include <engine/scene.h>

#include "headless/offscreen_view.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <cstdlib>

#ifndef VELVARINE_ASSET_DIR
#define VELVARINE_ASSET_DIR "assets"
#endif

namespace {
using namespace eng;

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Counts the CPU of every thread over the timed iterations.
struct AllThreads {
    benchmark::State& state;
    double start = processCpuMs();
    ~AllThreads() { state.counters["all_threads_ms"] = (processCpuMs() - start) / double(std::max<int64_t>(state.iterations(), 1)); }
};

struct Canvas {
    RefPtr<Scene> scene = Scene::create();
    RefPtr<Layer> layer = Layer::create();
    PaintLayer paint;
    RefPtr<LayerColor> oldLook = LayerColor::create({255, 255, 255, 255}, 768, 1024);
    Canvas() {
        Director::reset();
        scene->addChild(layer.get());
        director().runWithScene(scene.get());
        paint.create(layer.get(), 3, 1, 1);
        layer->addChild(oldLook.get(), 1);
        paint.snapshot({oldLook.get()});
    }
    ~Canvas() { Director::reset(); }
};

// Moves to and fro across the layer, 60 units a frame.
Vec2 along(int i) {
    const float x = 100 + float((i * 60) % 1200);
    return {x < 700 ? x : 1400 - x, 500};
}

void BM_PaintStroke_Spaced(benchmark::State& state) {
    Canvas c;
    int i = 0;
    AllThreads all{state};
    for (auto _ : state) {
        c.paint.stroke(along(i), along(i + 1), {0, 0}, 5);
        glFinish();
        ++i;
    }
}

void BM_PaintStroke_StampEveryUnit(benchmark::State& state) {
    Canvas c;
    auto brush = Sprite::create("fire.png");
    brush->setBlendFunc(BlendFunc::Erase);
    brush->setScale(5);
    c.layer->addChild(brush.get(), -1);
    int i = 0;
    AllThreads all{state};
    for (auto _ : state) {
        const Vec2 a = along(i), b = along(i + 1);
        const float d = std::hypot(b.x - a.x, b.y - a.y);
        c.paint.texture()->begin();
        for (float t = 0; t < d; t += 1) {
            brush->setPosition(a + (b - a) * (t / d));
            c.paint.texture()->drawNode(brush.get());
        }
        c.paint.texture()->end();
        glFinish();
        ++i;
    }
}

BENCHMARK(BM_PaintStroke_Spaced)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintStroke_StampEveryUnit)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
    if (const platform::OffscreenGL& gl = platform::offscreenGL(); !gl.ready()) {
        std::fprintf(stderr, "paint_bench: %s\n", gl.error.c_str());
        return 1;
    }
    assets::setRoot(VELVARINE_ASSET_DIR);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
