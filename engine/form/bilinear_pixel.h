// One 24-bit pixel sampled bilinearly from the 2 x 2 pixels under a source
// position, in the integer steps both engines' form warps take: each channel
// first moves from the upper-left pixel toward the one in the next row by
// (that - value) x fy / 256, likewise at the right pixel, then from left to
// right by (right - left) x fx / 256, every division truncating toward zero.
// Vectorised: the warps sample every pixel of a canvas.
#pragma once

#include <cstdint>
#include <cstring>

#include "imaging/math/lanes.h"

namespace canvora::engine {

namespace bilinear_detail {

using canvora::imaging::I16x8;
using canvora::imaging::U8x16;
using canvora::imaging::U8x8;

// Two pixels' six bytes at `at` in the low six 16-bit lanes: one 4-byte and
// one 2-byte load straight into a register, the bytes then spread to lanes.
[[gnu::always_inline]] inline I16x8 LoadTwoPixels(const std::uint8_t* at) {
    std::uint32_t first;
    std::uint16_t last;
    std::memcpy(&first, at, 4);
    std::memcpy(&last, at + 4, 2);
    I16x8 words = reinterpret_cast<I16x8>(canvora::imaging::I32x4{static_cast<std::int32_t>(first), 0, 0, 0});
    words[2] = static_cast<std::int16_t>(last);
    return reinterpret_cast<I16x8>(__builtin_shufflevector(reinterpret_cast<U8x16>(words), U8x16{}, 0, 16, 1, 17,
                                                           2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23));
}

// from + trunc((to - from) x fraction / 256) in every lane, for values and a
// fraction of 0..255: the truncated quotient is sign(d) x (|d| x fraction >> 8),
// the high half of |d| x (fraction x 256).
[[gnu::always_inline]] inline I16x8 Towards(I16x8 from, I16x8 to, int fraction) {
    using canvora::imaging::U16x8;
    const I16x8 d = to - from;
    const I16x8 sign = d >> 15;  // -1 where d is negative: (v ^ sign) - sign is v with d's sign
    const U16x8 magnitude = reinterpret_cast<U16x8>((d ^ sign) - sign);
    const U16x8 scale = U16x8{} + static_cast<std::uint16_t>(fraction << 8);
    const I16x8 step = reinterpret_cast<I16x8>(canvora::imaging::MultiplyHigh(magnitude, scale));
    return from + ((step ^ sign) - sign);
}

}  // namespace bilinear_detail

// One 24-bit pixel from the 2 x 2 pixels at p (row sy) and q (row sy + 1):
// each channel of p and p + 3 first moves toward q by (q - value) x ay / 256,
// then left + (right - left) x ax / 256, every division truncating toward
// zero. Writes 3 bytes at out, or 4 when spill (the 4th is the next pixel's
// first byte, written after).
inline void BlendPixel(const std::uint8_t* p, const std::uint8_t* q, int ax, int ay, std::uint8_t* out, bool spill) {
    // Lanes 0..2 the left pixel, 3..5 the right one.
    using namespace bilinear_detail;
    const I16x8 vertical = Towards(LoadTwoPixels(p), LoadTwoPixels(q), ay);
    const I16x8 right = __builtin_shufflevector(vertical, I16x8{}, 3, 4, 5, 6, 7, 8, 8, 8);
    const U8x8 bytes = canvora::imaging::SaturatedBytes(Towards(vertical, right, ax));  // lanes are 0..255 already
    std::uint64_t word;
    std::memcpy(&word, &bytes, sizeof word);
    const std::uint32_t pixel = static_cast<std::uint32_t>(word);
    if (spill) {
        std::memcpy(out, &pixel, 4);
    } else {
        std::memcpy(out, &pixel, 2);
        out[2] = static_cast<std::uint8_t>(pixel >> 16);
    }
}

}  // namespace canvora::engine
