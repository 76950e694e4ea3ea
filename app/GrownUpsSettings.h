#pragma once
// What a grown-up sets in the grown-ups' corner: the day's play time and the sound levels.
// Kept in the saved settings under keys of their own (never in the first-run block, so
// starting over keeps them), written only when the corner changes them; a child's play never
// writes them.
#include <array>
#include <cstddef>

namespace grown_ups {

inline constexpr const char* kPlayMinutesKey = "CornerPlayMinutes";      // 0: no limit
inline constexpr const char* kMusicPercentKey = "CornerMusicPercent";    // the music's level
inline constexpr const char* kEffectsPercentKey = "CornerEffectsPercent";  // the effects' level

inline constexpr std::array<int, 4> kPlayMinuteChoices{0, 15, 30, 45};
inline constexpr std::array<int, 5> kLevelChoices{0, 25, 50, 75, 100};  // percent of full
// Before a grown-up sets them: the game's own levels.
inline constexpr int kMusicPercentAtFirst = 30, kEffectsPercentAtFirst = 100;

int playMinutes();
int musicPercent();
int effectsPercent();
void setPlayMinutes(int minutes);
void setMusicPercent(int percent);
void setEffectsPercent(int percent);

// The first choice above `now` (choices rise), round again to the first after the last.
template <std::size_t N>
int nextChoice(const std::array<int, N>& choices, int now) {
    for (int c : choices)
        if (c > now) return c;
    return choices[0];
}

// Sets the engine's volumes: the grown-up's levels with the sound on, silence with it off.
void applyVolumes(bool soundOn);

}  // namespace grown_ups
