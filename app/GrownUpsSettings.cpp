#include "app/GrownUpsSettings.h"

#include "app/SavedSettings.h"

#include <engine/audio.h>

#include <algorithm>

namespace grown_ups {

namespace {
int clampPercent(int p) { return std::clamp(p, 0, 100); }
}  // namespace

int playMinutes() {
    const int m = settings::loadInt(kPlayMinutesKey, 0);
    return std::find(kPlayMinuteChoices.begin(), kPlayMinuteChoices.end(), m) != kPlayMinuteChoices.end() ? m : 0;
}
int musicPercent() { return clampPercent(settings::loadInt(kMusicPercentKey, kMusicPercentAtFirst)); }
int effectsPercent() { return clampPercent(settings::loadInt(kEffectsPercentKey, kEffectsPercentAtFirst)); }
void setPlayMinutes(int minutes) { settings::saveInt(kPlayMinutesKey, minutes); }
void setMusicPercent(int percent) { settings::saveInt(kMusicPercentKey, clampPercent(percent)); }
void setEffectsPercent(int percent) { settings::saveInt(kEffectsPercentKey, clampPercent(percent)); }

void applyVolumes(bool soundOn) {
    eng::Audio& audio = eng::Audio::getInstance();
    audio.setBackgroundMusicVolume(soundOn ? float(musicPercent()) / 100 : 0);
    audio.setEffectsVolume(soundOn ? float(effectsPercent()) / 100 : 0);
}

}  // namespace grown_ups
