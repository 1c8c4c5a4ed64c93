// LcgRandom: the process-wide generator's recurrence (x = x * 1566083941 + 1)
// on a seed of its own, for a renderer that must draw the same pattern
// whatever else draws from the shared state meanwhile. Each object belongs to
// one thread.
#pragma once

#include <cstdint>

#include "engine/random/random_word.h"

namespace canvora::engine {

class LcgRandom {
public:
    // Seeded from the clock; every drawing path seeds explicitly before it draws.
    LcgRandom();
    explicit LcgRandom(std::uint32_t seed) : seed(seed) {}

    void SetSeed(std::uint32_t n) { seed = n; }
    // Seeds with the seed the text names (SeedFromText); the number of
    // characters used (at most 31).
    int SeedText(const char* text);

    // Each advances the seed once.
    // The new seed.
    std::uint32_t Next() { return seed = NextLcgWord(seed); }
    // The new seed / 4294967295, from 0 to 1 inclusive.
    double Unit() { return UnitFromWord(Next()); }
    // The new seed shifted right by n (n taken modulo 32).
    std::uint32_t Bits(int n) { return Next() >> (n & 31); }
    // a * ((seed >> 17) - 16384) / 16384, truncated: -a .. a-1 for a >= 0.
    int Signed(int a) { return SignedFromWord(Next(), a); }

    std::uint32_t Seed() const { return seed; }

private:
    std::uint32_t seed;
};

}  // namespace canvora::engine
