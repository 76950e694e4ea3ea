#include "bridge/GrownUpGate.h"

#include <engine/random.h>

#include <array>
#include <cmath>

namespace gate_layout {

namespace {
// The keypad: 1 2 3 / 4 5 6 / 7 8 9 / OK 0 Close, keys of a grown-up's fingertip and more.
constexpr float kKeyW = 190, kKeyH = 104, kGap = 22;
constexpr float kColumn[3] = {384 - kKeyW - kGap, 384, 384 + kKeyW + kGap};  // centres
constexpr float kRow[4] = {506, 506 - kKeyH - kGap, 506 - 2 * (kKeyH + kGap), 506 - 3 * (kKeyH + kGap)};

eng::Rect centredAt(float x, float y, float w, float h) { return {x - w / 2, y - h / 2, w, h}; }
bool inside(const eng::Rect& r, eng::Vec2 p) { return p.x >= r.minX() && p.x < r.maxX() && p.y >= r.minY() && p.y < r.maxY(); }
}  // namespace

eng::Rect card() { return {34, 56, 700, 924}; }

eng::Rect digitKey(int digit) {
    if (digit == 0) return centredAt(kColumn[1], kRow[3], kKeyW, kKeyH);
    const int i = (digit - 1) % 9;
    return centredAt(kColumn[i % 3], kRow[i / 3], kKeyW, kKeyH);
}

eng::Rect closeKey() { return centredAt(kColumn[2], kRow[3], kKeyW, kKeyH); }
eng::Rect okKey() { return centredAt(kColumn[0], kRow[3], kKeyW, kKeyH); }

eng::Rect answerBox(int place) { return centredAt(384 + float(place - 1) * 116, 640, 96, 104); }

Tap at(eng::Vec2 where) {
    if (!inside(card(), where)) return {Tap::Kind::Close, 0};
    if (inside(closeKey(), where)) return {Tap::Kind::Close, 0};
    if (inside(okKey(), where)) return {Tap::Kind::Ok, 0};
    for (int d = 0; d <= 9; ++d)
        if (inside(digitKey(d), where)) return {Tap::Kind::Digit, d};
    return {};
}

}  // namespace gate_layout

GateAttempt::State GateAttempt::press(gate_layout::Tap tap) {
    using Kind = gate_layout::Tap::Kind;
    if (state_ != State::Open || tap.kind == Kind::Nothing) return state_;
    if (tap.kind == Kind::Close || question_.waitSeconds > 0) {
        // A shut gate offers nothing but Close.
        if (tap.kind == Kind::Close) state_ = State::Closed;
        return state_;
    }
    if (tap.kind == Kind::Ok) {
        state_ = typed_ == std::to_string(question_.number) ? State::Passed : State::Wrong;
        return state_;
    }
    // A fourth digit is a wrong answer: a tapper who goes on does not get a free OK.
    if (typed_.size() == 3) state_ = State::Wrong;
    else typed_ += char('0' + tap.digit);
    return state_;
}

bool GrownUpGate::guards(std::string_view method) {
    return method == "moreGames" || method == "rateUs" || method == "RateUS_PopUp" || method == "shareApp";
}

std::string GrownUpGate::numberAsWords(int n) {
    static const std::array<const char*, 20> ones = {
        "zero",    "one",     "two",       "three",    "four",     "five",    "six",
        "seven",   "eight",   "nine",      "ten",      "eleven",   "twelve",  "thirteen",
        "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen"};
    static const std::array<const char*, 10> tens = {"", "", "twenty", "thirty", "forty", "fifty",
                                                     "sixty", "seventy", "eighty", "ninety"};
    if (n < 0 || n > 999) return std::to_string(n);
    if (n >= 100) {
        std::string words = std::string(ones[size_t(n / 100)]) + " hundred";
        return n % 100 ? words + " and " + numberAsWords(n % 100) : words;
    }
    if (n < 20) return ones[size_t(n)];
    std::string word = tens[size_t(n / 10)];
    if (n % 10) word += std::string("-") + ones[size_t(n % 10)];
    return word;
}

GrownUpGate::GrownUpGate(uint64_t seed, std::function<double()> now)
    : draw_([rng = std::make_shared<std::mt19937_64>(seed)] { return (*rng)(); }), now_(std::move(now)) {}
GrownUpGate::GrownUpGate(std::function<double()> now)
    : draw_([] { return uint64_t(eng::Random::getInstance().next32()); }), now_(std::move(now)) {}

GateQuestion GrownUpGate::nextQuestion(const std::string& leadsTo) {
    GateQuestion q;
    const double now = now_ ? now_() : 0;
    if (now < *shutUntil_) {
        q.waitSeconds = std::max(1, int(std::ceil(*shutUntil_ - now)));
        q.sentence = "That was not the number. Please try again in " + std::to_string(q.waitSeconds) +
                     (q.waitSeconds == 1 ? " second." : " seconds.");
        return q;
    }
    int number = last_;
    while (number == last_) number = 100 + int(draw_() % 900);
    last_ = number;
    q.number = number;
    q.sentence = leadsTo + " please tap the number " + numberAsWords(number) + ", then OK.";
    return q;
}

void GrownUpGate::guard(const std::string& method, const std::string& leadsTo, const Show& show, Log log,
                        std::function<void()> open) {
    const GateQuestion q = nextQuestion(leadsTo);
    // The answer may come after this call: it holds its own copies, never the gate.
    Answer answer = [method, log = std::move(log), open = std::move(open), shut = shutUntil_, now = now_,
                     shutGate = q.waitSeconds > 0](GateResult result) {
        const bool pass = result == GateResult::Passed && !shutGate;
        if (result == GateResult::Wrong && !shutGate) *shut = (now ? now() : 0) + kShutSeconds;
        if (log) {
            log(std::string("host gate ") + (pass ? "pass" : "fail"));
            log("host " + method);
        }
        if (pass && open) open();
    };
    if (show) show(q, std::move(answer));
    else answer(GateResult::Closed);  // no way to ask: the gate stays shut
}
