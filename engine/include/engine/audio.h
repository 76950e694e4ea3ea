#pragma once
// The game's only sound API: one looping background music and any number of effects.
// Effect ids are unique for the whole run and never 0; stopping an unknown or finished id does
// nothing; a volume change reaches effects already playing; volume 0 mutes without stopping.
// A missing or broken sound file plays nothing, is reported once through eng::assets, and
// playEffect still hands out a fresh id so the game's bookkeeping stays simple.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// What the backend is asked to do. Ids are chosen by Audio; the backend maps them to voices.
// Every call runs on the main thread.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // false when the file cannot be played (missing or broken).
    virtual bool playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    // Playing and not paused.
    virtual bool isMusicPlaying() = 0;

    // volume is the level to play at: the effect's own gain times the effects volume (gain is
    // handed over too, for the record). false when the file cannot be played.
    virtual bool playEffect(unsigned id, const std::string& file, bool loop, float pitch, float pan, float gain,
                            float volume) = 0;
    // The effects volume changed; setEffectVolume() follows for every effect still sounding.
    virtual void setEffectsVolume(float) {}
    virtual void setEffectVolume(unsigned id, float volume) = 0;
    // Unknown or finished ids are ignored.
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual bool preloadEffect(const std::string& file) = 0;
    // Decodes these effects away from the main thread, so their first play finds them ready.
    virtual void decodeAhead(const std::vector<std::string>& /*files*/) {}
    // Ids of effects that ended by themselves since the last call.
    virtual std::vector<unsigned> takeFinished() = 0;
};

// Plays nothing. A file still counts as broken when it is missing or does not look like a
// sound (WAV, MP3, Ogg or FLAC), so silent runs report the same missing files as loud ones.
// Music plays until stopped; effects never finish by themselves.
class NullAudioBackend : public AudioBackend {
public:
    bool playMusic(const std::string& file, bool loop) override;
    void stopMusic() override { music_ = false; }
    void pauseMusic() override { paused_ = true; }
    void resumeMusic() override { paused_ = false; }
    void setMusicVolume(float) override {}
    bool isMusicPlaying() override { return music_ && !paused_; }
    bool playEffect(unsigned, const std::string& file, bool, float, float, float, float) override;
    void setEffectVolume(unsigned, float) override {}
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void pauseEffect(unsigned) override {}
    void resumeEffect(unsigned) override {}
    bool preloadEffect(const std::string& file) override;
    std::vector<unsigned> takeFinished() override { return {}; }

private:
    bool music_ = false, paused_ = false;
};

// Records every call and keeps the state a listener would hear, for tests. Files are judged
// like the null backend does; finish(id) makes an effect end by itself.
class RecordingAudioBackend : public AudioBackend {
public:
    enum class Kind {
        PlayMusic, StopMusic, PauseMusic, ResumeMusic, MusicVolume,
        PlayEffect, EffectsVolume, EffectVolume, StopEffect, StopAllEffects, PauseEffect, ResumeEffect, PreloadEffect,
        DecodeAhead
    };
    struct Call {
        Kind kind;
        std::string file{};
        unsigned id = 0;
        bool loop = false;
        float pitch = 1, pan = 0, gain = 1;
        float volume = 1;  // the music or effects volume, or the level an effect plays at
    };
    struct Voice {
        std::string file;
        bool loop = false, paused = false;
        float pitch = 1, pan = 0, volume = 1;
    };

    const std::vector<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // The effect with this id, while it is sounding (or paused); null otherwise.
    const Voice* voice(unsigned id) const;
    size_t voiceCount() const { return voices_.size(); }
    // Music state: started and not stopped (paused counts), and its volume.
    bool musicLoaded() const { return music_; }
    float musicVolume() const { return musicVolume_; }
    // The effect ends by itself, as a short sound does.
    void finish(unsigned id);
    // Whether files are checked (default) or every file is taken as playable.
    void setCheckFiles(bool on) { checkFiles_ = on; }

    bool playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    bool isMusicPlaying() override { return music_ && !musicPaused_; }
    bool playEffect(unsigned id, const std::string& file, bool loop, float pitch, float pan, float gain,
                    float volume) override;
    void setEffectsVolume(float volume) override;
    void setEffectVolume(unsigned id, float volume) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    bool preloadEffect(const std::string& file) override;
    void decodeAhead(const std::vector<std::string>& files) override;
    std::vector<unsigned> takeFinished() override;

private:
    bool usable(const std::string& file) const;
    std::vector<Call> calls_;
    std::vector<std::pair<unsigned, Voice>> voices_;
    std::vector<unsigned> finished_;
    bool music_ = false, musicPaused_ = false, checkFiles_ = true;
    float musicVolume_ = 1;
};

// The real thing, on SDL2_mixer. The device opens on first use; without one (no sound card,
// CI) it stays silent and behaves like the null backend. Effects end on the wall clock, so
// runs on virtual time that must repeat exactly want the null backend instead.
std::unique_ptr<AudioBackend> makeSdlAudioBackend();
// The browser's Web Audio, in the web build only.
std::unique_ptr<AudioBackend> makeWebAudioBackend();

// Whether a sound file exists under the asset root and looks like a sound we can decode.
// Judged once per file name per process.
bool soundFileLooksPlayable(const std::string& file);

// What the headless runner logs. describe() gives the exact text after the time stamp.
struct AudioEvent {
    enum class Kind { Effect, StopEffect, StopAllEffects, MusicVolume, EffectsVolume };
    Kind kind;
    std::string file{};  // Effect
    unsigned id = 0;   // Effect, StopEffect
    bool loop = false; // Effect
    float volume = 0;  // MusicVolume, EffectsVolume
};
// "sound FILE ID" (+ " loop"), "stop-sound ID", "stop-sound all", "volume music V", "volume effects V".
std::string describe(const AudioEvent& e);

class Audio {
public:
    static Audio& getInstance();

    // Replaces the backend (null puts the silent one in); what was playing is stopped first.
    // Volumes and the id counter carry over: the new backend is handed the music volume.
    // Until one is set, the SDL backend is made on first use.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend();
    // Stops everything and lets the device go (the platform calls this before SDL_Quit).
    void shutdown();
    // Sees every effect started (missing files included), every stop and every volume change,
    // before the backend acts on it.
    void setObserver(std::function<void(const AudioEvent&)> observer) { observer_ = std::move(observer); }
    const std::function<void(const AudioEvent&)>& observer() const { return observer_; }

    void playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    bool isBackgroundMusicPlaying();

    // pitch 1 is unchanged, pan -1 left .. 1 right, gain 0..1 on top of the effects volume.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 0, float gain = 1);
    void stopEffect(unsigned id);
    void stopAllEffects();
    // Stops every effect still looping; one-shot effects play out (the director calls this when
    // a scene goes, so no loop outlives the scene that started it).
    void stopLoopingEffects();
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }
    void preloadEffect(const std::string& file);
    // The effects a screen is about to play, decoded away from the frame (the director asks for
    // an incoming screen's, as the asset tool listed them).
    void decodeAhead(const std::vector<std::string>& files);
    // Whether the effect is still sounding (paused counts); false for unknown and finished ids.
    bool isEffectPlaying(unsigned id);

private:
    Audio();
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;
    void collectFinished();
    void notify(const AudioEvent& e) { if (observer_) observer_(e); }

    std::unique_ptr<AudioBackend> backend_;
    std::function<void(const AudioEvent&)> observer_;
    struct Live {
        unsigned id;
        float gain;
        bool loop;
    };
    std::vector<Live> live_;
    unsigned lastId_ = 0;
    float musicVolume_ = 1, effectsVolume_ = 1;
};

}  // namespace eng
