#include "headless/script.h"

#include "headless/dump.h"
#include "headless/offscreen_view.h"

#include <engine/director.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

namespace platform {

namespace {
constexpr float kStep = 1.0f / 60;
// Longer than any walkthrough needs, and short enough that round(60 T) frames are countable.
constexpr double kLongestWait = 24 * 60 * 60;
// A drag is one finger's stroke, a frame and a touch a step: a minute of them is more than any
// child's, and a line can never queue millions of touches.
constexpr int kLongestDrag = 60 * 60;

bool toNumber(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

bool toCount(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= 0;
}
}  // namespace

void ScriptRunner::frames(int n) {
    for (int i = 0; i < n; ++i) eng::director().mainLoop(kStep);
}

void ScriptRunner::queueTouch(eng::TouchPhase phase, eng::Vec2 p) {
    eng::director().queueTouch(phase, 0, p);
    if (phase == eng::TouchPhase::Began) down_ = true;
    if (phase == eng::TouchPhase::Ended || phase == eng::TouchPhase::Cancelled) down_ = false;
}

void ScriptRunner::queueKey(eng::KeyCode code) {
    eng::director().queueKey(true, code);
    eng::director().queueKey(false, code);
}

std::string ScriptRunner::runLine(const std::string& raw) {
    std::string text = raw.substr(0, raw.find('#'));
    std::istringstream words(text);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) return "";
    const std::string& cmd = w[0];
    const size_t args = w.size() - 1;

    // The first `count` arguments as numbers; `extra` more arguments may follow.
    auto points = [&](size_t count, std::vector<float>& out, size_t extra = 0) {
        out.resize(count);
        if (args != count + extra) return false;
        for (size_t i = 0; i < count; ++i)
            if (!toNumber(w[i + 1], out[i])) return false;
        return true;
    };
    std::vector<float> v;
    using eng::TouchPhase;

    if (cmd == "wait") {
        if (!points(1, v)) return "expected: wait SECONDS";
        if (!(v[0] >= 0 && v[0] <= kLongestWait)) return "wait takes 0 to 86400 seconds";
        frames(int(std::lround(60.0 * v[0])));
    } else if (cmd == "down" || cmd == "move" || cmd == "up") {
        if (!points(2, v)) return "expected: " + cmd + " X Y";
        if (cmd == "down" && down_) return "the finger is already down";
        if (cmd != "down" && !down_) return "the finger is not down";
        queueTouch(cmd == "down" ? TouchPhase::Began : cmd == "move" ? TouchPhase::Moved : TouchPhase::Ended, {v[0], v[1]});
        frames(1);
    } else if (cmd == "tap") {
        if (!points(2, v)) return "expected: tap X Y";
        if (down_) return "the finger is already down";
        queueTouch(TouchPhase::Began, {v[0], v[1]});
        frames(1);
        queueTouch(TouchPhase::Ended, {v[0], v[1]});
        frames(1);
    } else if (cmd == "drag") {
        int n = 0;
        if (!points(4, v, 1) || !toCount(w[5], n) || n < 1) return "expected: drag X1 Y1 X2 Y2 STEPS";
        if (n > kLongestDrag) return "drag takes 1 to 3600 steps (a minute of frames)";
        if (down_) return "the finger is already down";
        eng::Vec2 a{v[0], v[1]}, b{v[2], v[3]};
        queueTouch(TouchPhase::Began, a);
        frames(1);
        for (int i = 1; i <= n; ++i) {
            float t = float(i) / float(n);
            queueTouch(TouchPhase::Moved, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
            frames(1);
        }
        queueTouch(TouchPhase::Ended, b);
        frames(1);
    } else if (cmd == "key") {
        if (args != 1 || w[1] != "back") return "expected: key back";
        queueKey(eng::KeyCode::Back);
        frames(1);
    } else if (cmd == "shot") {
        if (args != 1) return "expected: shot FILE";
        if (!writeShot(w[1])) return "cannot write the screenshot " + w[1];
    } else if (cmd == "dump") {
        if (args != 1) return "expected: dump FILE (or -)";
        std::string j = dumpJson();
        if (w[1] == "-") {
            std::cout << j << '\n' << std::flush;
        } else {
            std::ofstream f(w[1]);
            f << j << '\n';
            if (!f) return "cannot write " + w[1];
        }
    } else {
        for (const auto& line : extensions().lines)
            if (line.word == cmd) return line.run ? line.run(*this, {w.begin() + 1, w.end()}) : "";
        return "unknown command";
    }
    return "";
}

int ScriptRunner::run(std::istream& in) {
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string err = runLine(line);
        if (!err.empty()) {
            std::cerr << "script line " << number << ": " << err << ": " << line << "\n";
            return 2;
        }
    }
    return 0;
}

}  // namespace platform
