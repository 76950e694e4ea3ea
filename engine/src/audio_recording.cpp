/*
 * Turns playback requests into entries in calls_ and models what would be sounding, without
 * producing any sound. An effect enters voices_ through playEffect and leaves through a stop call
 * or through finish, which plays the part of a sound reaching its end and queues the id for
 * takeFinished. Requests are logged before their outcome is known, so refused ones appear in
 * calls_ too.
 */
#include <engine/audio.h>

#include <algorithm>
#include <utility>

namespace eng {

using Kind = RecordingAudioBackend::Kind;

// With checkFiles_ off, every name passes and no sound file has to exist.
bool RecordingAudioBackend::usable(const std::string& file) const {
    return !checkFiles_ || soundFileLooksPlayable(file);
}

// Null when the id has no voice. Use the pointer only until the next call that adds or removes a
// voice.
const RecordingAudioBackend::Voice* RecordingAudioBackend::voice(unsigned id) const {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](auto& v) { return v.first == id; });
    return it == voices_.end() ? nullptr : &it->second;
}

// An id that is unknown or already stopped is ignored, so it is not reported as finished.
void RecordingAudioBackend::finish(unsigned id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](auto& v) { return v.first == id; });
    if (it == voices_.end()) return;
    voices_.erase(it);
    finished_.push_back(id);
}

bool RecordingAudioBackend::playMusic(const std::string& file, bool loop) {
    // The entry keeps the music volume in force at this moment; later changes get entries of their
    // own.
    calls_.push_back({.kind = Kind::PlayMusic, .file = file, .loop = loop, .volume = musicVolume_});
    // An unusable file also ends whatever music was on before.
    music_ = usable(file);
    musicPaused_ = false;
    return music_;
}
void RecordingAudioBackend::stopMusic() {
    calls_.push_back({.kind = Kind::StopMusic});
    music_ = musicPaused_ = false;
}
void RecordingAudioBackend::pauseMusic() {
    calls_.push_back({.kind = Kind::PauseMusic});
    // Pausing with no music on leaves the flag false.
    musicPaused_ = music_;
}
void RecordingAudioBackend::resumeMusic() {
    calls_.push_back({.kind = Kind::ResumeMusic});
    musicPaused_ = false;
}
void RecordingAudioBackend::setMusicVolume(float volume) {
    calls_.push_back({.kind = Kind::MusicVolume, .volume = volume});
    musicVolume_ = volume;
}

bool RecordingAudioBackend::playEffect(unsigned id, const std::string& file, bool loop, float pitch, float pan,
                                       float gain, float volume) {
    calls_.push_back({Kind::PlayEffect, file, id, loop, pitch, pan, gain, volume});
    if (!usable(file)) return false;
    // The new voice starts unpaused. Gain goes into the log entry only, not into the voice.
    voices_.push_back({id, {file, loop, false, pitch, pan, volume}});
    return true;
}
void RecordingAudioBackend::setEffectsVolume(float volume) {
    // Each voice keeps its own volume; the overall one is only logged.
    calls_.push_back({.kind = Kind::EffectsVolume, .volume = volume});
}
void RecordingAudioBackend::setEffectVolume(unsigned id, float volume) {
    calls_.push_back({.kind = Kind::EffectVolume, .id = id, .volume = volume});
    for (auto& [vid, v] : voices_)
        if (vid == id) v.volume = volume;
}
void RecordingAudioBackend::stopEffect(unsigned id) {
    calls_.push_back({.kind = Kind::StopEffect, .id = id});
    // A stopped effect does not go into finished_, unlike one ended by finish.
    std::erase_if(voices_, [id](auto& v) { return v.first == id; });
}
void RecordingAudioBackend::stopAllEffects() {
    calls_.push_back({.kind = Kind::StopAllEffects});
    voices_.clear();
}
void RecordingAudioBackend::pauseEffect(unsigned id) {
    calls_.push_back({.kind = Kind::PauseEffect, .id = id});
    for (auto& [vid, v] : voices_)
        if (vid == id) v.paused = true;
}
void RecordingAudioBackend::resumeEffect(unsigned id) {
    calls_.push_back({.kind = Kind::ResumeEffect, .id = id});
    for (auto& [vid, v] : voices_)
        if (vid == id) v.paused = false;
}
bool RecordingAudioBackend::preloadEffect(const std::string& file) {
    calls_.push_back({.kind = Kind::PreloadEffect, .file = file});
    return usable(file);
}
void RecordingAudioBackend::decodeAhead(const std::vector<std::string>& files) {
    for (const std::string& file : files) calls_.push_back({.kind = Kind::DecodeAhead, .file = file});
}
// The exchange leaves finished_ empty, so a second call does not repeat the ids.
std::vector<unsigned> RecordingAudioBackend::takeFinished() { return std::exchange(finished_, {}); }

}  // namespace eng
