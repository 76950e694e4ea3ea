// Sound in the browser, through the page's Web Audio glue (web_audio.js). Files are judged
// like the silent backend judges them, so a missing sound is reported the same way everywhere;
// decoding happens in the browser, and an effect that cannot be decoded ends by itself.
#include <engine/assets.h>
#include <engine/audio.h>

#include <emscripten/emscripten.h>

#include <cstdlib>

namespace eng {

namespace {

EM_JS(int, web_play_music, (const char* file, int loop), {
    return Module.webAudio.playMusic(UTF8ToString(file), !!loop) ? 1 : 0;
});
EM_JS(void, web_stop_music, (), { Module.webAudio.stopMusic(); });
EM_JS(void, web_pause_music, (), { Module.webAudio.pauseMusic(); });
EM_JS(void, web_resume_music, (), { Module.webAudio.resumeMusic(); });
EM_JS(void, web_music_volume, (float v), { Module.webAudio.setMusicVolume(v); });
EM_JS(int, web_music_playing, (), { return Module.webAudio.isMusicPlaying() ? 1 : 0; });
EM_JS(void, web_play_effect, (unsigned id, const char* file, int loop, float pitch, float pan, float volume), {
    Module.webAudio.playEffect(id, UTF8ToString(file), !!loop, pitch, pan, volume);
});
EM_JS(void, web_effect_volume, (unsigned id, float v), { Module.webAudio.setEffectVolume(id, v); });
EM_JS(void, web_stop_effect, (unsigned id), { Module.webAudio.stopEffect(id); });
EM_JS(void, web_stop_all_effects, (), { Module.webAudio.stopAllEffects(); });
EM_JS(void, web_pause_effect, (unsigned id), { Module.webAudio.pauseEffect(id); });
EM_JS(void, web_resume_effect, (unsigned id), { Module.webAudio.resumeEffect(id); });
EM_JS(void, web_preload, (const char* file), { Module.webAudio.preload(UTF8ToString(file)); });
EM_JS(void, web_set_root, (const char* root), { Module.webAudio.setRoot(UTF8ToString(root)); });
// The finished ids, as a 0-terminated array the caller frees.
EM_JS(unsigned*, web_take_finished, (), {
    var ids = Module.webAudio.takeFinished();
    var buf = _malloc((ids.length + 1) * 4);
    for (var i = 0; i < ids.length; i++) HEAPU32[(buf >> 2) + i] = ids[i];
    HEAPU32[(buf >> 2) + ids.length] = 0;
    return buf;
});

class WebAudioBackend : public AudioBackend {
public:
    WebAudioBackend() { web_set_root(assets::root().c_str()); }
    ~WebAudioBackend() override {
        web_stop_all_effects();
        web_stop_music();
    }

    // A sound still on its way is not judged yet (a judgement is kept): music waits for it in
    // the page, an effect asked for before it has arrived stays silent.
    bool playMusic(const std::string& file, bool loop) override {
        if (!assets::stillComing(file) && !soundFileLooksPlayable(file)) return false;
        return web_play_music(file.c_str(), loop) != 0;
    }
    void stopMusic() override { web_stop_music(); }
    void pauseMusic() override { web_pause_music(); }
    void resumeMusic() override { web_resume_music(); }
    void setMusicVolume(float volume) override { web_music_volume(volume); }
    bool isMusicPlaying() override { return web_music_playing() != 0; }

    bool playEffect(unsigned id, const std::string& file, bool loop, float pitch, float pan, float,
                    float volume) override {
        if (!assets::stillComing(file) && !soundFileLooksPlayable(file)) return false;
        web_play_effect(id, file.c_str(), loop, pitch, pan, volume);
        return true;
    }
    void setEffectVolume(unsigned id, float volume) override { web_effect_volume(id, volume); }
    void stopEffect(unsigned id) override { web_stop_effect(id); }
    void stopAllEffects() override { web_stop_all_effects(); }
    void pauseEffect(unsigned id) override { web_pause_effect(id); }
    void resumeEffect(unsigned id) override { web_resume_effect(id); }
    bool preloadEffect(const std::string& file) override {
        if (assets::stillComing(file)) return true;
        if (!soundFileLooksPlayable(file)) return false;
        web_preload(file.c_str());
        return true;
    }
    std::vector<unsigned> takeFinished() override {
        std::vector<unsigned> out;
        unsigned* ids = web_take_finished();
        for (unsigned* p = ids; p && *p; ++p) out.push_back(*p);
        std::free(ids);
        return out;
    }
};

}  // namespace

std::unique_ptr<AudioBackend> makeWebAudioBackend() { return std::make_unique<WebAudioBackend>(); }

}  // namespace eng
