// Rand521: the seeded random generator behind every texture of the system, a
// generalized feedback shift register of 521 32-bit words with lags 521 and 32.
// Results repeat for the same seed; each object belongs to one thread.
#pragma once

#include <array>
#include <cstdint>

#include "engine/random/random_word.h"

namespace canvora::engine {

class Rand521 {
public:
    static constexpr int kWords = 521;

    // Seeded from the clock, for callers that want a different texture per
    // run; every painting path seeds explicitly instead.
    Rand521();
    explicit Rand521(std::uint32_t seed);

    // Fills and mixes the words from the seed; the next draw refreshes the
    // words and returns the first of them.
    void Seed(std::uint32_t seed);
    // Seeds with the seed the text names (SeedFromText: its first 31 characters).
    void SeedText(const char* text);
    // The next 32-bit word (inline: texture passes draw once per pixel).
    std::uint32_t Next() {
        if (++index >= kWords) {
            Refresh();
            index = 0;
        }
        return words[index];
    }
    // Next() shifted right by n bits (n taken modulo 32).
    std::uint32_t Bits(int n);
    // a * ((Next() >> 17) - 16384) / 16384, truncated: -a .. a-1 for a >= 0.
    int Signed(int a) { return SignedFromWord(Next(), a); }
    // (Next() >> 16) / 65535: from 0 to 1 inclusive.
    double Unit();
    // Regenerates all words in place (done every 521 draws).
    void Refresh();

protected:
    int index = kWords - 1;  // the word returned by the last draw
    std::array<std::uint32_t, kWords> words{};
};

}  // namespace canvora::engine
