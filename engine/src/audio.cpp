/*
 * Stands between the game and a sound backend: it limits volumes, hands out effect ids and reports
 * files that cannot be played. The backend is made on first use unless one was set before. Effects
 * the backend accepted stay in live_ until they are stopped or collectFinished learns that they
 * ended. Effect starts, effect stops and volume changes are also passed to notify.
 */
#include <engine/assets.h>
#include <engine/audio.h>

#include <algorithm>
#include <cstdio>

namespace eng {

namespace {
float unit(float v) { return std::clamp(v, 0.0f, 1.0f); }

std::string number(float v) {
    char buf[32];
    // %g drops trailing zeros, so 1 prints as "1" and 0.5 as "0.5".
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}
}  // namespace

std::string describe(const AudioEvent& e) {
    switch (e.kind) {
    case AudioEvent::Kind::Effect:
        return "sound " + e.file + " " + std::to_string(e.id) + (e.loop ? " loop" : "");
    case AudioEvent::Kind::StopEffect:
        return "stop-sound " + std::to_string(e.id);
    case AudioEvent::Kind::StopAllEffects:
        return "stop-sound all";
    case AudioEvent::Kind::MusicVolume:
        return "volume music " + number(e.volume);
    case AudioEvent::Kind::EffectsVolume:
        return "volume effects " + number(e.volume);
    }
    return {};
}

Audio& Audio::getInstance() {
    static Audio audio;
    return audio;
}

Audio::Audio() = default;
Audio::~Audio() = default;

AudioBackend& Audio::backend() {
#ifdef __EMSCRIPTEN__
    if (!backend_) backend_ = makeWebAudioBackend();
#else
    if (!backend_) backend_ = makeSdlAudioBackend();
#endif
    return *backend_;
}

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    // The old backend is silenced before it is replaced, and its ids are forgotten because the new
    // one does not know them.
    if (backend_) {
        backend_->stopAllEffects();
        backend_->stopMusic();
    }
    live_.clear();
    // Null selects the silent backend, so backend() finds one in place after shutdown and does not
    // open a device again.
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    backend_->setMusicVolume(musicVolume_);
}

void Audio::shutdown() { setBackend(nullptr); }

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    if (!backend().playMusic(file, loop)) assets::reportMissing(file);
}
void Audio::stopBackgroundMusic() { backend().stopMusic(); }
void Audio::pauseBackgroundMusic() { backend().pauseMusic(); }
void Audio::resumeBackgroundMusic() { backend().resumeMusic(); }
bool Audio::isBackgroundMusicPlaying() { return backend().isMusicPlaying(); }

void Audio::setBackgroundMusicVolume(float volume) {
    musicVolume_ = unit(volume);
    backend().setMusicVolume(musicVolume_);
    notify({AudioEvent::Kind::MusicVolume, {}, 0, false, musicVolume_});
}

void Audio::collectFinished() {
    for (unsigned id : backend().takeFinished())
        std::erase_if(live_, [id](const Live& l) { return l.id == id; });
}

unsigned Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    collectFinished();
    // 0 stays free as the game's "no sound" value, also after the counter wraps.
    if (++lastId_ == 0) ++lastId_;
    unsigned id = lastId_;
    gain = unit(gain);
    // Sent before playback is tried, so an effect whose file turns out to be missing is still
    // announced and still uses up an id.
    notify({AudioEvent::Kind::Effect, file, id, loop, 0});
    // The backend gets both the sound's own gain and the product with the effects volume: 0.5 at
    // volume 0.4 gives 0.2. A pitch of 0 or less becomes 1.
    if (backend().playEffect(id, file, loop, pitch > 0 ? pitch : 1, std::clamp(pan, -1.0f, 1.0f), gain, gain * effectsVolume_))
        live_.push_back({id, gain, loop});
    else
        assets::reportMissing(file);
    return id;
}

// Unknown and finished ids still go to the backend (a recording shows every call the game
// makes); the backends ignore them.
void Audio::stopEffect(unsigned id) {
    collectFinished();
    notify({AudioEvent::Kind::StopEffect, {}, id, false, 0});
    std::erase_if(live_, [id](const Live& l) { return l.id == id; });
    backend().stopEffect(id);
}

void Audio::stopAllEffects() {
    notify({AudioEvent::Kind::StopAllEffects, {}, 0, false, 0});
    live_.clear();
    backend().stopAllEffects();
    // Drops the finished ids still queued, since live_ no longer holds anything to match them.
    backend().takeFinished();
}

void Audio::stopLoopingEffects() {
    // No backend is made here: a scene change with nothing looping leaves the device alone.
    std::vector<unsigned> loops;
    // The ids are gathered first because stopEffect erases from live_, which must not happen while
    // looping over it.
    for (const Live& l : live_)
        if (l.loop) loops.push_back(l.id);
    for (unsigned id : loops) stopEffect(id);
}

void Audio::pauseEffect(unsigned id) { backend().pauseEffect(id); }
void Audio::resumeEffect(unsigned id) { backend().resumeEffect(id); }

void Audio::setEffectsVolume(float volume) {
    collectFinished();
    effectsVolume_ = unit(volume);
    backend().setEffectsVolume(effectsVolume_);
    // Computed from each sound's own gain, not from its present level, so going to volume 0 and
    // back to 1 restores a gain of 0.5.
    for (const Live& l : live_) backend().setEffectVolume(l.id, l.gain * effectsVolume_);
    notify({AudioEvent::Kind::EffectsVolume, {}, 0, false, effectsVolume_});
}

void Audio::decodeAhead(const std::vector<std::string>& files) {
    // An empty list does not cause a backend to be made.
    if (!files.empty()) backend().decodeAhead(files);
}

void Audio::preloadEffect(const std::string& file) {
    if (!backend().preloadEffect(file)) assets::reportMissing(file);
}

bool Audio::isEffectPlaying(unsigned id) {
    collectFinished();
    return std::any_of(live_.begin(), live_.end(), [id](const Live& l) { return l.id == id; });
}

}  // namespace eng
