#pragma once
// Plugs the game into the velvarine runner: the --store and host flags, the `host NAME`
// script line, the `gate`, `settings` and `globals` dump sections, the `host` log lines and, at
// a headless run's end, the pictures still being kept.
// It lives with the entry points (main.cpp, the benchmarks), which alone wire the game to the
// runner: the game library knows no platform. Call registerRunnerHooks() before
// platform::parseCommandLine(), then installDesktopHost() once the flags are read, before the launch.
#include "app/GameApp.h"
#include "app/StateDump.h"
#include "bridge/Album.h"
#include "bridge/DesktopHost.h"
#include "bridge/GateView.h"
#include "bridge/HostCallbacks.h"
#include "bridge/KeepingThread.h"
#include "bridge/PictureKeeper.h"

#include <engine/director.h>
#include <platform/runner.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

namespace game_runner {

struct FlagValues {
    HostAnswers answers;
    std::string store;
    std::optional<std::filesystem::path> pictures;
};

inline FlagValues& flagValues() {
    static FlagValues values;
    return values;
}

inline void registerRunnerHooks() {
    auto& ext = platform::extensions();
    ext.addFlag("--store", "PATH", "the saved-settings file (default: the per-user data folder)",
                [](const std::string& path) -> std::string {
                    if (path.empty()) return "needs a file name";
                    if (std::filesystem::is_directory(path)) return "is a folder, not a file: " + path;
                    flagValues().store = path;
                    return "";
                });
    ext.addFlag("--pictures", "DIR", "where shared pictures are kept (headless: nowhere without it)",
                [](const std::string& dir) -> std::string {
                    if (dir.empty()) return "needs a folder name";
                    if (std::filesystem::exists(dir) && !std::filesystem::is_directory(dir)) return "is a file, not a folder: " + dir;
                    flagValues().pictures = dir;
                    return "";
                });
    struct HostFlag {
        const char* name;
        const char* values;
        const char* help;
    };
    static const HostFlag hostFlags[] = {
        {"--host-back", "leave|stay", "answer to the back-key dialog (default leave)"},
        {"--host-video", "watched|ignored", "answer to a rewarded video (default watched)"},
        {"--host-rate", "rated|later", "answer to the rating dialog (default later)"},
        {"--host-exit", "stay|quit", "answer to the quit dialog (default stay)"},
        {"--scale-view", "F", "the host's banner factor, getScaleLevel (default 1.0)"},
        {"--host-gate", "pass|fail", "answer to the grown-up gate before more games, rating and sharing (default: the drawn gate, answered by taps)"},
    };
    for (const HostFlag& f : hostFlags) {
        std::string name = f.name;
        ext.addFlag(name, f.values, f.help,
                    [name](const std::string& value) { return applyHostFlag(flagValues().answers, name, value); });
    }
    ext.addLine("host", [](platform::Session& session, const std::vector<std::string>& args) -> std::string {
        if (args.size() != 1) return "expected: host NAME";
        if (!host::callByName(args[0])) return "no host callback " + args[0];
        session.frames(1);  // the callback takes effect at the start of this frame
        return "";
    });
    // A run that ends right after a share: its picture is written, and its "picture" line comes
    // in one frame more (the shot, if any, is already taken).
    ext.addEnding([](platform::Session& session) {
        keeping_thread::settle();
        if (eng::director().posted().size() > 0) session.frames(1);
    });
    // The grown-up gate showing, for scripts that answer it as a grown-up would.
    ext.addDumpSection("gate", []() -> std::string {
        const GateQuestion* q = gate_view::showing();
        if (!q) return "null";
        return "{\"number\":" + std::to_string(q->number) + ",\"waitSeconds\":" + std::to_string(q->waitSeconds) + "}";
    });
    ext.addDumpSection("settings", settingsJson);
    ext.addDumpSection("globals", globalsJson);
}

// The desktop host, answering from the flags; and where the saved settings live.
// `gateSeed`: where the gate's numbers come from (a headless run's own seed, so it repeats).
inline void installDesktopHost(GameApp& app, bool headless, std::optional<uint64_t> gateSeed = {}) {
    app.setStorePath(flagValues().store);
    DesktopHost::Options o;
    o.headless = headless;
    o.answers = flagValues().answers;
    o.pictures = flagValues().pictures;
    o.gateSeed = gateSeed;
    o.log = [](const std::string& line) { platform::log(line); };
    if (headless) {
        // The headless runner has no quit request of its own: a "quit" answer ends the run
        // here, after the frame's writes (every saved setting is already on disk).
        o.quit = [] {
            std::fflush(nullptr);
            std::exit(0);
        };
    }
    // The child's album: an "Album" folder in the pictures folder (headless only under --pictures).
    std::optional<std::filesystem::path> pictures = flagValues().pictures;
    if (!pictures && !headless) pictures = picture_keeper::folder();
    album::setShelf(pictures ? album::folderShelf(*pictures / "Album") : nullptr);
    setHostPort(std::make_unique<DesktopHost>(std::move(o)));
}

}  // namespace game_runner
