#pragma once
// When the desktop and browser hosts ask a grown-up for a rating. The completion view calls
// the host's rating method at every celebration; the host asks only from the third completion
// view on, at most once in seven days, never again once rated and never after two "later"s
// (a gate closed or answered wrong is no answer to the question, so it is not a decline). And
// never over the balloons: the question waits until the completion view's screen has gone.
// Kept in the saved settings under keys of their own, written when first needed.
#include <cstdint>
#include <functional>
#include <string>

namespace rating {

// The saved-settings keys (none is in the first-run block).
inline constexpr const char* kCompletionViews = "RateCompletionViews";  // completion views seen
inline constexpr const char* kAskedDay = "RateAskedDay";  // day (since 1970, UTC) last asked; 0: never
inline constexpr const char* kDeclines = "RateDeclines";  // "later" answers
inline constexpr const char* kRated = "RateDone";         // rated: never asked again

struct Record {
    int completionViews = 0;  // this one included
    int askedDay = 0;
    int declines = 0;
    bool rated = false;
};

inline constexpr int kFirstView = 3, kDaysBetween = 7, kDeclinesEnough = 2;

// Why the question is not asked now, or "" when it is.
std::string whyNotAsk(const Record& record, int64_t nowSeconds);

// The host's part at a completion view: counts it, decides, logs "rate asked" or "rate not
// asked: REASON", and when asked, runs `ask` once the completion view's screen has gone.
// `ask` puts the gate and the question before the grown-up and reports with answered().
void atCompletionView(const std::function<void(const std::string&)>& log, std::function<void()> ask,
                      int64_t nowSeconds);
// The grown-up's answer to the question itself: rated, or "later".
void answered(bool rated);

}  // namespace rating
