#include "frame/Praise.h"

#include <engine/audio.h>

#include <vector>

namespace praise {

void say(std::initializer_list<const char*> words) {
    // Audio ids are unique for the whole run, so the last praise can outlive its screen safely.
    static std::vector<unsigned> saying;
    eng::Audio& audio = eng::Audio::getInstance();
    for (unsigned id : saying)
        if (audio.isEffectPlaying(id)) audio.stopEffect(id);
    saying.clear();
    for (const char* word : words) saying.push_back(audio.playEffect(word));
}

}  // namespace praise
