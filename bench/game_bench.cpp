// The game as `velvarine --headless` runs it (same flags, script lines and dumps), but drawing
// every frame (without --headless: in a window, until its first frame is shown), for the benchmarks that play the walkthroughs through it. It times each frame
// (main-thread CPU, and wall time with the GPU's part finished) and tells of its CPU what the
// drawing took (Director::drawingCpuLastFrame) from the game's own work, counts draw calls and texture
// binds, follows the texture memory, and at the end appends one JSON line per scene, one per
// scene switch and one for the process to the file named by $VELVARINE_BENCH_FIGURES, and the
// pictures each scene loaded and the effects it played to the one named by
// $VELVARINE_BENCH_PICTURES.
#include "app/GameApp.h"
#include "play/ScriptedPlay.h"
#include "runner_hooks.h"
#include "screens/Loading_Screen.h"

#include <engine/audio.h>
#include <engine/director.h>
#include <engine/renderer.h>
#include <engine/scene.h>
#include <engine/texture.h>
#include <platform/run.h>
#include <platform/runner.h>

#include <GLES2/gl2.h>
#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#ifndef VELVARINE_SOURCE_DIR
#define VELVARINE_SOURCE_DIR "."
#endif

namespace {

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
// Every thread's CPU (the GL driver's rasterizing threads too): what one core would need.
double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
double wallMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}
// Peak and current resident memory of the process, in MB.
std::pair<double, double> processMemoryMb() {
    std::ifstream in("/proc/self/status");
    std::string key;
    double peak = 0, now = 0, kb = 0;
    while (in >> key) {
        if (key == "VmHWM:" && in >> kb) peak = kb / 1024;
        else if (key == "VmRSS:" && in >> kb) now = kb / 1024;
    }
    return {peak, now};
}

// The C heap: blocks in use (mmapped ones included), and free space it holds without using it.
struct HeapFigures {
    double inUseMb = 0, freeHeldMb = 0;
};
HeapFigures heapNow() {
#if defined(__GLIBC__)
    const struct mallinfo2 m = mallinfo2();
    return {double(m.uordblks + m.hblkhd) / (1 << 20), double(m.fordblks) / (1 << 20)};
#else
    return {};
#endif
}

// As the dump names it: the class of the screen's layer.
std::string sceneName(eng::Scene* scene) {
    if (!scene) return "";
    if (platform::extensions().sceneName) return platform::extensions().sceneName(scene);
    const auto& kids = scene->getChildren();
    return kids.empty() ? scene->typeName() : kids.front()->typeName();
}

struct Frame {
    double cpu, allCpu, wall;
    int draws, binds;
    // Of its CPU, what drawing took (Director::drawingCpuLastFrame, and the GL work still queued
    // at its end); the rest is the game's own work.
    double drawingCpu, drawingAllCpu;
    double logicCpu() const { return cpu - drawingCpu; }
    double logicAllCpu() const { return allCpu - drawingAllCpu; }
};

struct SceneFigures {
    std::vector<Frame> frames;
    size_t textureBytesPeak = 0;
    size_t worstFrame = 0;  // the process's frame number of its frame with the most CPU over every thread
    double worstAllCpu = -1;
    size_t worstLogicFrame = 0;  // and of its frame with the most CPU of the game's own work
    double worstLogicAllCpu = -1;
};

struct Switch {
    std::string from, to;
    double worstCpu = 0, worstWall = 0;
    int framesLeft = 0;  // frames after the fade still counted
    size_t textureBytesAfter = 0;  // alive once those frames are over: the old screen's let go
    HeapFigures heapAfter;         // and the heap then
};

struct Recorder {
    double startWall = wallMs(), frameCpu = 0, frameAllCpu = 0, frameWall = 0, firstFrameMs = -1;
    size_t picturesCached = 0, framesEnded = 0;
    bool endAtFirstFrame = false;
    double slowMs = std::getenv("VELVARINE_BENCH_SLOW") ? std::atof(std::getenv("VELVARINE_BENCH_SLOW")) : 0;
    const eng::Scene* lastScene = nullptr;
    std::string lastName;
    std::map<std::string, SceneFigures> scenes;
    std::map<std::string, std::set<std::string>> pictures;  // and the effects played, by scene
    std::vector<Switch> switches;

    void starting() {
        frameCpu = threadCpuMs();
        frameAllCpu = processCpuMs();
        frameWall = wallMs();
    }
    void ended() {
        auto& d = eng::director();
        const double cpu = threadCpuMs() - frameCpu;
        ++framesEnded;
        const double beforeFinish = processCpuMs();
        glFinish();  // the GPU's part of the frame belongs to it: drawing
        const double wall = wallMs() - frameWall, allCpu = processCpuMs() - frameAllCpu;
        const eng::DrawingCpu drawing = d.drawingCpuLastFrame();
        const double drawingAll = drawing.allThreadsMs + (processCpuMs() - beforeFinish);
        if (firstFrameMs < 0) {
            firstFrameMs = wallMs() - startWall;
            if (endAtFirstFrame) {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }
        }
        eng::Scene* scene = d.getCurrentScene();
        const std::string name = sceneName(scene);
        eng::Renderer* r = d.getRenderer();
        SceneFigures& f = scenes[name];
        f.frames.push_back({cpu, allCpu, wall, r ? r->drawCallsLastFrame() : 0, r ? r->textureBindsLastFrame() : 0,
                            drawing.mainThreadMs, drawingAll});
        const Frame& fr = f.frames.back();
        if (allCpu > f.worstAllCpu) f.worstAllCpu = allCpu, f.worstFrame = framesEnded;
        if (fr.logicAllCpu() > f.worstLogicAllCpu) f.worstLogicAllCpu = fr.logicAllCpu(), f.worstLogicFrame = framesEnded;
        f.textureBytesPeak = std::max(f.textureBytesPeak, eng::textures::residentBytes());
        const auto files = eng::textures::cachedFiles();
        picturesCached = files.size();
        // Between switches the cache holds what this scene has loaded.
        if (!d.isInTransition() && !name.empty()) pictures[name].insert(files.begin(), files.end());
        // (The old scene may be gone already: only its name is kept.)
        if (scene != lastScene && lastScene) switches.push_back({lastName, name, 0, 0, 10, 0, {}});
        lastScene = scene;
        lastName = name;
        // For a profiler's timeline: when the slow frames ran ($VELVARINE_BENCH_SLOW: over how many ms).
        if (slowMs > 0 && std::max(cpu, wall) > slowMs)
            std::fprintf(stderr,
                         "slow frame %zu %s cpu %.2f ms (all threads, GL finished: %.2f ms; of which drawing %.2f, all threads %.2f) "
                         "wall %.2f ms monotonic %.6f-%.6f s\n",
                         framesEnded, name.c_str(), cpu, allCpu, fr.drawingCpu, fr.drawingAllCpu, wall, frameWall / 1e3,
                         wallMs() / 1e3);
        if (!switches.empty() && switches.back().framesLeft > 0) {
            Switch& s = switches.back();
            s.worstCpu = std::max(s.worstCpu, cpu);
            s.worstWall = std::max(s.worstWall, wall);
            if (!d.isInTransition() && --s.framesLeft == 0) {
                s.textureBytesAfter = eng::textures::residentBytes();
                s.heapAfter = heapNow();
            }
            // A switch runs at the screen's pace, as on a device: the pictures decoding meanwhile
            // on other threads get the time they would have there.
            const double left = 1000.0 / 60 - (wallMs() - frameWall);
            if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(left));
        }
    }
};

double quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(q * double(v.size() - 1) + 0.5))];
}

void writeFigures(const Recorder& rec, const std::string& path) {
    std::FILE* out = std::fopen(path.c_str(), "a");
    if (!out) return;
    for (const auto& [name, f] : rec.scenes) {
        std::vector<double> cpu, allCpu, wall, draws, binds, logic, logicAll, drawing, drawingAll;
        for (const Frame& fr : f.frames) {
            logic.push_back(fr.logicCpu());
            logicAll.push_back(fr.logicAllCpu());
            drawing.push_back(fr.drawingCpu);
            drawingAll.push_back(fr.drawingAllCpu);
            cpu.push_back(fr.cpu);
            allCpu.push_back(fr.allCpu);
            wall.push_back(fr.wall);
            draws.push_back(fr.draws);
            binds.push_back(fr.binds);
        }
        std::fprintf(out,
                     "{\"scene\":\"%s\",\"frames\":%zu,\"cpu_ms_median\":%.3f,\"cpu_ms_p95\":%.3f,\"all_cpu_ms_median\":%.3f,"
                     "\"all_cpu_ms_p95\":%.3f,\"wall_ms_median\":%.3f,"
                     "\"wall_ms_p95\":%.3f,\"draws_median\":%g,\"draws_max\":%g,\"binds_median\":%g,\"binds_max\":%g,"
                     "\"texture_mb_peak\":%.2f,\"cpu_ms_max\":%.3f,\"all_cpu_ms_max\":%.3f,\"worst_frame\":%zu,"
                     "\"logic_cpu_ms_max\":%.3f,\"logic_all_cpu_ms_max\":%.3f,\"logic_worst_frame\":%zu,"
                     "\"drawing_cpu_ms_max\":%.3f,\"drawing_all_cpu_ms_max\":%.3f}\n",
                     name.c_str(), f.frames.size(), quantile(cpu, 0.5), quantile(cpu, 0.95), quantile(allCpu, 0.5),
                     quantile(allCpu, 0.95), quantile(wall, 0.5),
                     quantile(wall, 0.95), quantile(draws, 0.5), quantile(draws, 1), quantile(binds, 0.5),
                     quantile(binds, 1), double(f.textureBytesPeak) / (1 << 20), quantile(cpu, 1), quantile(allCpu, 1),
                     f.worstFrame, quantile(logic, 1), quantile(logicAll, 1), f.worstLogicFrame, quantile(drawing, 1),
                     quantile(drawingAll, 1));
    }
    for (const Switch& s : rec.switches)
        std::fprintf(out,
                     "{\"switch_from\":\"%s\",\"switch_to\":\"%s\",\"worst_cpu_ms\":%.3f,\"worst_wall_ms\":%.3f,"
                     "\"texture_mb_after\":%.2f,\"heap_in_use_mb_after\":%.1f,\"heap_free_held_mb_after\":%.1f}\n",
                     s.from.c_str(), s.to.c_str(), s.worstCpu, s.worstWall, double(s.textureBytesAfter) / (1 << 20),
                     s.heapAfter.inUseMb, s.heapAfter.freeHeldMb);
    auto [peak, now] = processMemoryMb();
    const eng::textures::Residency textures = eng::textures::peakResidency();
    std::fprintf(out,
                 "{\"process_peak_mb\":%.1f,\"process_end_mb\":%.1f,\"first_frame_ms\":%.1f,\"pictures_cached_last_frame\":%zu,"
                 "\"texture_mb_busiest\":%.2f,\"render_target_mb_busiest\":%.2f}\n",
                 peak, now, rec.firstFrameMs, rec.picturesCached, double(textures.bytes) / (1 << 20),
                 double(textures.renderTargetBytes) / (1 << 20));
    std::fclose(out);
}

// "scene<TAB>file" lines, for the asset tool's list of each screen's pictures and effects.
void writePictures(const Recorder& rec, const std::string& path) {
    std::FILE* out = std::fopen(path.c_str(), "a");
    if (!out) return;
    for (const auto& [scene, files] : rec.pictures)
        for (const std::string& f : files) std::fprintf(out, "%s\t%s\n", scene.c_str(), f.c_str());
    std::fclose(out);
}

}  // namespace

int main(int argc, char** argv) {
    static Recorder rec;
    game_runner::registerRunnerHooks();
    game_runner::registerScriptedPlay();
    platform::Options options;
    if (auto status = platform::parseCommandLine(argc, argv, options)) return *status;
    platform::chooseAssetRoot(VELVARINE_SOURCE_DIR "/assets");
    game_runner::playValues().seed = options.seed.value_or(1);
    // In a window (the desktop), the run ends once the first frame is shown: for the start-up figure.
    rec.endAtFirstFrame = !options.headless;
    // Every frame is drawn, as on a screen: from before the game's own start-up steps (--level).
    // $VELVARINE_BENCH_NO_DRAWING leaves the drawing out, as the headless runner does: the game's
    // own work alone (render textures still paint, as they do there).
    if (!std::getenv("VELVARINE_BENCH_NO_DRAWING")) {
        auto& startup = platform::extensions().startup;
        startup.insert(startup.begin(), [](platform::Session&) {
            eng::director().setDrawingEnabled(true);
            return std::string();
        });
    }
    eng::director().setFrameObserver([](bool starting) { starting ? rec.starting() : rec.ended(); });
    // The effects each screen plays, beside its pictures, for the asset tool's lists.
    platform::extensions().addStartup([](platform::Session&) {
        auto logged = eng::Audio::getInstance().observer();
        eng::Audio::getInstance().setObserver([logged](const eng::AudioEvent& e) {
            if (e.kind == eng::AudioEvent::Kind::Effect) rec.pictures[sceneName(eng::director().getCurrentScene())].insert(e.file);
            if (logged) logged(e);
        });
        return std::string();
    });

    GameApp& app = GameApp::createInstance();
    GameApp::setFirstSceneFactory([] { return Loading_Screen::createScene(); });
    game_runner::installDesktopHost(app, options.headless);
    const int status = options.headless ? platform::runHeadless(app, options) : platform::runDesktop(app, options);
    if (const char* path = std::getenv("VELVARINE_BENCH_FIGURES")) writeFigures(rec, path);
    if (const char* path = std::getenv("VELVARINE_BENCH_PICTURES")) writePictures(rec, path);
    return status;
}
