#include "app/PlayTime.h"

#include "app/GrownUpsSettings.h"
#include "app/SavedSettings.h"

#include <algorithm>
#include <ctime>

namespace play_time {

namespace {
constexpr double kLongestFrame = 0.5, kSaveEvery = 30;  // a crash loses half a minute at most

struct Count {
    bool loaded = false;
    bool inFront = true;
    int day = 0;
    double seconds = 0;
    int extra = 0;  // seconds the gate gave beyond the limit
    double unsaved = 0;
};
Count& count() {
    static Count c;
    return c;
}

// Today's count: what was saved for today, or a new day's nothing.
Count& on(int today) {
    Count& c = count();
    if (!c.loaded) {
        c.loaded = true;
        c.day = settings::loadInt(kDayKey, 0);
        c.seconds = settings::loadInt(kSecondsKey, 0);
        c.extra = std::max(0, settings::loadInt(kExtraKey, 0));
    }
    if (c.day != today) {
        c.day = today;
        c.seconds = 0;
        c.extra = 0;
    }
    return c;
}

double allowed(const Count& c) { return double(grown_ups::playMinutes()) * 60 + c.extra; }
}  // namespace

int localDay(int64_t unixSeconds) {
    const std::time_t t = std::time_t(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    // Days from the civil date (proleptic Gregorian), so the day turns at local midnight.
    const int y = local.tm_year + 1900 - (local.tm_mon < 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int m = local.tm_mon + 1;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + local.tm_mday - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void setInFront(bool front) {
    count().inFront = front;
    if (!front) save();
}
bool inFront() { return count().inFront; }

void tick(double seconds, int today) {
    if (grown_ups::playMinutes() == 0 || !count().inFront || seconds <= 0) return;
    Count& c = on(today);
    const double step = std::min(seconds, kLongestFrame);
    c.seconds += step;
    c.unsaved += step;
    if (c.unsaved >= kSaveEvery) save();
}

Phase phase(int today) {
    if (grown_ups::playMinutes() == 0) return Phase::Free;
    const double left = secondsLeft(today);
    if (left <= -kGraceSeconds) return Phase::PastGrace;
    if (left <= 0) return Phase::Over;
    if (left <= kWarnSeconds) return Phase::NearTheEnd;
    return Phase::Playing;
}

double secondsLeft(int today) {
    if (grown_ups::playMinutes() == 0) return 1e12;
    const Count& c = on(today);
    return allowed(c) - c.seconds;
}

void anotherPeriod(int today) {
    Count& c = on(today);
    // Another full period from now, however far past the end the count has run.
    c.extra = int(c.seconds);
    save();
}

void reload() { count() = Count{}; }

void save() {
    Count& c = count();
    if (!c.loaded) return;
    c.unsaved = 0;
    settings::saveAll({{kDayKey, c.day}, {kSecondsKey, int(c.seconds)}, {kExtraKey, c.extra}});
}

}  // namespace play_time
