// Truncating division of cell sums by their weight without a hardware
// division per channel: the quotient from a precomputed inverse is off by at
// most one and corrected, so results equal total / divisor exactly.
#pragma once

#include <cstdint>

inline std::uint64_t DivideExact(std::uint64_t total, std::uint64_t divisor, double inverse) {
    // Beyond 2^53 a double no longer holds the total exactly.
    if (total >> 53) return total / divisor;
    // Signed conversions: the unsigned ones cost a range test each.
    const double approximate = static_cast<double>(static_cast<std::int64_t>(total)) * inverse;
    std::uint64_t q = static_cast<std::uint64_t>(static_cast<std::int64_t>(approximate));
    if (q * divisor > total) --q;
    else if ((q + 1) * divisor <= total) ++q;
    return q;
}
