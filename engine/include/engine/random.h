#pragma once
// The game's source of uniform 32-bit random numbers: PCG32 (O'Neill's XSH-RR variant, 64-bit
// state), so one seed always gives the same sequence on every platform. Without a seed it
// starts from the clock and std::random_device. Particles draw from their own source.
#include <cstdint>

namespace eng {

class Random {
public:
    static Random& getInstance();

    // Unseeded: a different sequence every run.
    Random();
    explicit Random(uint64_t seed) { this->seed(seed); }

    void seed(uint64_t seed, uint64_t stream = kDefaultStream);
    uint32_t next32();

    static constexpr uint64_t kDefaultStream = 54;

private:
    uint64_t state_ = 0, inc_ = 1;
};

}  // namespace eng
