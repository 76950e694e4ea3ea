#pragma once
// The grown-up gate: before the host leads out of the game (a store page, a rating, a share)
// it asks a question that a reader of eight answers at a glance and a four-year-old cannot:
// a number written as a word, to be found among choices written as digits. Every question is
// fresh. A wrong answer or closing the question does nothing; the game simply goes on.
// This is the one gate of every host: each host only shows the question its own way (a
// desktop dialog, an in-page dialog) and hands back what was tapped.
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

struct GateQuestion {
    std::string text;          // "For grown-ups: tap the number forty-seven"
    std::vector<int> choices;  // shown as digits, in this order
    size_t answer = 0;         // index of the right choice

    // Only the right choice opens the gate; nothing (closed) or any other choice does not.
    bool accepts(std::optional<size_t> picked) const { return picked && *picked == answer; }
};

class GrownUpGate {
public:
    // The host operations behind the gate (their host method names).
    static bool guards(std::string_view method);
    // "forty-seven": the numbers the gate asks for, 1 to 99.
    static std::string numberAsWord(int n);

    // Seeded for tests; the hosts seed it from the machine's random device.
    explicit GrownUpGate(uint64_t seed);
    GrownUpGate();

    // A question whose number differs from the last one asked.
    GateQuestion nextQuestion();

    // The gate in front of the host operation `method`, the same in every host. `show` puts a
    // fresh question before the grown-up and hands what was tapped (nothing: closed) to its
    // answer, at once (a desktop dialog) or later (an in-page dialog). The answer logs
    // "host gate pass|fail", then "host METHOD", and only the right choice runs `open`.
    using Answer = std::function<void(std::optional<size_t> picked)>;
    using Show = std::function<void(const GateQuestion&, Answer)>;
    using Log = std::function<void(const std::string& line)>;
    void guard(const std::string& method, const Show& show, Log log, std::function<void()> open);

private:
    std::mt19937_64 rng_;
    int last_ = 0;
};
