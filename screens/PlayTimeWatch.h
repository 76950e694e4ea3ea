#pragma once
// Counts the day's play on every screen (app/PlayTime.h): shows the small clock near the end,
// and once the time is up sends the game to the resting screen: at once outside the
// activities, in an activity after its next completion view has had its balloons or two
// minutes later at the latest.
namespace play_time_watch {

// Every screen made from now on counts while a limit is set (idempotent).
void start();
// The running screen counts from now on too (a limit was just set).
void watchTheRunningScreen();

}  // namespace play_time_watch
