#include "engine1/analysis/focus_map.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/curves/byte_table.h"
#include "engine/planes/image_plane.h"
#include "engine/planes/row_sweep.h"
#include "engine1/analysis/focus_regions.h"
#include "imaging/image.h"
#include "imaging/math/lanes.h"

namespace canvora::engine1 {

using engine::PlaneOf;

namespace {

bool Plane8(const Image* image) { return image && image->valid && image->bitsPerPixel == 8; }

// The outer band's term of a column (or row): |i - c|^5 * 10000 / c^5 with c
// the integer half, truncated. In floating point: the fifth power of a
// distance in pixels overflows 32 bits from a side of about 170.
std::vector<double> BandTerms(int n) {
    std::vector<double> terms(static_cast<std::size_t>(std::max(n, 0)));
    const int half = n / 2;
    const double scale = half > 0 ? half : 1;
    for (int i = 0; i < n; ++i) {
        const double d = std::abs(i - half) / scale;
        terms[static_cast<std::size_t>(i)] = std::trunc(d * d * d * d * d * 10000);
    }
    return terms;
}

constexpr int kLanes = 16;

// A row of the mean of each pixel's eight neighbours, sixteen pixels at a
// time in 16-bit lanes; before, at and after reach one pixel past each end.
CANVORA_LANE_CLONES
void EightNeighbourMeans(const std::uint8_t* before, const std::uint8_t* at, const std::uint8_t* after, int width,
                         std::uint8_t* out) {
    int x = 0;
    using imaging::LoadI16x16;
    for (; x + kLanes <= width; x += kLanes) {
        const imaging::I16x16 sum = LoadI16x16(before + x - 1) + LoadI16x16(before + x) + LoadI16x16(before + x + 1) +
                                    LoadI16x16(at + x - 1) + LoadI16x16(at + x + 1) + LoadI16x16(after + x - 1) +
                                    LoadI16x16(after + x) + LoadI16x16(after + x + 1);
        imaging::Store(out + x, __builtin_convertvector(sum >> 3, imaging::U8x16));
    }
    for (; x < width; ++x)
        out[x] = static_cast<std::uint8_t>((before[x - 1] + before[x] + before[x + 1] + at[x - 1] + at[x + 1] +
                                            after[x - 1] + after[x] + after[x + 1]) >> 3);
}

}  // namespace

FocusMap::FocusMap(Image* focusPlane, Image* labelPlane, const LowColor* palette, int count)
    : focusPlane_(focusPlane), labelPlane_(labelPlane) {
    if (!Plane8(focusPlane) || !Plane8(labelPlane) || !palette || count < 1 || count > kMaxColors) return;
    if (focusPlane->width != labelPlane->width || focusPlane->height != labelPlane->height) return;
    count_ = count;
    std::copy(palette, palette + count, palette_.begin());
    valid_ = true;
    const engine::ByteTable contrast = engine::LogisticTable(0.02, 0, 0, 1.0);
    for (int i = 0; i < count_; ++i)
        for (int j = 0; j < count_; ++j) {
            const LowColor& a = palette_[static_cast<std::size_t>(i)];
            const LowColor& b = palette_[static_cast<std::size_t>(j)];
            const int dr = contrast[a.red] - contrast[b.red];
            const int dg = contrast[a.green] - contrast[b.green];
            const int db = contrast[a.blue] - contrast[b.blue];
            const int d = static_cast<int>(std::sqrt(static_cast<double>(dr * dr + dg * dg + db * db)));
            distance_[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(std::min(d, 255));
        }
}

int FocusMap::Make(int low, int high, const std::uint8_t* curve) {
    if (!valid_) return 0;
    const engine::ImagePlane labels = PlaneOf(labelPlane_);
    const engine::ImagePlane focus = PlaneOf(focusPlane_);
    // A colour found mostly outside the centre is easier to take for
    // background: its weight grows with the cube of outside / inside.
    weight_.fill(255);
    for (int c = 0; c < count_; ++c) {
        const LowColor& e = palette_[static_cast<std::size_t>(c)];
        const double ratio = static_cast<double>(e.outside) / (static_cast<double>(e.inside) + 1);
        weight_[static_cast<std::size_t>(c)] = 255 + static_cast<int>(std::min(500 * ratio * ratio * ratio, 30000.0));
    }
    FocusRegions regions(labels, focus);
    regions.MarkOuterBand(BandTerms(focus.width), BandTerms(focus.height), 9000);
    // Labels beyond the palette (a plane not made from it) count as unlike
    // anything, so they never pass on a neighbour's value.
    const int lowest = regions.ValueRegions([&](int c, int n, int o) {
        if (c >= count_ || n >= count_) return 0;
        const int w = weight_[static_cast<std::size_t>(c)];
        return o * (w - distance_[static_cast<std::size_t>(c)][static_cast<std::size_t>(n)]) / w;
    });
    lowest_ = std::min(lowest, static_cast<int>(kFocusBackground));
    highest_ = kFocusBackground;
    if (lowest_ == highest_) return 1;
    if (!regions.Equalise(lowest_, low, high, curve)) return 0;
    lowest_ = low;
    highest_ = high;
    return 1;
}

int FocusMap::User(const FocusSpot* spots, int count, int cap) {
    if (!valid_) return 0;
    RaiseFocusEllipses(PlaneOf(focusPlane_), spots, count, cap);
    return 1;
}

int FocusMap::Smooth(int passes) {
    if (!valid_) return 0;
    const engine::ImagePlane plane = PlaneOf(focusPlane_);
    engine::SweepWithRowCopies(plane, passes, [&](std::uint8_t* row, const std::uint8_t* u, const std::uint8_t* m,
                                                  const std::uint8_t* d, int) {
        EightNeighbourMeans(u, m, d, plane.width, row);
        return true;
    });
    return 1;
}

}  // namespace canvora::engine1
