// Sound through SDL2_mixer: one music stream, effects on mixer channels. Everything runs on
// the main thread; finished effects are found by asking the mixer whether a channel still
// plays (paused channels count as playing), so no callback crosses from the audio thread.
#include "decode_queue.h"

#include <engine/assets.h>
#include <engine/audio.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <algorithm>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace eng {

namespace {

constexpr int kChannels = 32;
// More effects than this at once means a runaway loop in the game; beyond it new ones are dropped.
constexpr int kMaxChannels = 256;

int mixerVolume(float v) { return static_cast<int>(std::lround(v * MIX_MAX_VOLUME)); }

class SdlAudioBackend : public AudioBackend {
public:
    ~SdlAudioBackend() override;

    bool playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    bool isMusicPlaying() override;

    bool playEffect(unsigned id, const std::string& file, bool loop, float pitch, float pan, float gain,
                    float volume) override;
    void setEffectVolume(unsigned id, float volume) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    bool preloadEffect(const std::string& file) override;
    void decodeAhead(const std::vector<std::string>& files) override;
    std::vector<unsigned> takeFinished() override;

private:
    // An effect being decoded on a background thread.
    struct Decoding {
        std::mutex mutex;
        std::condition_variable doneSignal;
        bool done = false;
        Mix_Chunk* chunk = nullptr;
    };
    enum class State { Closed, Open, Silent };
    bool open();
    Mix_Chunk* chunk(const std::string& file);
    int channelOf(unsigned id) const;
    int freeChannel();

    State state_ = State::Closed;
    bool ownsSubsystem_ = false;
    NullAudioBackend silent_;  // stands in when there is no sound device

    std::map<std::string, Mix_Chunk*> chunks_;  // decoded once; null for a broken file
    std::map<std::string, std::shared_ptr<Decoding>> decoding_;
    std::vector<unsigned> channelIds_;          // the effect id on each channel, 0 when free
    std::vector<unsigned> finished_;

    Mix_Music* music_ = nullptr;
    std::string musicFile_;
    std::vector<unsigned char> musicBytes_;  // the mixer streams from these while playing
    float musicVolume_ = 1;
};

SdlAudioBackend::~SdlAudioBackend() {
    if (state_ != State::Open) return;
    // Decodings still running finish first: the device they decode for is about to close.
    for (auto& entry : decoding_) {
        Decoding& d = *entry.second;
        std::unique_lock lock(d.mutex);
        d.doneSignal.wait(lock, [&d] { return d.done; });
        if (d.chunk) Mix_FreeChunk(d.chunk);
    }
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [file, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Opens the device on first use; without one the backend stays silent for the rest of the run.
bool SdlAudioBackend::open() {
    if (state_ != State::Closed) return state_ == State::Open;
    state_ = State::Silent;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            SDL_Log("audio: no sound device (%s), playing silently", SDL_GetError());
            return false;
        }
        ownsSubsystem_ = true;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);  // a decoder that is missing shows up as a broken file
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_Log("audio: cannot open the sound device (%s), playing silently", Mix_GetError());
        Mix_Quit();
        if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
        return false;
    }
    channelIds_.assign(static_cast<size_t>(Mix_AllocateChannels(kChannels)), 0);
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    state_ = State::Open;
    return true;
}

Mix_Chunk* SdlAudioBackend::chunk(const std::string& file) {
    auto [it, fresh] = chunks_.try_emplace(file, nullptr);
    if (auto d = decoding_.find(file); d != decoding_.end()) {
        // Decoded ahead: ready by now, or nearly.
        std::unique_lock lock(d->second->mutex);
        d->second->doneSignal.wait(lock, [&] { return d->second->done; });
        it->second = d->second->chunk;
        lock.unlock();
        decoding_.erase(d);
    } else if (fresh) {
        if (auto bytes = assets::readFile(file)) {
            SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
            it->second = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        }
    }
    return it->second;
}

bool SdlAudioBackend::playMusic(const std::string& file, bool loop) {
    if (!open()) return silent_.playMusic(file, loop);
    Mix_HaltMusic();
    if (file != musicFile_) {
        if (music_) Mix_FreeMusic(music_);
        music_ = nullptr;
        musicFile_ = file;
        musicBytes_.clear();
        if (auto bytes = assets::readFile(file)) {
            musicBytes_ = std::move(*bytes);
            SDL_RWops* rw = SDL_RWFromConstMem(musicBytes_.data(), static_cast<int>(musicBytes_.size()));
            music_ = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        }
    }
    if (!music_) return false;
    Mix_PlayMusic(music_, loop ? -1 : 1);
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    return true;
}

void SdlAudioBackend::stopMusic() {
    if (state_ == State::Open) Mix_HaltMusic();
    silent_.stopMusic();
}
void SdlAudioBackend::pauseMusic() {
    if (state_ == State::Open) Mix_PauseMusic();
    silent_.pauseMusic();
}
void SdlAudioBackend::resumeMusic() {
    if (state_ == State::Open) Mix_ResumeMusic();
    silent_.resumeMusic();
}
// Volume 0 mutes; the music keeps its place and plays on.
void SdlAudioBackend::setMusicVolume(float volume) {
    musicVolume_ = volume;
    if (state_ == State::Open) Mix_VolumeMusic(mixerVolume(volume));
}
bool SdlAudioBackend::isMusicPlaying() {
    if (state_ != State::Open) return silent_.isMusicPlaying();
    return Mix_PlayingMusic() && !Mix_PausedMusic();
}

int SdlAudioBackend::channelOf(unsigned id) const {
    for (size_t c = 0; c < channelIds_.size(); ++c)
        if (channelIds_[c] == id) return static_cast<int>(c);
    return -1;
}

int SdlAudioBackend::freeChannel() {
    takeFinished();  // keeps their ids in finished_ for the next call
    for (size_t c = 0; c < channelIds_.size(); ++c)
        if (channelIds_[c] == 0 && !Mix_Playing(static_cast<int>(c))) return static_cast<int>(c);
    if (channelIds_.size() >= static_cast<size_t>(kMaxChannels)) return -1;
    size_t first = channelIds_.size();
    channelIds_.resize(static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(first * 2))), 0);
    return channelIds_.size() > first ? static_cast<int>(first) : -1;
}

// Pitch is not applied here: SDL_mixer has no resampling per channel, and the game only
// uses it for small variations that the ear forgives.
bool SdlAudioBackend::playEffect(unsigned id, const std::string& file, bool loop, float pitch, float pan, float gain,
                                 float volume) {
    if (!open()) return silent_.playEffect(id, file, loop, pitch, pan, gain, volume);
    Mix_Chunk* c = chunk(file);
    if (!c) return false;
    int channel = freeChannel();
    if (channel >= 0) {
        Mix_Volume(channel, mixerVolume(volume));
        channel = Mix_PlayChannel(channel, c, loop ? -1 : 0);
    }
    if (channel < 0) {
        // The file is fine but there is no room to play it: the effect is over at once.
        finished_.push_back(id);
        return true;
    }
    channelIds_[static_cast<size_t>(channel)] = id;
    // After starting: a channel that stops drops its effects, panning included.
    if (pan != 0) {
        auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - pan)));
        auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + pan)));
        Mix_SetPanning(channel, left, right);
    }
    return true;
}

void SdlAudioBackend::setEffectVolume(unsigned id, float volume) {
    if (int c = channelOf(id); c >= 0) Mix_Volume(c, mixerVolume(volume));
}
void SdlAudioBackend::stopEffect(unsigned id) {
    if (id == 0) return;
    if (int c = channelOf(id); c >= 0) {
        Mix_HaltChannel(c);
        channelIds_[static_cast<size_t>(c)] = 0;
    }
}
void SdlAudioBackend::stopAllEffects() {
    if (state_ != State::Open) return;
    Mix_HaltChannel(-1);
    std::fill(channelIds_.begin(), channelIds_.end(), 0u);
}
void SdlAudioBackend::pauseEffect(unsigned id) {
    if (int c = channelOf(id); id != 0 && c >= 0) Mix_Pause(c);
}
void SdlAudioBackend::resumeEffect(unsigned id) {
    if (int c = channelOf(id); id != 0 && c >= 0) Mix_Resume(c);
}
bool SdlAudioBackend::preloadEffect(const std::string& file) {
    if (!open()) return silent_.preloadEffect(file);
    return chunk(file) != nullptr;
}

void SdlAudioBackend::decodeAhead(const std::vector<std::string>& files) {
    // The mixer converts to the open device's format, so it opens here, on the main thread.
    if (!decode_queue::available() || !open()) return;
    for (const std::string& file : files) {
        if (chunks_.count(file) || decoding_.count(file)) continue;
        auto d = std::make_shared<Decoding>();
        decoding_.emplace(file, d);
        decode_queue::submit([d, path = assets::fullPath(file)] {
            Mix_Chunk* c = nullptr;
            if (auto bytes = assets::readPath(path)) {
                SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
                c = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
            }
            std::lock_guard lock(d->mutex);
            d->chunk = c;
            d->done = true;
            d->doneSignal.notify_all();
        });
    }
}

std::vector<unsigned> SdlAudioBackend::takeFinished() {
    for (size_t c = 0; c < channelIds_.size(); ++c) {
        if (channelIds_[c] != 0 && !Mix_Playing(static_cast<int>(c))) {
            finished_.push_back(channelIds_[c]);
            channelIds_[c] = 0;
        }
    }
    return std::exchange(finished_, {});
}

}  // namespace

std::unique_ptr<AudioBackend> makeSdlAudioBackend() { return std::make_unique<SdlAudioBackend>(); }

}  // namespace eng
