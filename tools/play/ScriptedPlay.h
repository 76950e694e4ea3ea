#pragma once
// Runner features for playing without a screen: --level N opens an activity straight after
// start-up, as its level button would; --monkey N plays N events of the child-like random
// player (ChildPlayer) wherever the game goes, seeded by --seed, and reports at the end on one
// log line ("monkey ...") and in the dump's "monkey" section. Only the runner's main() knows
// the runner, so this stays out of the game library.
#include "app/Globals.h"
#include "play/ChildPlayer.h"
#include "play/PlayReport.h"
#include "play/ProgressWatch.h"
#include "screens/LevelScreen.h"

#include <engine/director.h>
#include <platform/runner.h>

#include <charconv>
#include <cstdio>
#include <memory>
#include <string>

namespace game_runner {

struct PlayValues {
    int level = 0;
    long monkeyEvents = 0;
    uint64_t seed = 1;
    std::unique_ptr<child_play::PlayReport> report;
    std::unique_ptr<child_play::ProgressWatch> watch;
};

inline PlayValues& playValues() {
    static PlayValues values;
    return values;
}

template <class Int>
std::string parseCount(const std::string& value, Int& out, Int low, Int high) {
    Int n = 0;
    auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (ec != std::errc() || p != value.data() + value.size() || n < low || n > high)
        return "expected a number from " + std::to_string(low) + " to " + std::to_string(high);
    out = n;
    return "";
}

inline void registerScriptedPlay() {
    auto& ext = platform::extensions();
    ext.addFlag("--level", "N", "after start-up open level N (1..12) as its level button would",
                [](const std::string& v) { return parseCount(v, playValues().level, 1, 12); });
    ext.addFlag("--monkey", "N", "play N random input events after start-up, like a child (seeded by --seed)",
                [](const std::string& v) { return parseCount(v, playValues().monkeyEvents, 0L, 100000000L); });
    ext.watchLog([](const std::string& line) {
        if (playValues().watch) playValues().watch->heard(line);
    });
    ext.addDumpSection("monkey", [] { return playValues().report ? playValues().report->json() : std::string(); });
    ext.addStartup([](platform::Session& session) -> std::string {
        int level = playValues().level;
        if (level == 0) return "";
        Level_no = level;
        auto scene = sceneForLevel(level);
        if (!scene) return "level " + std::to_string(level) + " is not built yet";
        eng::director().replaceScene(scene);
        session.frames(1);
        return "";
    });
    ext.addStartup([](platform::Session& session) -> std::string {
        auto& v = playValues();
        if (v.monkeyEvents <= 0) return "";
        v.report = std::make_unique<child_play::PlayReport>(v.seed);
        v.watch = std::make_unique<child_play::ProgressWatch>(*v.report);
        child_play::ChildPlayer player(session, v.seed, v.level != 0, *v.report, *v.watch);
        player.play(v.monkeyEvents);
        std::string line = v.report->line();
        platform::log(line);
        std::fprintf(stderr, "%s\n", line.c_str());
        return "";
    });
}

}  // namespace game_runner
