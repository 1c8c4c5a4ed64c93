// Arithmetic every generator of the system shares: the linear congruential
// step, the ways a 32-bit word becomes a signed offset or a fraction, and the
// seed a text names.
#pragma once

#include <cstdint>

namespace canvora::engine {

// One step of x = x * 1566083941 + 1 (modulo 2^32).
inline constexpr std::uint32_t NextLcgWord(std::uint32_t x) { return x * 1566083941u + 1u; }

// amplitude * ((word >> 17) - 16384) / 16384, truncated toward zero: a value in
// -amplitude .. amplitude-1 for amplitude >= 0. Computed in 64 bits so a large
// amplitude cannot overflow.
inline constexpr int SignedFromWord(std::uint32_t word, int amplitude) {
    const std::int64_t centred = static_cast<std::int64_t>(word >> 17) - 16384;
    return static_cast<int>(static_cast<std::int64_t>(amplitude) * centred / 16384);
}

// word / 4294967295: 0 for 0 and exactly 1 for the largest word.
inline constexpr double UnitFromWord(std::uint32_t word) { return word / 4294967295.0; }

// The seed a text names: 1 plus, over its first 31 characters, each
// character's signed value shifted left by its index (modulo 2^32), and how
// many characters that took. A null text names 1 with none.
struct TextSeed {
    std::uint32_t seed;
    int used;
};
inline constexpr int kTextSeedLength = 31;
inline constexpr TextSeed SeedFromText(const char* text) {
    std::uint32_t sum = 1;
    int used = 0;
    if (text) {
        // In unsigned arithmetic: a negative character shifted by 30 must wrap, not overflow.
        for (; used < kTextSeedLength && text[used] != '\0'; ++used)
            sum += static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(text[used]))) << used;
    }
    return {sum, used};
}

}  // namespace canvora::engine
