// The runner's shared parts: extension registry, event log, scene names, JSON text, flags.
#include "common/runner_internal.h"

#include <engine/assets.h>
#include <engine/audio.h>
#include <engine/director.h>
#include <engine/event_log.h>
#include <engine/particles.h>
#include <engine/texture.h>
#include <engine/random.h>
#include <platform/run.h>
#include <platform/runner.h>

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>

namespace platform {

Extensions& extensions() {
    static Extensions e;
    return e;
}

namespace {
FILE* g_log = nullptr;
}

bool openLog(const std::string& path) {
    if (path.empty()) return true;
    g_log = path == "-" ? stdout : std::fopen(path.c_str(), "w");
    return g_log != nullptr;
}

void releaseEngine() {
    eng::Director::reset();
    eng::textures::clear();
    eng::particles::clearCache();
    eng::Director::getInstance().setOpenGLView(nullptr);
    eng::Audio::getInstance().shutdown();
    closeLog();
}

void flushLog() {
    if (g_log) std::fflush(g_log);
}

void closeLog() {
    if (g_log && g_log != stdout) std::fclose(g_log);
    g_log = nullptr;
}

void log(const std::string& event) {
    for (const auto& watch : extensions().logWatchers)
        if (watch) watch(event);
    if (!g_log) return;
    std::fprintf(g_log, "%.3f %s\n", eng::director().getTotalTime(), event.c_str());
    std::fflush(g_log);  // another program may be reading along
}

std::string sceneName(eng::Scene* scene) {
    if (!scene) return "";
    if (extensions().sceneName) return extensions().sceneName(scene);
    // A screen is a scene holding its layer: the layer's class names the screen.
    const auto& kids = scene->getChildren();
    return kids.empty() ? scene->typeName() : kids.front()->typeName();
}

void installLogHooks() {
    eng::assets::setMissingHook([](const std::string& file) { log("missing " + file); });
    eng::eventlog::setHook([](const std::string& line) { log(line); });
    eng::director().setSceneChangeHook([](eng::Scene* s) { log("scene " + sceneName(s)); });
    eng::Audio::getInstance().setObserver([](const eng::AudioEvent& e) { log(eng::describe(e)); });
}

namespace json {
std::string number(double v) {
    if (!std::isfinite(v)) return "null";
    double r = std::round(v * 10000.0) / 10000.0;
    if (r == 0) r = 0;  // no "-0"
    char buf[64];
    if (r == std::floor(r) && std::fabs(r) < 1e15) {
        std::snprintf(buf, sizeof buf, "%.0f", r);
        return buf;
    }
    std::snprintf(buf, sizeof buf, "%.4f", r);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    return s;
}
}  // namespace json

void chooseAssetRoot(const std::string& fallback) {
    const char* env = std::getenv("VELVARINE_ASSETS");
    eng::assets::setRoot(env && *env ? env : fallback);
}

std::optional<int> parseCommandLine(int argc, char** argv, Options& out) {
    CLI::App cli{"Velvarine: a pampering and makeover game. Without --headless it opens a window."};
    cli.add_flag("--headless", out.headless, "offscreen GL, no window, virtual time");
    cli.add_option("--script", out.script, "script of input lines (- for standard input)");
    cli.add_option("--shot", out.shot, "write a screenshot after start-up (or after the script) and exit");
    cli.add_option("--log", out.log, "event log file (- for standard output)");
    cli.add_flag("--demo", out.demo, "show the engine's demo screen instead of the game");
    cli.add_flag("--draw-every-frame", out.drawEveryFrame, "headless: draw every frame, not only for screenshots");
    uint64_t seed = 0;
    auto* seedOpt = cli.add_option("--seed", seed, "seed of the game's random numbers");
    std::map<std::string, std::string> given;
    std::vector<std::pair<const Extensions::Flag*, CLI::Option*>> extra;
    for (const auto& f : extensions().flags) {
        CLI::Option* o = f.valueName.empty()
                             ? cli.add_flag(f.name, f.help)
                             : cli.add_option(f.name, given[f.name], f.help)->type_name(f.valueName);
        extra.emplace_back(&f, o);
    }
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        cli.exit(e);
        return 2;
    }
    if (*seedOpt) out.seed = seed;
    // A script or a screenshot only makes sense without a window.
    if (!out.script.empty() || !out.shot.empty()) out.headless = true;
    for (auto& [flag, opt] : extra) {
        if (!*opt || !flag->apply) continue;
        std::string err = flag->apply(flag->valueName.empty() ? std::string() : given[flag->name]);
        if (!err.empty()) {
            std::cerr << flag->name << ": " << err << "\n";
            return 2;
        }
    }
    return std::nullopt;
}

void applyCommonOptions(const Options& o) {
    if (o.seed) eng::Random::getInstance().seed(*o.seed);
}

}  // namespace platform
