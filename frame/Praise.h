#pragma once
// Praise is said one at a time: a new praise stops the one still being said, so quick taps
// never pile up into a chorus. A praise may be a few words said together ("ohwow" with a word).
#include <initializer_list>

namespace praise {

void say(std::initializer_list<const char*> words);
inline void say(const char* word) { say({word}); }

}  // namespace praise
