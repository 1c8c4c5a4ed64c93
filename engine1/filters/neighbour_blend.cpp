// The passes that mix each inner pixel with the mean of its eight
// neighbours: by how flat the neighbourhood is, half and half, or by a plane
// between the mean and a sharpened value. The one-pixel frame is copied.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/planes/image_plane.h"
#include "engine1/filters/gate_filter.h"
#include "imaging/image.h"
#include "imaging/math/lanes.h"

namespace canvora::engine1 {

namespace {

using imaging::Load;
using imaging::Store;
using imaging::U16x16;
using imaging::U8x16;

using imaging::I16x16;

constexpr std::size_t kLanes = 16;

[[gnu::always_inline]] inline U16x16 Wide(const std::uint8_t* at) {
    return __builtin_convertvector(Load<U8x16>(at), U16x16);
}

[[gnu::always_inline]] inline U8x16 Least(U8x16 a, U8x16 b) { return a < b ? a : b; }
[[gnu::always_inline]] inline U8x16 Largest(U8x16 a, U8x16 b) { return a > b ? a : b; }

// For every byte i of the inner pixels of a row (3 <= i < bytes - 3), from
// the rows before (u), at (m) and after (d): the sum of its channel in the
// eight neighbouring pixels, and when low and high are given, their least
// and largest value.
CANVORA_LANE_CLONES
void Neighbours(const std::uint8_t* u, const std::uint8_t* m, const std::uint8_t* d, std::size_t bytes,
                std::uint16_t* sum, std::uint8_t* low, std::uint8_t* high) {
    const std::size_t end = bytes - 3;
    std::size_t i = 3;
    for (; i + kLanes <= end; i += kLanes) {
        const U16x16 s = Wide(u + i - 3) + Wide(u + i) + Wide(u + i + 3) + Wide(m + i - 3) + Wide(m + i + 3) +
                         Wide(d + i - 3) + Wide(d + i) + Wide(d + i + 3);
        Store(sum + i, s);
        if (!low) continue;
        const U8x16 a = Load<U8x16>(u + i - 3), b = Load<U8x16>(u + i), c = Load<U8x16>(u + i + 3),
                    e = Load<U8x16>(m + i - 3), f = Load<U8x16>(m + i + 3), g = Load<U8x16>(d + i - 3),
                    h = Load<U8x16>(d + i), k = Load<U8x16>(d + i + 3);
        Store(low + i, Least(Least(Least(a, b), Least(c, e)), Least(Least(f, g), Least(h, k))));
        Store(high + i, Largest(Largest(Largest(a, b), Largest(c, e)), Largest(Largest(f, g), Largest(h, k))));
    }
    for (; i < end; ++i) {
        const std::uint8_t around[8] = {u[i - 3], u[i], u[i + 3], m[i - 3], m[i + 3], d[i - 3], d[i], d[i + 3]};
        int total = 0, least = 255, most = 0;
        for (const std::uint8_t v : around) {
            total += v;
            least = std::min<int>(least, v);
            most = std::max<int>(most, v);
        }
        sum[i] = static_cast<std::uint16_t>(total);
        if (!low) continue;
        low[i] = static_cast<std::uint8_t>(least);
        high[i] = static_cast<std::uint8_t>(most);
    }
}

// Inner bytes 3 .. bytes - 4 of a row: (v + sum / 8) / 2.
CANVORA_LANE_CLONES
void HalfMeanRow(const std::uint8_t* in, const std::uint16_t* sum, std::size_t bytes, std::uint8_t* out) {
    const std::size_t end = bytes - 3;
    std::size_t i = 3;
    for (; i + kLanes <= end; i += kLanes)
        Store(out + i, __builtin_convertvector((Wide(in + i) + (Load<U16x16>(sum + i) >> 3)) >> 1, U8x16));
    for (; i < end; ++i) out[i] = static_cast<std::uint8_t>((in[i] + sum[i] / 8) / 2);
}

// Inner bytes 3 .. bytes - 4 of a row: v + ((sum / 8 - v) x share) / 256,
// the division truncating toward zero (share 1..256).
CANVORA_LANE_CLONES
void MixTowardMeanRow(const std::uint8_t* in, const std::uint16_t* sum, const std::uint16_t* share, std::size_t bytes,
                      std::uint8_t* out) {
    const std::size_t end = bytes - 3;
    std::size_t i = 3;
    for (; i + kLanes <= end; i += kLanes) {
        // The truncated quotient is sign(d) x ((|d| x share) >> 8), and
        // |d| x share stays below 2^16.
        const I16x16 v = reinterpret_cast<I16x16>(Wide(in + i));
        const I16x16 d = reinterpret_cast<I16x16>(Load<U16x16>(sum + i) >> 3) - v;
        const I16x16 sign = d >> 15;  // -1 where d is negative
        const U16x16 magnitude = reinterpret_cast<U16x16>((d ^ sign) - sign);
        const I16x16 step = reinterpret_cast<I16x16>((magnitude * Load<U16x16>(share + i)) >> 8);
        Store(out + i, __builtin_convertvector(reinterpret_cast<U16x16>(v + ((step ^ sign) - sign)), U8x16));
    }
    for (; i < end; ++i) out[i] = static_cast<std::uint8_t>(in[i] + ((sum[i] / 8 - in[i]) * share[i]) / 256);
}

// The channel sums of each inner pixel's eight neighbours (and, with range,
// their least and largest values), a row at a time.
struct NeighbourRows {
    NeighbourRows(const engine::ImagePlane& from, int width, bool range)
        : from(from), bytes(3 * static_cast<std::size_t>(width)), sum(bytes) {
        if (!range) return;
        low.resize(bytes);
        high.resize(bytes);
    }
    // Fills the row's values; y from 1 to height - 2.
    void Take(int y) {
        Neighbours(from.Row(y - 1), from.Row(y), from.Row(y + 1), bytes, sum.data(), low.empty() ? nullptr : low.data(),
                   high.empty() ? nullptr : high.data());
    }
    engine::ImagePlane from;
    std::size_t bytes;
    std::vector<std::uint16_t> sum;
    std::vector<std::uint8_t> low, high;
};

}  // namespace

void GateFilter::AdaptiveSmooth(const std::uint8_t* weights, bool toWork) {
    if (!valid_ || !weights) return;
    CopyBorder(toWork);
    const engine::ImagePlane from = engine::PlaneOf(Source(toWork)), to = engine::PlaneOf(Destination(toWork));
    NeighbourRows rows(from, width_, true);
    std::vector<std::uint16_t> share(rows.bytes);
    for (int y = 1; y < height_ - 1; ++y) {
        rows.Take(y);
        const std::uint8_t* in = from.Row(y);
        std::uint8_t* out = to.Row(y);
        // The pixel's weight on each of its bytes, then the mix many at a time.
        for (std::size_t i = 3; i + 3 < rows.bytes; i += 3) {
            const int range = std::max({rows.high[i] - rows.low[i], rows.high[i + 1] - rows.low[i + 1],
                                        rows.high[i + 2] - rows.low[i + 2]});
            const auto t = static_cast<std::uint16_t>(weights[range] + 1);
            share[i] = share[i + 1] = share[i + 2] = t;
        }
        MixTowardMeanRow(in, rows.sum.data(), share.data(), rows.bytes, out);
    }
}

void GateFilter::Mean8(bool toWork) {
    if (!valid_) return;
    CopyBorder(toWork);
    const engine::ImagePlane from = engine::PlaneOf(Source(toWork)), to = engine::PlaneOf(Destination(toWork));
    NeighbourRows rows(from, width_, false);
    for (int y = 1; y < height_ - 1; ++y) {
        rows.Take(y);
        HalfMeanRow(from.Row(y), rows.sum.data(), rows.bytes, to.Row(y));
    }
}

void GateFilter::SharpBlend(const Image* plane, const std::uint8_t* blendTable, const std::uint8_t* sharpen,
                            bool toWork) {
    if (!valid_ || !blendTable || !sharpen) return;
    if (!engine::Fits(plane, 8, width_, height_)) return;
    const engine::ImagePlane mask = engine::PlaneOf(plane);
    CopyBorder(toWork);
    const engine::ImagePlane from = engine::PlaneOf(Source(toWork)), to = engine::PlaneOf(Destination(toWork));
    NeighbourRows rows(from, width_, false);
    for (int y = 1; y < height_ - 1; ++y) {
        rows.Take(y);
        const std::uint8_t* in = from.Row(y);
        const std::uint8_t* blend = mask.Row(y);
        std::uint8_t* out = to.Row(y);
        for (int x = 1; x < width_ - 1; ++x) {
            const int m = blendTable[blend[x]];
            for (std::size_t c = 3 * static_cast<std::size_t>(x), e = c + 3; c < e; ++c) {
                const int v = in[c];
                const int a = rows.sum[c] / 8;
                const int s = a < v ? std::min(255, v + sharpen[v - a]) : std::max(0, v - sharpen[a - v]);
                out[c] = static_cast<std::uint8_t>(a + (m * (s - a)) / 256);
            }
        }
    }
}

}  // namespace canvora::engine1
