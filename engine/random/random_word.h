// Arithmetic every generator of the system shares: the linear congruential
// step and the way a 32-bit word becomes a signed offset.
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

}  // namespace canvora::engine
