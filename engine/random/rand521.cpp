/*
 * Expands one 32-bit seed into 521 words and regenerates them in place by exclusive-or. Both
 * constructors and the text form go through Seed, and draws read the words in order until the next
 * Refresh is due.
 */
#include "engine/random/rand521.h"

#include <ctime>

#include "engine/random/random_word.h"

namespace canvora::engine {

namespace {
constexpr int kShortLag = 32;
constexpr int kSeedWords = 17;
}  // namespace

Rand521::Rand521() { Seed(static_cast<std::uint32_t>(std::time(nullptr))); }

Rand521::Rand521(std::uint32_t seed) { Seed(seed); }

void Rand521::Seed(std::uint32_t seed) {
    std::uint32_t x = seed;
    // The first 17 words collect the top bits of 32 successive LCG values.
    for (int k = 0; k < kSeedWords; ++k) {
        std::uint32_t w = 0;
        for (int bit = 0; bit < 32; ++bit) {
            x = NextLcgWord(x);
            w = (w >> 1) | (x & 0x80000000u);
        }
        words[k] = w;
    }
    words[16] = (words[16] << 23) ^ (words[0] >> 9) ^ words[15];
    for (int k = kSeedWords; k < kWords; ++k)
        words[k] = words[k - 1] ^ (words[k - 17] << 23) ^ (words[k - 16] >> 9);
    for (int i = 0; i < 3; ++i) Refresh();
    // Places the index on the last word, so the first draw refreshes a fourth time and returns
    // word 0.
    index = kWords - 1;
}

void Rand521::SeedText(const char* text) { Seed(SeedFromText(text).seed); }

void Rand521::Refresh() {
    // Runs first because it needs the old words 489 to 520, which the second loop overwrites.
    for (int k = 0; k < kShortLag; ++k) words[k] ^= words[k + kWords - kShortLag];
    for (int k = kShortLag; k < kWords; ++k) words[k] ^= words[k - kShortLag];
}

std::uint32_t Rand521::Bits(int n) { return Next() >> (n & 31); }

double Rand521::Unit() { return (Next() >> 16) * (1.0 / 65535.0); }

}  // namespace canvora::engine
