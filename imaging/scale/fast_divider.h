// Exact truncating division by a divisor fixed ahead of time, through one
// multiplication instead of a hardware division (Lemire, Kaser and Kurz,
// "Faster remainder by direct computation", 2019: for 32-bit x and
// c = ceil(2^64 / d), x / d is the high half of c x). Cell sums divide by a
// row weight then by a column weight: floor(floor(x / a) / b) = floor(x / ab).
#pragma once

#include <cstdint>
#include <limits>

class FastDivider {
public:
    constexpr explicit FastDivider(std::uint64_t divisor = 1)
        : divisor_(divisor), magic_(divisor > 1 ? std::numeric_limits<std::uint64_t>::max() / divisor + 1 : 0) {}

    constexpr std::uint64_t Divide(std::uint64_t x) const {
        if (magic_ == 0) return x;
        if (x >> 32) return x / divisor_;  // outside the proven range
        return static_cast<std::uint64_t>((static_cast<unsigned __int128>(magic_) * x) >> 64);
    }

private:
    std::uint64_t divisor_;
    std::uint64_t magic_;
};
