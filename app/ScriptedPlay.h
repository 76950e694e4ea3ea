#pragma once
// Runner features for playing without a screen: --level N opens an activity straight after
// start-up, as its level button would; --monkey N plays N random input events wherever the
// game goes (taps, often on a live button; drags; the back key; host callbacks), seeded by
// --seed. Header only, like RunnerHooks.h: only the runner's main() knows the runner.
#include "app/Globals.h"
#include "bridge/HostCallbacks.h"
#include "screens/LevelScreen.h"

#include <engine/director.h>
#include <platform/runner.h>

#include <charconv>
#include <random>
#include <string>
#include <vector>

namespace game_runner {

struct PlayValues {
    int level = 0;
    int monkeyEvents = 0;
    uint64_t seed = 1;
};

inline PlayValues& playValues() {
    static PlayValues values;
    return values;
}

inline std::string parseCount(const std::string& value, int& out, int low, int high) {
    int n = 0;
    auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (ec != std::errc() || p != value.data() + value.size() || n < low || n > high)
        return "expected a number from " + std::to_string(low) + " to " + std::to_string(high);
    out = n;
    return "";
}

// Centres of the buttons and menu items a finger could press now.
inline std::vector<eng::Vec2> liveButtons(eng::Node* root) {
    std::vector<eng::Vec2> out;
    auto walk = [&](auto&& self, eng::Node* n) -> void {
        if (!n->isVisible()) return;
        auto enabled = n->enabledState();
        if (enabled && *enabled) {
            eng::Rect box = n->getWorldBoundingBox();
            eng::Vec2 c{box.midX(), box.midY()};
            if (c.x >= 0 && c.x <= 768 && c.y >= 0 && c.y <= 1024) out.push_back(c);
        }
        for (auto& child : n->getChildren()) self(self, child.get());
    };
    if (root) walk(walk, root);
    return out;
}

inline void playMonkey(platform::Session& session, int events, uint64_t seed) {
    std::mt19937_64 rng(seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint64_t>(n)); };
    auto point = [&] { return eng::Vec2{static_cast<float>(pick(769)), static_cast<float>(pick(1025))}; };
    static const char* const callbacks[] = {"KeybackCalled", "AppRated", "callCppMethod", "TimerStart",
                                            "LevelScreenCalled", "NextLevelCalled"};
    for (int i = 0; i < events; ++i) {
        int kind = pick(100);
        if (kind < 45) {  // a tap, mostly on something that reacts
            auto buttons = liveButtons(eng::director().getCurrentScene());
            eng::Vec2 at = !buttons.empty() && pick(3) != 0 ? buttons[static_cast<size_t>(pick(static_cast<int>(buttons.size())))] : point();
            session.queueTouch(eng::TouchPhase::Began, at);
            session.frames(1 + pick(3));
            session.queueTouch(eng::TouchPhase::Ended, at);
            session.frames(1);
        } else if (kind < 85) {  // a drag, like a child rubbing with a tool
            eng::Vec2 from = point(), to = point();
            int steps = 3 + pick(25);
            session.queueTouch(eng::TouchPhase::Began, from);
            session.frames(1);
            for (int s = 1; s <= steps; ++s) {
                float t = static_cast<float>(s) / static_cast<float>(steps);
                session.queueTouch(eng::TouchPhase::Moved, from + (to - from) * t);
                session.frames(1);
            }
            session.queueTouch(eng::TouchPhase::Ended, to);
            session.frames(1);
        } else if (kind < 92) {
            session.queueKey(eng::KeyCode::Back);
            session.frames(1);
        } else {
            host::callByName(callbacks[pick(6)]);
            session.frames(1);
        }
        session.frames(pick(20));
    }
}

inline void registerScriptedPlay() {
    auto& ext = platform::extensions();
    ext.addFlag("--level", "N", "after start-up open level N (1..12) as its level button would",
                [](const std::string& v) { return parseCount(v, playValues().level, 1, 12); });
    ext.addFlag("--monkey", "N", "play N random input events after start-up (seeded by --seed)",
                [](const std::string& v) { return parseCount(v, playValues().monkeyEvents, 0, 100000000); });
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
        if (playValues().monkeyEvents > 0) playMonkey(session, playValues().monkeyEvents, playValues().seed);
        return "";
    });
}

}  // namespace game_runner
