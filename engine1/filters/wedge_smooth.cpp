// The wedge passes: each inner pixel takes the means of the least varying of
// four seven-pixel wedges around it (with the pixel itself), so edges stay
// sharp while flat areas are evened out.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/planes/image_plane.h"
#include "engine1/filters/gate_filter.h"
#include "imaging/math/lanes.h"

namespace canvora::engine1 {

namespace {

// (dx, dy) of each wedge's seven pixels, dy in stored rows.
constexpr int kWedges[4][7][2] = {
    {{1, -1}, {2, -1}, {1, 0}, {2, 0}, {3, 0}, {1, 1}, {2, 1}},
    {{1, 1}, {1, 2}, {0, 1}, {0, 2}, {0, 3}, {-1, 1}, {-1, 2}},
    {{-1, 1}, {-2, 1}, {-1, 0}, {-2, 0}, {-3, 0}, {-1, -1}, {-2, -1}},
    {{-1, -1}, {-1, -2}, {0, -1}, {0, -2}, {0, -3}, {1, -1}, {1, -2}},
};
constexpr int kFrame = 3;
constexpr int kRows = 2 * kFrame + 1;
constexpr int kLanes = 8;

using Offsets = std::array<std::array<std::ptrdiff_t, 7>, 4>;
using imaging::I32x8;

// The least varying wedge's means into q, for the pixel at p, the plain way
// (the tail of a row, and the reference of the lanes below).
void SmoothPixel(const std::uint8_t* p, const Offsets& offsets, bool markWedge, std::uint8_t* q) {
    int best = 0;
    long long bestSpread = 0;
    int bestMeans[3] = {};
    for (int w = 0; w < 4; ++w) {
        int sums[3] = {p[0], p[1], p[2]};
        long long squares = p[0] * p[0] + p[1] * p[1] + p[2] * p[2];
        for (const std::ptrdiff_t o : offsets[static_cast<std::size_t>(w)]) {
            const std::uint8_t* n = p + o;
            for (int c = 0; c < 3; ++c) {
                sums[c] += n[c];
                squares += n[c] * n[c];
            }
        }
        const int means[3] = {sums[0] / 8, sums[1] / 8, sums[2] / 8};
        const long long spread = (squares - 8LL * (means[0] * means[0] + means[1] * means[1] + means[2] * means[2])) / 8;
        if (w == 0 || spread < bestSpread) {
            best = w;
            bestSpread = spread;
            std::memcpy(bestMeans, means, sizeof means);
        }
    }
    q[0] = static_cast<std::uint8_t>(bestMeans[0]);
    q[1] = static_cast<std::uint8_t>(bestMeans[1]);
    q[2] = static_cast<std::uint8_t>(bestMeans[2]);
    if (markWedge) {
        q[0] = static_cast<std::uint8_t>((q[0] & ~1) | (best & 1));
        q[2] = static_cast<std::uint8_t>((q[2] & ~1) | ((best >> 1) & 1));
    }
}

// A wedge's seven pixels are two columns of three rows plus one pixel on
// the axis (wedges 0 and 2), or two rows of three columns plus one (wedges 1
// and 3). So each row keeps, per channel and for the sums of squares, its
// values and its sums over three columns, and each output row the sums over
// three rows: a wedge sum is then four additions.
constexpr int kQuantities = 4;  // blue, green, red, sum of squares
using Lines = std::array<std::vector<std::int32_t>, kQuantities>;

void ResizeLines(Lines& lines, int width) {
    for (auto& line : lines) line.assign(static_cast<std::size_t>(width), 0);
}

// out[x] = a[x] + b[x] + c[x] for x in first .. end - 1.
CANVORA_LANE_CLONES
void SumOfThree(const std::int32_t* a, const std::int32_t* b, const std::int32_t* c, int first, int end,
                std::int32_t* out) {
    int x = first;
    for (; x + kLanes <= end; x += kLanes)
        imaging::Store(out + x, imaging::Load<I32x8>(a + x) + imaging::Load<I32x8>(b + x) +
                                    imaging::Load<I32x8>(c + x));
    for (; x < end; ++x) out[x] = a[x] + b[x] + c[x];
}

// One row split into its channels and the sums of squares (value), with
// the sums over each pixel's three columns (triple, inner pixels only).
struct PlanarRow {
    Lines value, triple;
    void Resize(int width) {
        ResizeLines(value, width);
        ResizeLines(triple, width);
    }
    void Take(const std::uint8_t* row, int width) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = row + 3 * x;
            const auto i = static_cast<std::size_t>(x);
            value[0][i] = p[0];
            value[1][i] = p[1];
            value[2][i] = p[2];
            value[3][i] = p[0] * p[0] + p[1] * p[1] + p[2] * p[2];
        }
        for (std::size_t q = 0; q < kQuantities; ++q) {
            const std::int32_t* v = value[q].data();
            SumOfThree(v, v + 1, v + 2, 0, width - 2, triple[q].data() + 1);
        }
    }
};

// The eight bytes of each of three lanes of bytes (blue, green, red; each
// lane's lowest byte) interleaved into eight pixels.
[[gnu::always_inline]] inline void StorePixels(const std::array<I32x8, 3>& bgr, std::uint8_t* q) {
    using imaging::U8x32;
    const U8x32 b = reinterpret_cast<U8x32>(bgr[0]), g = reinterpret_cast<U8x32>(bgr[1]),
                r = reinterpret_cast<U8x32>(bgr[2]);
    const U8x32 bg = __builtin_shufflevector(b, g, 0, 32, 4, 36, 8, 40, 12, 44, 16, 48, 20, 52, 24, 56, 28, 60, 0, 0, 0,
                                             0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const U8x32 pixels = __builtin_shufflevector(bg, r, 0, 1, 32, 2, 3, 36, 4, 5, 40, 6, 7, 44, 8, 9, 48, 10, 11, 52,
                                                 12, 13, 56, 14, 15, 60, 0, 0, 0, 0, 0, 0, 0, 0);
    std::memcpy(q, &pixels, 3 * kLanes);
}

// Wedge w's sum of quantity q for the eight pixels from at of the middle
// row: each pixel and its seven. Always inlined, as every helper of a lane
// clone: a call across the clones' targets would pass the vector wrongly.
[[gnu::always_inline]] inline I32x8 WedgeSum(const std::array<const PlanarRow*, kRows>& rows, const Lines& column,
                                             std::size_t at, int w, std::size_t q) {
    const std::int32_t* own = rows[kFrame]->value[q].data() + at;
    const std::int32_t* across = column[q].data() + at;
    I32x8 sum = imaging::Load<I32x8>(own);
    switch (w) {
        case 0:
            sum += imaging::Load<I32x8>(across + 1) + imaging::Load<I32x8>(across + 2) + imaging::Load<I32x8>(own + 3);
            break;
        case 1:
            sum += imaging::Load<I32x8>(rows[kFrame + 1]->triple[q].data() + at) +
                   imaging::Load<I32x8>(rows[kFrame + 2]->triple[q].data() + at) +
                   imaging::Load<I32x8>(rows[kFrame + 3]->value[q].data() + at);
            break;
        case 2:
            sum += imaging::Load<I32x8>(across - 1) + imaging::Load<I32x8>(across - 2) + imaging::Load<I32x8>(own - 3);
            break;
        default:
            sum += imaging::Load<I32x8>(rows[kFrame - 1]->triple[q].data() + at) +
                   imaging::Load<I32x8>(rows[kFrame - 2]->triple[q].data() + at) +
                   imaging::Load<I32x8>(rows[kFrame - 3]->value[q].data() + at);
            break;
    }
    return sum;
}

// Pixels first .. end - 1 of the middle row, eight at a time, the same
// integers as SmoothPixel (every sum and spread is whole and not negative,
// so the divisions by 8 are shifts); column holds the middle three rows'
// sums per column. Returns where the lanes stopped.
CANVORA_LANE_CLONES
int SmoothLanes(const std::array<const PlanarRow*, kRows>& rows, const Lines& column, int first, int end,
                bool markWedge, std::uint8_t* out) {
    int x = first;
    for (; x + kLanes <= end; x += kLanes) {
        const auto at = static_cast<std::size_t>(x);
        I32x8 bestSpread{}, best{};
        std::array<I32x8, 3> bestMeans{};
#pragma GCC unroll 4
        for (int w = 0; w < 4; ++w) {
            std::array<I32x8, 3> means{};
            for (std::size_t c = 0; c < 3; ++c) means[c] = WedgeSum(rows, column, at, w, c) >> 3;
            const I32x8 spread =
                (WedgeSum(rows, column, at, w, 3) - 8 * (means[0] * means[0] + means[1] * means[1] + means[2] * means[2])) >> 3;
            const I32x8 take = w == 0 ? I32x8{} - 1 : spread < bestSpread;
            bestSpread = take ? spread : bestSpread;
            best = take ? I32x8{} + w : best;
            for (std::size_t c = 0; c < 3; ++c) bestMeans[c] = take ? means[c] : bestMeans[c];
        }
        if (markWedge) {
            bestMeans[0] = (bestMeans[0] & ~1) | (best & 1);
            bestMeans[2] = (bestMeans[2] & ~1) | ((best >> 1) & 1);
        }
        StorePixels(bestMeans, out + 3 * at);
    }
    return x;
}

}  // namespace

int GateFilter::WedgeSmooth(bool toWork, bool markWedge) {
    if (!valid_) return 0;
    const engine::ImagePlane from = engine::PlaneOf(Source(toWork));
    const engine::ImagePlane to = engine::PlaneOf(Destination(toWork));
    const std::ptrdiff_t stride = from.rowBytes;
    Offsets offsets{};
    for (int w = 0; w < 4; ++w)
        for (int i = 0; i < 7; ++i) offsets[w][i] = kWedges[w][i][1] * stride + 3 * kWedges[w][i][0];
    const std::size_t rowBytes = 3 * static_cast<std::size_t>(width_);
    // The seven rows around the pixel's, split by channel, in a ring.
    std::array<PlanarRow, kRows> ring;
    for (PlanarRow& r : ring) r.Resize(width_);
    Lines column;
    ResizeLines(column, width_);
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* in = from.Row(y);
        std::uint8_t* out = to.Row(y);
        if (y < kFrame || y > height_ - 1 - kFrame || width_ < kRows) {
            std::memcpy(out, in, rowBytes);
            continue;
        }
        if (y == kFrame)
            for (int r = 0; r < kRows - 1; ++r) ring[static_cast<std::size_t>(r)].Take(from.Row(r), width_);
        ring[static_cast<std::size_t>((y + kFrame) % kRows)].Take(from.Row(y + kFrame), width_);
        std::array<const PlanarRow*, kRows> rows{};
        for (int dy = -kFrame; dy <= kFrame; ++dy)
            rows[static_cast<std::size_t>(dy + kFrame)] = &ring[static_cast<std::size_t>((y + dy) % kRows)];
        for (std::size_t q = 0; q < kQuantities; ++q)
            SumOfThree(rows[kFrame - 1]->value[q].data(), rows[kFrame]->value[q].data(),
                       rows[kFrame + 1]->value[q].data(), 0, width_, column[q].data());
        std::memcpy(out, in, 3 * kFrame);
        const int end = width_ - kFrame;
        const int stop = SmoothLanes(rows, column, kFrame, end, markWedge, out);
        for (int x = stop; x < end; ++x) SmoothPixel(in + 3 * x, offsets, markWedge, out + 3 * x);
        std::memcpy(out + 3 * static_cast<std::size_t>(end), in + 3 * static_cast<std::size_t>(end), 3 * kFrame);
    }
    return 1;
}

int GateFilter::DirectionalSmooth(bool toWork) { return WedgeSmooth(toWork, true); }

int GateFilter::MinVarianceSmooth(bool toWork) { return WedgeSmooth(toWork, false); }

}  // namespace canvora::engine1
