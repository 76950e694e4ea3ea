#pragma once
// The grown-up gate: before the host leads out of the game (a store page, a rating, a share)
// it asks for a number written in words, "three hundred and forty-seven", to be typed on a
// keypad of the ten digits, three digits in order, then OK. A reader does it in a few seconds;
// a child tapping at random, even one tapping only the keys, gets through far less than once
// in a thousand tries (a fourth digit, or OK before the right three, is a wrong answer), and
// after a wrong answer the gate closes and stays shut for ten seconds. A tap beside the card
// closes it too, as does the back key; closing costs nothing.
// This is the one gate of every host: the game draws it (bridge/GateView.h) over the running
// scene, the hosts only start it. The model here knows the keypad's layout on the design grid,
// so what a tap does is the same in the drawing, in the tests and for the random player.
#include <engine/math.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>

struct GateQuestion {
    int number = 0;        // 100 to 999
    std::string sentence;  // "To rate the game, please tap the number three hundred and four, then OK."
    int waitSeconds = 0;   // > 0: the gate is shut after a wrong answer; it only says so
};

enum class GateResult { Passed, Wrong, Closed };

// Where the gate's parts lie on the 768 x 1024 design grid (y up).
namespace gate_layout {
eng::Rect card();
eng::Rect digitKey(int digit);  // 0 to 9
eng::Rect closeKey();
eng::Rect okKey();
eng::Rect answerBox(int place);  // 0 to 2: where the typed digits show

struct Tap {
    enum class Kind { Nothing, Digit, Ok, Close } kind = Kind::Nothing;
    int digit = 0;
};
// What a tap at `where` does: a key, Close (its key, or anywhere beside the card), or nothing.
// The keypad: 1 2 3 / 4 5 6 / 7 8 9 / OK 0 Close.
Tap at(eng::Vec2 where);
}  // namespace gate_layout

// One showing of the gate, tap by tap.
class GateAttempt {
public:
    explicit GateAttempt(GateQuestion q) : question_(std::move(q)) {}
    enum class State { Open, Passed, Wrong, Closed };
    // Taps after the attempt is over change nothing.
    State tap(eng::Vec2 where) { return press(gate_layout::at(where)); }
    State press(gate_layout::Tap tap);
    State close() { return press({gate_layout::Tap::Kind::Close, 0}); }
    State state() const { return state_; }
    const std::string& typed() const { return typed_; }
    const GateQuestion& question() const { return question_; }

private:
    GateQuestion question_;
    std::string typed_;
    State state_ = State::Open;
};

class GrownUpGate {
public:
    static constexpr double kShutSeconds = 10;

    // The host operations behind the gate (their host method names).
    static bool guards(std::string_view method);
    // "three hundred and forty-seven": any number from 0 to 999.
    static std::string numberAsWords(int n);

    // `now` gives seconds on the game's clock (the lock after a wrong answer runs on it).
    // Seeded for tests; the hosts' gate draws its numbers from the game's random source, so a
    // run with --seed repeats exactly.
    GrownUpGate(uint64_t seed, std::function<double()> now);
    explicit GrownUpGate(std::function<double()> now);

    // A question whose number differs from the last one asked; `leadsTo` starts its sentence
    // ("To rate the game,"). While the gate is shut, a question that only says to wait.
    GateQuestion nextQuestion(const std::string& leadsTo);
    // The gate in front of the host operation `method`, the same in every host. `show` puts
    // the question before the grown-up and hands the result to its answer, at once or later.
    // The answer logs "host gate pass|fail", then "host METHOD", and only a pass runs `open`.
    using Answer = std::function<void(GateResult)>;
    using Show = std::function<void(const GateQuestion&, Answer)>;
    using Log = std::function<void(const std::string& line)>;
    void guard(const std::string& method, const std::string& leadsTo, const Show& show, Log log,
               std::function<void()> open);

private:
    std::function<uint64_t()> draw_;
    std::function<double()> now_;
    int last_ = 0;
    // Shared with the answers still out, which may come after the host that asked has gone.
    std::shared_ptr<double> shutUntil_ = std::make_shared<double>(-1);
};
