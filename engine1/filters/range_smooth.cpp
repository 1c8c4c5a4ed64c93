// The tone-limited windowed mean of the profile painters' input steps.
//
// Every byte of a row is worked alone (a channel compares only with its own
// channel), so a row is cut into runs of 32 bytes, each run summed over the
// whole window in registers; the bytes whose window leaves the picture at
// the side, and windows too large for 16-bit sums, take the plain loop.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/curves/byte_table.h"
#include "engine/planes/image_plane.h"
#include "engine1/filters/gate_filter.h"
#include "imaging/image.h"
#include "imaging/math/lanes.h"

namespace canvora::engine1 {
namespace {

using imaging::F32x16;
using imaging::Load;
using imaging::U16x16;
using imaging::U8x16;
using imaging::U8x32;

// Runs of 32 bytes: tones compared and counts kept in 8-bit lanes (a count
// stays below 256 up to kLaneReach), sums in two halves of 16-bit lanes.
constexpr int kLanes = 32;
constexpr int kHalf = kLanes / 2;

// 16-bit sums hold (2L + 1)^2 + 1 values of 255 up to this reach.
constexpr int kLaneReach = 7;

// The source, its tones and the tolerance of every byte of a row.
struct RangeRows {
    const engine::ImagePlane& from;
    const std::vector<std::uint8_t>& tones;
    const std::vector<std::uint8_t>& tolerance;
    std::size_t bytes;  // of a row's pixels
    int reach;

    const std::uint8_t* Tones(int y) const { return tones.data() + bytes * static_cast<std::size_t>(y); }
};

[[gnu::always_inline]] inline U16x16 Low(U8x32 b) {
    return __builtin_convertvector(
        __builtin_shufflevector(b, b, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15), U16x16);
}

[[gnu::always_inline]] inline U16x16 High(U8x32 b) {
    return __builtin_convertvector(
        __builtin_shufflevector(b, b, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31), U16x16);
}

// Sums below 2^16 over counts below 256: the float quotient truncates to
// the integer one.
[[gnu::always_inline]] inline U8x16 Mean(U16x16 sum, U16x16 count) {
    const F32x16 mean = __builtin_convertvector(sum, F32x16) / __builtin_convertvector(count, F32x16);
    return __builtin_convertvector(__builtin_convertvector(mean, U16x16), U8x16);
}

// Bytes first .. first + 31 of row y, whose windows lie inside the row.
CANVORA_LANE_CLONES
void SmoothRun(const RangeRows& rows, int y, int y0, int y1, std::size_t first, std::uint8_t* out) {
    const U8x32 own = Load<U8x32>(rows.from.Row(y) + first);
    const U8x32 tone = Load<U8x32>(rows.Tones(y) + first);
    const U8x32 tolerance = Load<U8x32>(rows.tolerance.data() + first);
    U16x16 sumLow = Low(own), sumHigh = High(own);
    U8x32 count = own - own + 1;
    const std::ptrdiff_t reach = 3 * static_cast<std::ptrdiff_t>(rows.reach);
    for (int yy = y0; yy <= y1; ++yy) {
        const std::uint8_t* values = rows.from.Row(yy) + first;
        const std::uint8_t* tones = rows.Tones(yy) + first;
        for (std::ptrdiff_t shift = -reach; shift <= reach; shift += 3) {
            const U8x32 other = Load<U8x32>(tones + shift);
            const U8x32 difference = other > tone ? other - tone : tone - other;
            const U8x32 admitted = reinterpret_cast<U8x32>(difference <= tolerance);
            const U8x32 taken = Load<U8x32>(values + shift) & admitted;
            sumLow += Low(taken);
            sumHigh += High(taken);
            count -= admitted;
        }
    }
    const U8x16 low = Mean(sumLow, Low(count));
    const U8x16 high = Mean(sumHigh, High(count));
    imaging::Store(out + first, low);
    imaging::Store(out + first + kHalf, high);
}

// Byte i of row y the plain way.
std::uint8_t SmoothByte(const RangeRows& rows, int y, int y0, int y1, std::size_t i, int width) {
    const int x = static_cast<int>(i / 3);
    const int x0 = std::max(0, x - rows.reach), x1 = std::min(width - 1, x + rows.reach);
    const int tone = rows.Tones(y)[i];
    const int tolerance = rows.tolerance[i];
    std::int64_t sum = rows.from.Row(y)[i];
    std::int64_t count = 1;
    for (int yy = y0; yy <= y1; ++yy) {
        const std::uint8_t* values = rows.from.Row(yy);
        const std::uint8_t* tones = rows.Tones(yy);
        for (int xx = x0; xx <= x1; ++xx) {
            const std::size_t j = 3 * static_cast<std::size_t>(xx) + i % 3;
            if (std::abs(tones[j] - tone) > tolerance) continue;
            sum += values[j];
            ++count;
        }
    }
    return static_cast<std::uint8_t>(sum / count);
}

}  // namespace

void GateFilter::RangeSmooth(int length, int cd, bool toWork) {
    if (!valid_) return;
    const engine::ImagePlane from = engine::PlaneOf(Source(toWork));
    const engine::ImagePlane to = engine::PlaneOf(Destination(toWork));
    const int w = width_, h = height_;
    const std::size_t bytes = 3 * static_cast<std::size_t>(w);
    const int reach = std::max(length, 0);
    // Nothing but the pixel itself is admitted: a copy.
    if (cd < 0 || reach == 0) {
        for (int y = 0; y < h; ++y) std::memcpy(to.Row(y), from.Row(y), bytes);
        return;
    }
    // Tones are compared after a mild S-curve, so mid-tones weigh more than
    // the extremes.
    const engine::ByteTable curve = engine::LogisticTable(0.02, 0.5, -0.02, 1.02);
    std::vector<std::uint8_t> tones(bytes * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = from.Row(y);
        std::uint8_t* t = tones.data() + bytes * static_cast<std::size_t>(y);
        for (std::size_t i = 0; i < bytes; ++i) t[i] = curve[row[i]];
    }
    // Tolerance per byte: blue 4cd, green cd, red 2cd; no tone differs by more than 255.
    std::vector<std::uint8_t> tolerance(bytes);
    for (std::size_t i = 0; i < bytes; ++i) {
        const int factor = i % 3 == 0 ? 4 : i % 3 == 1 ? 1 : 2;
        tolerance[i] = static_cast<std::uint8_t>(std::min<std::int64_t>(std::int64_t{factor} * cd, 255));
    }

    const RangeRows rows{from, tones, tolerance, bytes, reach};
    // Runs cover the bytes whose window stays inside the row; windows too
    // large for 16-bit sums take the plain loop throughout.
    const std::size_t runStart = 3 * static_cast<std::size_t>(reach);
    const std::size_t runEnd = reach <= kLaneReach && w > 2 * reach ? 3 * static_cast<std::size_t>(w - reach) : runStart;
    for (int y = 0; y < h; ++y) {
        const int y0 = std::max(0, y - reach), y1 = std::min(h - 1, y + reach);
        std::uint8_t* out = to.Row(y);
        std::size_t i = 0;
        for (; i < std::min(runStart, bytes); ++i) out[i] = SmoothByte(rows, y, y0, y1, i, w);
        for (; i + kLanes <= runEnd; i += kLanes) SmoothRun(rows, y, y0, y1, i, out);
        for (; i < bytes; ++i) out[i] = SmoothByte(rows, y, y0, y1, i, w);
    }
}

}  // namespace canvora::engine1
