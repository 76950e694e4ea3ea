#include <engine/random.h>

#include <chrono>
#include <random>

namespace eng {

Random& Random::getInstance() {
    static Random random;
    return random;
}

Random::Random() {
    uint64_t s = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    try {
        std::random_device device;
        s ^= (static_cast<uint64_t>(device()) << 32) | device();
    } catch (...) {
        // No entropy source on this platform: the clock alone will do for a game.
    }
    seed(s);
}

// PCG32 seeding: the stream picks one of 2^63 sequences, the seed a place in it.
void Random::seed(uint64_t seed, uint64_t stream) {
    state_ = 0;
    inc_ = (stream << 1u) | 1u;
    next32();
    state_ += seed;
    next32();
}

// One LCG step; the old state is scrambled by an xorshift and a rotation picked by its top bits.
uint32_t Random::next32() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

}  // namespace eng
