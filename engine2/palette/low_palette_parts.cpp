// Focus bands of the low-colour palette: each band gets its own smaller set
// of colours, chosen far apart among the colours its pixels use.
#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/planes/image_plane.h"
#include "engine2/palette/low_palette.h"

namespace canvora::engine2 {

using engine::ImagePlane;
using engine::PlaneOf;

namespace {

// The root is left out, so callers must compare with squared limits. The largest value, 3 x 255 x
// 255 = 195075, fits an int.
int SquaredRgb(const LowColor& a, const LowColor& b) {
    const int dr = a.red - b.red, dg = a.green - b.green, db = a.blue - b.blue;
    return dr * dr + dg * dg + db * db;
}

}  // namespace

// Starts from the colour with the most pixels, then keeps adding the candidate farthest from those
// chosen. out receives for each of the n colours the old number of its representative; the result
// is how many were chosen.
int LowPalette::SplitPart(int wanted, int difference, std::uint8_t out[256]) {
    const int n = std::min(numberOfLow_, kMaxLowColors);
    wanted = std::max(wanted, 2);
    std::array<int, 256> chosen{};
    int count = 0;
    std::array<bool, 256> candidate{};
    int first = -1;
    for (int i = 0; i < n; ++i) {
        // A colour without pixels can't be chosen, but the last loop still maps it to a
        // representative.
        candidate[i] = entries_[i].pixelCount > 0;
        if (candidate[i] && (first < 0 || entries_[i].pixelCount > entries_[first].pixelCount)) first = i;
    }
    if (first < 0) {
        // No colour has pixels: each stands for itself.
        for (int i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(i);
        return n;
    }
    chosen[count++] = first;
    candidate[first] = false;
    const std::int64_t least = std::int64_t{difference} * difference;
    while (count < std::min(n, wanted)) {
        int best = -1;
        int bestDistance = -1;
        for (int i = 0; i < n; ++i) {
            if (!candidate[i]) continue;
            int nearest = INT_MAX;
            for (int j = 0; j < count; ++j) nearest = std::min(nearest, SquaredRgb(entries_[i], entries_[chosen[j]]));
            if (nearest > bestDistance) {
                bestDistance = nearest;
                best = i;
            }
        }
        // Stops before the budget is used up once the best candidate is too close: with difference
        // 20 the limit is 400, and a colour 10 away in each channel scores only 300.
        if (best < 0 || bestDistance < least) break;
        chosen[count++] = best;
        candidate[best] = false;
    }
    for (int i = 0; i < n; ++i) {
        int representative = chosen[0];
        int nearest = INT_MAX;
        for (int j = 0; j < count; ++j) {
            const int d = SquaredRgb(entries_[i], entries_[chosen[j]]);
            // Strict comparison: a colour equally near to two chosen ones goes to the one chosen
            // first.
            if (d < nearest) {
                nearest = d;
                representative = chosen[j];
            }
        }
        out[i] = static_cast<std::uint8_t>(representative);
    }
    return count;
}

// The three arrays must hold at least as many values as the clamped number of bands.
int LowPalette::Parts(int parts, const int limits[], const int colors[], const int differences[]) {
    parts = std::clamp(parts, 1, kMaxParts);
    const int n = std::min(numberOfLow_, kMaxLowColors);
    // The new palette is built aside because later bands still read the old entries_; it is copied
    // over only after the last band.
    std::array<LowColor, kMaxLowColors> made{};
    std::array<std::array<std::uint8_t, 256>, kMaxParts> map{};
    newCount_ = 0;
    for (int k = 0; k < parts; ++k) {
        std::uint8_t representative[256] = {};
        SplitPart(colors[k], differences[k], representative);
        std::array<int, 256> madeFor;
        madeFor.fill(-1);
        for (int i = 0; i < n; ++i) {
            const int r = representative[i];
            // One new entry per representative and band, so a colour used by two bands appears
            // twice, with different part_ values.
            if (madeFor[r] < 0 && newCount_ < kMaxLowColors) {
                made[newCount_] = entries_[r];
                origin_[newCount_] = static_cast<std::uint8_t>(r);
                part_[newCount_] = static_cast<std::uint8_t>(k);
                madeFor[r] = newCount_++;
            }
            // Past the 256th colour a band adds no more: the last one stands in.
            map[k][i] = static_cast<std::uint8_t>(madeFor[r] >= 0 ? madeFor[r] : newCount_ - 1);
        }
    }
    std::copy(made.begin(), made.begin() + newCount_, entries_);
    numberOfLow_ = context_->paletteCount = newCount_;

    if (!index_ || !index_->valid) return newCount_;
    // The picture's own palette is written only if it has room for all new colours.
    std::uint8_t* palette = index_->paletteCount >= newCount_ ? index_->GetPalette() : nullptr;
    if (palette) {
        for (int j = 0; j < newCount_; ++j) {
            palette[4 * j + 0] = made[j].blue;
            palette[4 * j + 1] = made[j].green;
            palette[4 * j + 2] = made[j].red;
            palette[4 * j + 3] = 0;
        }
    }
    std::array<std::uint8_t, 256> bandOf{};
    // A focus value belongs to the first band whose limit lies above it. With limits 128 and 256,
    // focus 10 gives band 0 and 220 band 1; a value at or above all limits falls back to band 0.
    for (int v = 0; v < 256; ++v) {
        int band = 0;
        for (int k = 0; k < parts; ++k)
            if (v < limits[k]) {
                band = k;
                break;
            }
        bandOf[v] = static_cast<std::uint8_t>(band);
    }
    const ImagePlane index = PlaneOf(index_);
    const ImagePlane focus = PlaneOf(focus_);
    // Without a focus plane of the same size each pixel is treated as focus 0.
    const bool withFocus = focus && focus.width == index.width && focus.height == index.height;
    for (int y = 0; y < index.height; ++y) {
        std::uint8_t* row = index.Row(y);
        const std::uint8_t* f = withFocus ? focus.Row(y) : nullptr;
        // Old numbers at or past n have no entry in map and become 0, its initial value.
        for (int x = 0; x < index.width; ++x) row[x] = map[bandOf[f ? f[x] : 0]][row[x]];
    }
    return newCount_;
}

}  // namespace canvora::engine2
