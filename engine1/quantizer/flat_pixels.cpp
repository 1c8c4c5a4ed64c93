#include "engine1/quantizer/flat_pixels.h"

#include <algorithm>

#include "imaging/math/lanes.h"

namespace canvora::engine1 {

namespace {

constexpr int kEdgeDistance = 768;

int SquaredDistance(const std::uint8_t* a, const std::uint8_t* b) {
    const int d0 = a[0] - b[0], d1 = a[1] - b[1], d2 = a[2] - b[2];
    return d0 * d0 + d1 * d1 + d2 * d2;
}

using imaging::Load;
using imaging::U16x16;
using imaging::U8x16;
constexpr int kLanes = 16;

// A channel difference of 28 or more passes the edge distance alone
// (28^2 = 784), so differences are held to 28 and the sums of squares stay
// in 16 bits; the comparison with 768 comes out the same.
[[gnu::always_inline]] inline U16x16 Squares(U8x16 a, U8x16 b) {
    U8x16 d = a > b ? a - b : b - a;
    d = d < 28 ? d : U8x16{} + 28;
    const U16x16 wide = __builtin_convertvector(d, U16x16);
    return wide * wide;
}

// flags[x] for x in first .. end - 1 (sixteen at a time; the rest is left),
// from the channel planes of the rows before (u), at (m) and after (d), each
// plane width bytes; returns where the lanes stopped.
CANVORA_LANE_CLONES
int MarkLanes(const std::uint8_t* u, const std::uint8_t* m, const std::uint8_t* d, int width, int first, int end,
              std::uint8_t* flags) {
    int x = first;
    for (; x + kLanes <= end; x += kLanes) {
        U16x16 across{}, upright{}, right{}, up{}, left{}, down{};
        for (int c = 0; c < 3; ++c) {
            const std::size_t plane = static_cast<std::size_t>(c) * static_cast<std::size_t>(width);
            const U8x16 own = Load<U8x16>(m + plane + x), l = Load<U8x16>(m + plane + x - 1),
                        r = Load<U8x16>(m + plane + x + 1), below = Load<U8x16>(u + plane + x),
                        above = Load<U8x16>(d + plane + x);
            across += Squares(r, l);
            upright += Squares(above, below);
            right += Squares(r, own);
            up += Squares(above, own);
            left += Squares(l, own);
            down += Squares(below, own);
        }
        const auto near = (across < kEdgeDistance) & (upright < kEdgeDistance) & (right < kEdgeDistance) &
                          (up < kEdgeDistance) & (left < kEdgeDistance) & (down < kEdgeDistance);
        imaging::Store(flags + x, __builtin_convertvector(near & 1, U8x16));
    }
    return x;
}

}  // namespace

bool FlatPixel(const std::uint8_t* p, const std::uint8_t* left, const std::uint8_t* right, const std::uint8_t* down,
               const std::uint8_t* up) {
    return SquaredDistance(right, left) < kEdgeDistance && SquaredDistance(up, down) < kEdgeDistance &&
           SquaredDistance(right, p) < kEdgeDistance && SquaredDistance(up, p) < kEdgeDistance &&
           SquaredDistance(left, p) < kEdgeDistance && SquaredDistance(down, p) < kEdgeDistance;
}

FlatRows::FlatRows(int width) : width_(std::max(width, 0)), planes_(9 * static_cast<std::size_t>(width_)) {}

void FlatRows::Mark(const std::uint8_t* before, const std::uint8_t* at, const std::uint8_t* after,
                    std::uint8_t* flags) {
    const std::size_t w = static_cast<std::size_t>(width_);
    const std::uint8_t* rows[3] = {before, at, after};
    for (std::size_t r = 0; r < 3; ++r) {
        std::uint8_t* plane = planes_.data() + 3 * w * r;
        for (std::size_t x = 0; x < w; ++x) {
            plane[x] = rows[r][3 * x];
            plane[w + x] = rows[r][3 * x + 1];
            plane[2 * w + x] = rows[r][3 * x + 2];
        }
    }
    const int end = width_ - 1;
    int x = MarkLanes(planes_.data(), planes_.data() + 3 * w, planes_.data() + 6 * w, width_, 1, end, flags);
    for (; x < end; ++x) {
        const std::uint8_t* p = at + 3 * x;
        flags[x] = FlatPixel(p, p - 3, p + 3, before + 3 * x, after + 3 * x) ? 1 : 0;
    }
}

}  // namespace canvora::engine1
