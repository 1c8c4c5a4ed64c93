// The tone-limited windowed mean of the profile painters' input steps.
//
// Every byte of a row is worked alone (a channel compares only with its own
// channel), so a row is cut into runs of 16 bytes held in 16-bit lanes, each
// run summed over the whole window in registers; the bytes whose window
// leaves the picture at the side, and windows too large for 16-bit sums,
// take the plain loop.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/curves/byte_table.h"
#include "engine/planes/image_plane.h"
#include "engine1/filters/gate_filter.h"
#include "imaging/image.h"
#include "support/lane_clones.h"

namespace canvora::engine1 {
namespace {

constexpr int kLanes = 16;
using Bytes = std::uint8_t __attribute__((vector_size(kLanes)));
using Lanes = std::uint16_t __attribute__((vector_size(2 * kLanes)));
using Mask = std::int16_t __attribute__((vector_size(2 * kLanes)));
using Floats = float __attribute__((vector_size(4 * kLanes)));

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

[[gnu::always_inline]] inline Lanes Load(const std::uint8_t* p) {
    Bytes b;
    std::memcpy(&b, p, sizeof b);
    return __builtin_convertvector(b, Lanes);
}

// Bytes first .. first + 15 of row y, whose windows lie inside the row.
CANVORA_LANE_CLONES
void SmoothRun(const RangeRows& rows, int y, int y0, int y1, std::size_t first, std::uint8_t* out) {
    const Lanes own = Load(rows.from.Row(y) + first);
    const Lanes tone = Load(rows.Tones(y) + first);
    const Lanes tolerance = Load(rows.tolerance.data() + first);
    Lanes sum = own;
    Lanes count = own - own + 1;
    const std::ptrdiff_t reach = 3 * static_cast<std::ptrdiff_t>(rows.reach);
    for (int yy = y0; yy <= y1; ++yy) {
        const std::uint8_t* values = rows.from.Row(yy) + first;
        const std::uint8_t* tones = rows.Tones(yy) + first;
        for (std::ptrdiff_t shift = -reach; shift <= reach; shift += 3) {
            const Lanes other = Load(tones + shift);
            const Lanes difference = other > tone ? other - tone : tone - other;
            const Mask admitted = difference <= tolerance;
            sum += Load(values + shift) & reinterpret_cast<Lanes>(admitted);
            count -= reinterpret_cast<Lanes>(admitted);
        }
    }
    // Sums below 2^16 over counts below 256: the float quotient truncates to
    // the integer one.
    const Floats mean = __builtin_convertvector(sum, Floats) / __builtin_convertvector(count, Floats);
    const Bytes result = __builtin_convertvector(__builtin_convertvector(mean, Lanes), Bytes);
    std::memcpy(out + first, &result, sizeof result);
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
