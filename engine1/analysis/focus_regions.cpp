/*
 * Turns region values into a focus plane in steps that depend on each other. MarkOuterBand resets
 * the value counts and splits the plane into background and unvisited pixels, the walk in
 * ValueRegions then values what is unvisited, and Equalise reads the counts to spread those values
 * over the wanted range. Equalise therefore needs counts that describe the plane as it stands.
 * RaiseFocusEllipses is independent of the class and works on finished focus values.
 */
#include "engine1/analysis/focus_regions.h"

#include <cmath>
#include <cstring>

#include "records/focus_spot.h"

namespace canvora::engine1 {

namespace {
// First capacities of the flood's stores; they grow as a region needs.
constexpr int kFirstSeeds = 2000;
constexpr int kFirstSpans = 5000;
}  // namespace

FocusRegions::FocusRegions(const engine::ImagePlane& labels, const engine::ImagePlane& focus)
    : focus_(focus), regions_(labels, focus, kFirstSeeds, kFirstSpans) {}

void FocusRegions::MarkOuterBand(const std::vector<double>& columns, const std::vector<double>& rows, double limit) {
    regions_.ClearCounts();
    const int w = focus_.width;
    for (int y = 0; y < focus_.height; ++y) {
        std::uint8_t* row = focus_.Row(y);
        // The columns' terms fall toward the middle and rise after it, so the
        // pixels below the limit are one run: the band is what lies outside it.
        const double threshold = limit - rows[static_cast<std::size_t>(y)];
        // A pixel is in the band when its column term reaches what the row term leaves of the
        // limit: with limit 0.9 and a row term of 0.5, columns of 0.4 or more.
        int first = 0;
        while (first < w && columns[static_cast<std::size_t>(first)] >= threshold) ++first;
        int last = w - 1;
        while (last >= first && columns[static_cast<std::size_t>(last)] >= threshold) --last;
        // In a row wholly inside the band first ends at w, so this one call fills the row and the
        // block below is skipped.
        std::memset(row, kFocusBackground, static_cast<std::size_t>(first));
        if (last >= first) {
            std::memset(row + first, kFocusUnvisited, static_cast<std::size_t>(last - first + 1));
            std::memset(row + last + 1, kFocusBackground, static_cast<std::size_t>(w - 1 - last));
        }
        // The band is counted here because the walk does not visit it.
        regions_.Count(kFocusBackground, w - (last >= first ? last - first + 1 : 0));
    }
}

int FocusRegions::Equalise(int lowest, int low, int high, const std::uint8_t* curve) {
    const int highest = kFocusBackground;
    if (lowest >= highest) return 1;
    // A range turned round is refused before the plane is touched; the clamp on the curve's
    // results below also needs low <= high.
    if (low < 0 || high > 255 || high < low) return 0;
    const int range = highest - lowest;
    const int span = high - low;
    std::array<int, 256> bin{};
    std::array<std::int64_t, 256> cumulative{};
    for (int m = lowest; m <= highest; ++m) {
        // The scale is reversed: background lands on low and the lowest value on high. With lowest
        // 100 and a range of 0..255, value 176 goes to 77 * 255 / 153 = 128.
        bin[m] = low + (highest - m) * span / range;
        cumulative[bin[m]] += regions_.Counts()[static_cast<std::size_t>(m)];
    }
    for (int b = low + 1; b <= high; ++b) cumulative[b] += cumulative[b - 1];
    // The lowest bin is taken out, so a large background uses up none of the range. Regions of
    // 1000 and 3000 pixels above it, over 0..255, become 63 and 255.
    const std::int64_t spread = cumulative[high] - cumulative[low];
    if (spread == 0) return 0;

    // In floating point: a whole picture's pixel count far exceeds the span,
    // and an integer quotient span / spread would be 0. Multiplied first, so
    // the top bin reaches high exactly.
    std::array<std::uint8_t, 256> value{};
    for (int m = lowest; m <= highest; ++m) {
        int v = low + static_cast<int>(static_cast<double>(span) *
                                       static_cast<double>(cumulative[bin[m]] - cumulative[low]) /
                                       static_cast<double>(spread));
        if (curve) v = std::clamp<int>(curve[v], low, high);
        value[m] = static_cast<std::uint8_t>(v);
    }
    for (int y = 0; y < focus_.height; ++y) {
        std::uint8_t* row = focus_.Row(y);
        // Pixels holding values outside lowest..253 keep them.
        for (int x = 0; x < focus_.width; ++x)
            if (row[x] >= lowest && row[x] <= highest) row[x] = value[row[x]];
    }
    return 1;
}

void RaiseFocusEllipses(const engine::ImagePlane& focus, const FocusSpot* spots, int count, int cap) {
    if (!focus || !spots) return;
    const int ceiling = std::clamp(cap, 0, 255);
    for (int i = 0; i < count; ++i) {
        const FocusSpot& s = spots[i];
        // A ratio of 0 would divide by zero below, and sines or cosines that are not finite would
        // spoil every distance.
        if (s.ratio == 0 || s.length <= 0 || s.width <= 0 || !std::isfinite(s.ratio) || !std::isfinite(s.cosAngle) ||
            !std::isfinite(s.sinAngle))
            continue;
        const int a = std::max(s.length / 2, 1);
        // The slope gives 255 at a tenth of a from the centre and 283 at the centre itself,
        // whatever the size.
        const double k = 255 / (0.9 * a);
        const double ratioSquared = s.ratio * s.ratio;
        // Half the longer side in both directions leaves room for any angle. The 64-bit sums
        // cannot overflow, and a box wholly off the plane gives empty loops.
        const std::int64_t half = std::max(s.length, s.width) / 2;
        const int x0 = static_cast<int>(std::max<std::int64_t>(s.centreX - half, 0));
        const int x1 = static_cast<int>(std::min<std::int64_t>(s.centreX + half, focus.width - 1));
        const int y0 = static_cast<int>(std::max<std::int64_t>(s.centreY - half, 0));
        const int y1 = static_cast<int>(std::min<std::int64_t>(s.centreY + half, focus.height - 1));
        for (int y = y0; y <= y1; ++y) {
            std::uint8_t* row = focus.Row(y);
            const double dy = y - s.centreY;
            for (int x = x0; x <= x1; ++x) {
                const double dx = x - s.centreX;
                const double u = dx * s.cosAngle - dy * s.sinAngle;
                const double v = dx * s.sinAngle + dy * s.cosAngle;
                const double raise = (a - std::sqrt(u * u + v * v / ratioSquared)) * k;
                // Below 1 the formula would return the old value, but the cap would still lower
                // bright pixels outside the ellipse; skipping leaves them alone.
                if (!(raise >= 1)) continue;
                const int e = static_cast<int>(raise);
                // Bright pixels gain more than dark ones: with e = 28, an old 0 becomes 14 and an
                // old 64 becomes 106. Ellipses that overlap build on each other's result.
                const int raised = (e + 64) * row[x] / 64 + e / 2;
                row[x] = static_cast<std::uint8_t>(std::min(raised, ceiling));
            }
        }
    }
}

}  // namespace canvora::engine1
