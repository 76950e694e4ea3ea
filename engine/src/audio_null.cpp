// The silent backend, and the check that tells a sound file from a missing or broken one
// without a sound device.
#include <engine/assets.h>
#include <engine/audio.h>

#include <cstring>
#include <fstream>
#include <map>
#include <mutex>

namespace eng {

namespace {
bool startsLikeSound(const unsigned char* h, size_t n) {
    auto at = [&](size_t off, const char* tag) {
        size_t len = std::strlen(tag);
        // The length is checked before comparing, so a file shorter than the tag's end simply does
        // not match.
        return n >= off + len && std::memcmp(h + off, tag, len) == 0;
    };
    // RIFF also wraps other kinds of data, so the form name at byte 8 must match too.
    if (at(0, "RIFF") && at(8, "WAVE")) return true;
    if (at(0, "ID3") || at(0, "OggS") || at(0, "fLaC")) return true;
    // A frame starts with eleven set bits: 0xFF, then the top three bits of the next byte, so 0xFB
    // passes.
    return n >= 2 && h[0] == 0xFF && (h[1] & 0xE0) == 0xE0;  // an MPEG audio frame
}
}  // namespace

bool soundFileLooksPlayable(const std::string& file) {
    static std::mutex mutex;
    static std::map<std::string, bool> judged;
    std::lock_guard lock(mutex);
    // The verdict is kept per name, so each file is opened only once; an empty name stays false.
    auto [it, fresh] = judged.try_emplace(file, false);
    if (fresh && !file.empty()) {
        unsigned char head[12] = {};
        std::ifstream in(assets::fullPath(file), std::ios::binary);
        in.read(reinterpret_cast<char*>(head), sizeof head);
        // A file that cannot be opened yields a count of 0 and is judged not playable.
        it->second = startsLikeSound(head, static_cast<size_t>(in.gcount()));
    }
    return it->second;
}

bool NullAudioBackend::playMusic(const std::string& file, bool) {
    music_ = soundFileLooksPlayable(file);
    paused_ = false;
    return music_;
}

bool NullAudioBackend::playEffect(unsigned, const std::string& file, bool, float, float, float, float) {
    return soundFileLooksPlayable(file);
}

bool NullAudioBackend::preloadEffect(const std::string& file) { return soundFileLooksPlayable(file); }

}  // namespace eng
