#include "bridge/GrownUpGate.h"

#include <algorithm>
#include <array>

namespace {
constexpr int kChoices = 4;
constexpr int kLowest = 13, kHighest = 98;  // two digits and a word a pre-reader cannot guess

int pick(std::mt19937_64& rng, int low, int high) { return low + static_cast<int>(rng() % uint64_t(high - low + 1)); }
}  // namespace

bool GrownUpGate::guards(std::string_view method) {
    return method == "moreGames" || method == "rateUs" || method == "RateUS_PopUp" || method == "shareApp";
}

std::string GrownUpGate::numberAsWord(int n) {
    static const std::array<const char*, 20> ones = {
        "zero",    "one",     "two",       "three",    "four",     "five",    "six",
        "seven",   "eight",   "nine",      "ten",      "eleven",   "twelve",  "thirteen",
        "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen"};
    static const std::array<const char*, 10> tens = {"", "", "twenty", "thirty", "forty", "fifty",
                                                     "sixty", "seventy", "eighty", "ninety"};
    if (n < 0 || n > 99) return std::to_string(n);
    if (n < 20) return ones[size_t(n)];
    std::string word = tens[size_t(n / 10)];
    if (n % 10) word += std::string("-") + ones[size_t(n % 10)];
    return word;
}

GrownUpGate::GrownUpGate(uint64_t seed) : rng_(seed) {}
GrownUpGate::GrownUpGate() : rng_(std::random_device{}()) {}

GateQuestion GrownUpGate::nextQuestion() {
    int number = last_;
    while (number == last_) number = pick(rng_, kLowest, kHighest);
    last_ = number;

    // Look-alikes first: the digits turned round and a neighbour sharing a digit, so a child
    // who knows one digit of the number still cannot tell which it is.
    std::vector<int> choices = {number};
    auto offer = [&](int c) {
        if (c >= 10 && c <= 99 && c % 10 != 0 && std::find(choices.begin(), choices.end(), c) == choices.end())
            choices.push_back(c);
    };
    offer((number % 10) * 10 + number / 10);
    offer(number / 10 * 10 + pick(rng_, 1, 9));
    offer(pick(rng_, 1, 9) * 10 + number % 10);
    while (int(choices.size()) < kChoices) offer(pick(rng_, 11, 99));

    std::shuffle(choices.begin(), choices.end(), rng_);
    GateQuestion q;
    q.text = "For grown-ups: tap the number " + numberAsWord(number);
    q.choices = choices;
    q.answer = size_t(std::find(choices.begin(), choices.end(), number) - choices.begin());
    return q;
}

void GrownUpGate::guard(const std::string& method, const Show& show, Log log, std::function<void()> open) {
    GateQuestion q = nextQuestion();
    // The answer may come after this call: it holds its own copies, never the gate.
    Answer answer = [q, method, log = std::move(log), open = std::move(open)](std::optional<size_t> picked) {
        const bool right = q.accepts(picked);
        if (log) {
            log(std::string("host gate ") + (right ? "pass" : "fail"));
            log("host " + method);
        }
        if (right && open) open();
    };
    if (show) show(q, std::move(answer));
    else answer(std::nullopt);  // no way to ask: the gate stays shut
}

