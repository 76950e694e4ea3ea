#pragma once
// The random celebration after a step: one of six effects and one of ten praise words.
#include <cstdint>

namespace celebration {

inline const char* effectFor(uint32_t random) {
    static const char* const effects[] = {"attrection_star.plist", "dress.plist",    "ExplodingRing.plist",
                                          "like.plist",            "Tool_Completion.plist", "ToolCompleteParticle.plist"};
    return effects[random % 6];
}

// "nice1.mp3" stands twice, so it comes twice as often.
inline const char* praiseFor(uint32_t random) {
    static const char* const words[] = {"cool.mp3",  "Fantastic!.mp3", "good.mp3",    "nice.mp3",   "nice1.mp3",
                                        "ohwow.mp3", "owsome.mp3",     "Perfect.mp3", "pretty.mp3", "nice1.mp3"};
    return words[random % 10];
}

}  // namespace celebration
