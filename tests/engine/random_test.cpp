// The game's random numbers: PCG32, reproducible per seed, evenly spread in the low bits.
#include <engine/random.h>

#include <gtest/gtest.h>

#include <array>
#include <vector>

using eng::Random;

namespace {
std::vector<uint32_t> draw(Random& r, int n) {
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(r.next32());
    return out;
}
}  // namespace

// The published PCG32 demo output for seed 42, stream 54: proof that this is the generator
// documented, so a seeded run gives the same game on every build.
TEST(Random, MatchesThePcg32ReferenceSequence) {
    Random r(42);
    EXPECT_EQ(draw(r, 6), (std::vector<uint32_t>{0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e}));
}

TEST(Random, ASeedAlwaysGivesTheSameSequence) {
    Random a(7), b(7), c(8);
    auto first = draw(a, 100);
    EXPECT_EQ(first, draw(b, 100));
    EXPECT_NE(first, draw(c, 100));
    a.seed(7);
    EXPECT_EQ(draw(a, 100), first) << "reseeding starts over";

    Random& shared = Random::getInstance();
    shared.seed(7);
    EXPECT_EQ(draw(shared, 100), first);

    Random unseeded1, unseeded2;
    EXPECT_NE(draw(unseeded1, 4), draw(unseeded2, 4)) << "unseeded runs differ";
}

// The game draws "one in four" and "three in four" from the low two bits (next32() % 4).
TEST(Random, LowTwoBitsAreEven) {
    Random r(20240601);
    constexpr int kDraws = 100000;
    std::array<int, 4> counts{};
    for (int i = 0; i < kDraws; ++i) ++counts[r.next32() % 4];
    double threeInFour = double(kDraws - counts[0]) / kDraws;
    EXPECT_NEAR(threeInFour, 0.75, 0.01);
    for (int c : counts) EXPECT_NEAR(double(c) / kDraws, 0.25, 0.01);
}
