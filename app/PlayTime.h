#pragma once
// The day's play time a grown-up allows (app/GrownUpsSettings.h): counted only while the game
// is in front, by calendar day; two minutes before the end a small clock shows; when the time
// is up the game rests, and only the grown-up gate gives another full period. Counted on the
// game's own clock (the frames' time), so tests run it on virtual time. What was played today
// is kept in the saved settings, so a restart does not give the day back.
#include <cstdint>

namespace play_time {

inline constexpr const char* kDayKey = "PlayTimeDay";          // local day the count is of
inline constexpr const char* kSecondsKey = "PlayTimeSeconds";  // seconds played that day
inline constexpr const char* kExtraKey = "PlayTimeExtraSeconds";  // what the gate gave beyond the limit that day

inline constexpr double kWarnSeconds = 120;   // the clock shows this long before the end
inline constexpr double kGraceSeconds = 120;  // an activity may run on this long past the end

enum class Phase { Free, Playing, NearTheEnd, Over, PastGrace };

// The local calendar day of `unixSeconds` (days since 1970 in local time).
int localDay(int64_t unixSeconds);

// The game comes to the front or goes to the background: only time in front counts.
void setInFront(bool inFront);
bool inFront();

// A frame's time while the game runs, on `today`. Counts nothing without a limit or in the
// background; a long frame (a pause) counts as one of at most half a second.
void tick(double seconds, int today);
Phase phase(int today);
// Seconds left today (negative past the end); without a limit a large number.
double secondsLeft(int today);
// The gate passed on the resting screen: another full period today.
void anotherPeriod(int today);
// Reads the count again from the saved settings (a launch; the store may have changed).
void reload();
// Writes the count now (it is written every half minute of play and when the game leaves).
void save();

}  // namespace play_time
