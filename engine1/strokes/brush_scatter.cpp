// The brush engine's strokes on their grid, and the back pass.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "engine/random/random_seed.h"
#include "engine/strokes/stroke_wave.h"
#include "engine1/strokes/brush_engine.h"
#include "engine1/strokes/brush_stroke.h"
#include "engine1/strokes/stroke_line.h"
#include "imaging/color/color_hcl.h"
#include "imaging/math/lanes.h"

namespace canvora::engine1 {

namespace {

// Hues are counted on a circle of 252 steps, so Colour wraps sums modulo this where chroma and
// lightness are clamped.
constexpr int kHues = 252;

// Takes 64 bits so that a channel plus a large setting is still exact when it is clamped.
int Byte(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, 0, 255)); }

// With a vector type the comparison and the choice work lane by lane, so one call handles all the
// bytes of a lane block.
template <class V>
[[gnu::always_inline]] inline V Larger(V a, V b) {
    return a > b ? a : b;
}
template <class V>
[[gnu::always_inline]] inline V Smaller(V a, V b) {
    return a < b ? a : b;
}

// For each byte of the middle row r1 (bytes long, three to a pixel) but the
// first and last pixel's: how far the furthest of the same channel among
// the pixel's eight neighbours lies from it. high and low are room for the
// column extremes.
CANVORA_LANE_CLONES
void NeighbourSpread(const std::uint8_t* r0, const std::uint8_t* r1, const std::uint8_t* r2, std::size_t bytes,
                     std::uint8_t* high, std::uint8_t* low, std::uint8_t* spread) {
    using imaging::Load;
    using imaging::Store;
    using imaging::U8x32;
    constexpr std::size_t kLanes = sizeof(U8x32);
    std::size_t i = 0;
    // First pass: the extremes of each column over the three rows. The middle row is included,
    // which the unsigned subtractions of the second pass rely on.
    for (; i + kLanes <= bytes; i += kLanes) {
        const U8x32 a = Load<U8x32>(r0 + i), b = Load<U8x32>(r1 + i), c = Load<U8x32>(r2 + i);
        Store(high + i, Larger(Larger(a, b), c));
        Store(low + i, Smaller(Smaller(a, b), c));
    }
    for (; i < bytes; ++i) {
        high[i] = std::max({r0[i], r1[i], r2[i]});
        low[i] = std::min({r0[i], r1[i], r2[i]});
    }
    // Starts at the second pixel: three bytes to either side lies the same channel of the
    // neighbouring pixel.
    i = 3;
    // The extra 3 in the bound covers the load at i + 3, which reaches that far beyond the block
    // being stored.
    for (; i + kLanes + 3 <= bytes; i += kLanes) {
        const U8x32 most = Larger(Larger(Load<U8x32>(high + i - 3), Load<U8x32>(high + i)), Load<U8x32>(high + i + 3));
        const U8x32 least = Smaller(Smaller(Load<U8x32>(low + i - 3), Load<U8x32>(low + i)), Load<U8x32>(low + i + 3));
        const U8x32 here = Load<U8x32>(r1 + i);
        // Neither difference can wrap below 0, since the pixel itself is among the values
        // compared. With a most of 200, a least of 10 and 50 here, the spread is the larger of 150
        // and 40.
        Store(spread + i, Larger(U8x32(most - here), U8x32(here - least)));
    }
    for (; i + 3 < bytes; ++i) {
        const int most = std::max({high[i - 3], high[i], high[i + 3]});
        const int least = std::min({low[i - 3], low[i], low[i + 3]});
        spread[i] = static_cast<std::uint8_t>(std::max(most - r1[i], r1[i] - least));
    }
}

}  // namespace

// On false the sums in stroke are left partial, so the caller must drop the stroke. True does not
// promise a pixel: count may still be 0.
bool BrushEngine::Sample(Stroke& stroke, const engine::ImagePlane& source) const {
    // Each line is read only within the label's extent across it.
    Span span;
    for (int line = 0; line < lines_; ++line) {
        if (!LineSpan(stroke, line, span)) continue;
        // Where the extent lies beside the footprint the range comes out empty: a span of 10..20
        // against an extent of 30..40 gives low 30 and high 20.
        const int low = std::max(span.low, extents_.First(stroke.label, span.across));
        const int high = std::min(span.high, extents_.Last(stroke.label, span.across));
        // The stroke is skipped at its first pixel outside the focus range:
        // nothing further is worth reading.
        if (!SumLine<true>(stroke, source, span.across, low, high)) return false;
    }
    return true;
}

// Divides by count, so callers rule out 0 first. The variance is the mean of the squares less the
// squares of the means, over the three channels together: two pixels with red 10 and 20 and
// nothing else give squares 500, mean 15 and (500 - 450) / 2 = 25.
bool BrushEngine::Admits(const Stroke& stroke) const {
    const std::int64_t meanRed = stroke.red / stroke.count, meanGreen = stroke.green / stroke.count;
    const std::int64_t meanBlue = stroke.blue / stroke.count;
    const std::int64_t lightness =
        meanRed + meanGreen + meanBlue + engine::kStrokeDither[stroke.row & 3][stroke.column & 3];
    if (lightness < minL_ || lightness > maxL_) return false;
    // 64 bits: a large brush's sum of squares passes 32.
    const std::int64_t variance =
        (stroke.squares - stroke.count * (meanRed * meanRed + meanGreen * meanGreen + meanBlue * meanBlue)) /
        stroke.count;
    int largest = stroke.largestFocus;
    // StampFromSums clears largestKnown, as its totals carry no largest focus. The tables'
    // extremes then settle what they can: with upper limits from 300 to 1200 and lower limits of
    // 0, a variance of 200 passes and 1300 fails, and just the values between need the footprint
    // read again.
    if (!stroke.largestKnown) {
        // Limits that agree at every focus decide without it.
        if (variance <= leastMaxVariance_ && variance >= mostMinVariance_) return true;
        if (variance > mostMaxVariance_ || variance < leastMinVariance_) return false;
        largest = LargestFocus(stroke);
    }
    const auto f = static_cast<std::size_t>(largest);
    return variance <= maxVariance_[f] && variance >= minVariance_[f];
}

// Takes the clipped footprint whatever the labels; 0 when no line of it meets the canvas.
int BrushEngine::LargestFocus(const Stroke& stroke) const {
    int largest = 0;
    Span span;
    for (int line = 0; line < lines_; ++line) {
        if (!LineSpan(stroke, line, span)) continue;
        const Walk focus = WalkOf(focus_, span.across, span.low);
        for (int k = 0; k <= span.high - span.low; ++k) largest = std::max<int>(largest, focus.first[k * focus.step]);
    }
    return largest;
}

// Needs a count above 0. It runs after the stroke has been admitted, so a refused stroke takes no
// colour draws; moving the call would shift the random sequence for the strokes that follow.
void BrushEngine::Colour(Stroke& stroke) const {
    int red = static_cast<int>(stroke.red / stroke.count);
    int green = static_cast<int>(stroke.green / stroke.count);
    int blue = static_cast<int>(stroke.blue / stroke.count);
    // The fixed shifts addH_, addC_ and addL_ act only inside this branch, so they need one of
    // these three settings above 0.
    if (randH_ > 0 || randLU_ > 0 || randLD_ > 0) {
        imaging::ColorHcl c{red, green, blue, 0, 0, 0};
        imaging::RgbToHcl(&c);
        std::int64_t hue = std::int64_t{c.hue} + addH_;
        std::int64_t chroma = std::int64_t{c.chroma} + addC_;
        std::int64_t lightness = std::int64_t{c.lightness} + addL_;
        const bool oddRow = stroke.row & 1, oddColumn = stroke.column & 1;
        // No random draw here: the shifts repeat over each 2 x 2 cell of the grid, so neighbouring
        // strokes differ. Even rows alternate hue up and lighter, odd rows darker and hue down.
        if (!oddRow && !oddColumn) hue += randH_;
        if (!oddRow && oddColumn) lightness += randLU_;
        if (oddRow && !oddColumn) lightness -= randLD_;
        if (oddRow && oddColumn) hue -= randH_;
        // The remainder of a negative number is negative in C++, hence the second step: -5 becomes
        // 247, and 257 becomes 5.
        c.hue = static_cast<int>((hue % kHues + kHues) % kHues);
        c.chroma = Byte(chroma);
        c.lightness = Byte(lightness);
        imaging::HclToRgb(&c);
        red = Byte(c.red);
        green = Byte(c.green);
        blue = Byte(c.blue);
    }
    if (randRGB_ > 0) {
        // One draw per channel, in the order red, green, blue; the order is part of what makes a
        // seed repeatable.
        red = Byte(std::int64_t{red} + engine::RandomSigned(randRGB_));
        green = Byte(std::int64_t{green} + engine::RandomSigned(randRGB_));
        blue = Byte(std::int64_t{blue} + engine::RandomSigned(randRGB_));
    }
    stroke.paintRed = red;
    stroke.paintGreen = green;
    stroke.paintBlue = blue;
}

void BrushEngine::Paint(const Stroke& stroke, int over) {
    const int alongEnd = tall_ ? width_ : height_;
    // Blue first, the byte order of the 24-bit pixels.
    const int colour[3] = {stroke.paintBlue, stroke.paintGreen, stroke.paintRed};
    Span span;
    for (int line = 0; line < lines_; ++line) {
        if (!LineSpan(stroke, line, span)) continue;
        if (over != 1) {
            // Only the label's pixels are laid: none lies outside its extent
            // along the line (extents_ is built for it).
            const int first = extents_.First(stroke.label, span.across);
            // The mask index moves with the start, so each sample stays on its own pixel: a span
            // from 10 cut to 14 skips four samples. Cutting the far end needs no such step, as
            // count is taken from the trimmed span.
            if (first > span.low) {
                span.maskIndex += first - span.low;
                span.low = first;
            }
            span.high = std::min(span.high, extents_.Last(stroke.label, span.across));
            if (span.low > span.high) continue;
        }
        const Walk pixel = WalkOf(work_, span.across, span.low);
        StrokeLine laid;
        laid.pixel = pixel.first;
        laid.step = pixel.step;
        if (over != 1) {
            const Walk label = WalkOf(labels_, span.across, span.low);
            laid.label = label.first;
            laid.labelStep = label.step;
            laid.wanted = stroke.label;
        }
        laid.mask = mask_.data() + 2 * static_cast<std::size_t>(span.maskIndex);
        laid.count = span.high - span.low + 1;
        // Anti-aliased, a sample shares its weight with the next pixel along
        // by the wave's fraction at this line.
        laid.shared = antiAlias_ ? waveWeight_[static_cast<std::size_t>(stroke.waveStart + line)] : 0;
        // At the canvas's end there is no next pixel to share with: across a width of 100, a span
        // ending at 99 gives false.
        laid.lastShares = span.high + 1 < alongEnd;
        LayStrokeLine(laid, colour, flatTexture_);
    }
}

int BrushEngine::Scatter(int c, int noise, int over) {
    if (!valid_ || maskPixels_ <= 0) return 0;
    // Most strokes of a label lie mostly where it is not: sampling reads
    // only within its extent.
    extents_.Build(labels_, c, 1, tall_);
    ScatterLabel(c, noise, over);
    return 1;
}

// Labels are painted in ascending order, so with over at 1 later ones cover earlier ones, and when
// the work image is the source they also sample what those left.
int BrushEngine::ScatterColours(int count, int noise, int over) {
    if (!valid_ || maskPixels_ <= 0) return 0;
    extents_.Build(labels_, 0, count, tall_);
    for (int c = 0; c < count; ++c) ScatterLabel(c, noise, over);
    return 1;
}

// The tests run from cheap to costly, and their order also fixes which strokes draw random
// numbers. The reach test leaves the draws unchanged, since a stroke it drops would have ended at
// count 0 before any.
void BrushEngine::ScatterLabel(int c, int noise, int over) {
    const engine::ImagePlane& source = sampleCanvas_ ? canvas_ : work_;
    // The footprint's reach from the grid point, whatever the wave: a stroke
    // whose reach holds no pixel of the label samples nothing.
    std::int64_t reachLow = 0, reachHigh = 0;
    AlongReach(reachLow, reachHigh);
    const std::int64_t acrossLow = centreOffset_, acrossHigh = std::int64_t{centreOffset_} + lines_ - 1;
    OnGrid([&](Stroke& stroke) {
        stroke.label = c;
        const bool holds = tall_ ? extents_.MayHold(c, stroke.x + reachLow, stroke.y + acrossLow,
                                                    stroke.x + reachHigh, stroke.y + acrossHigh)
                                 : extents_.MayHold(c, stroke.x + acrossLow, stroke.y + reachLow,
                                                    stroke.x + acrossHigh, stroke.y + reachHigh);
        if (!holds || !Sample(stroke, source) || stroke.count == 0) return;
        if (noise > 0) {
            // Sample has already held each pixel to the focus range, so the noise drops strokes
            // whose mean is near a limit: with minF_ 40, a mean of 45 and a draw of -10 give 35,
            // and no stroke.
            const int f = Byte(stroke.focus / stroke.count + engine::RandomSigned(noise));
            if (f < minF_ || f > maxF_) return;
        }
        if (!Admits(stroke)) return;
        Colour(stroke);
        Paint(stroke, over);
    });
}

// Reads the canvas and writes the work image, so rows already blended do not alter the edges found
// in later ones. The outermost rows and columns have no full set of neighbours and stay as
// painted.
void BrushEngine::EdgeBlend(const std::uint8_t* threshold, const std::uint8_t* weight,
                            const std::uint8_t* correction, const std::uint8_t* clean) {
    const std::size_t bytes = 3 * static_cast<std::size_t>(width_);
    std::vector<std::uint8_t> high(bytes), low(bytes), spread(bytes);
    for (int y = 1; y + 1 < height_; ++y) {
        const std::uint8_t* row = canvas_.Row(y);
        NeighbourSpread(canvas_.Row(y - 1), row, canvas_.Row(y + 1), bytes, high.data(), low.data(), spread.data());
        const std::uint8_t* focus = focus_.Row(y);
        std::uint8_t* out = work_.Row(y);
        for (int x = 1; x + 1 < width_; ++x) {
            const std::uint8_t* here = row + 3 * x;
            const std::uint8_t* s = spread.data() + 3 * x;
            const int d = std::max({s[0], s[1], s[2]});
            const int f = focus[x];
            // From 1 up this is an edge, and it indexes weight, whose entry 0 is therefore not
            // read.
            const int l = d - threshold[f];
            std::uint8_t* v = out + 3 * x;
            if (l < 1) {
                if (!clean) continue;
                const int k = clean[f];
                if (k == 255) continue;
                // Adding 0 makes the byte an int, the type of both limits. With the canvas at 100
                // and k at 10, a painted 130 becomes 110.
                for (int i = 0; i < 3; ++i) v[i] = static_cast<std::uint8_t>(std::clamp(v[i] + 0, here[i] - k, here[i] + k));
                continue;
            }
            const int p = weight[l];
            for (int i = 0; i < 3; ++i) {
                const int ref = correction ? correction[here[i]] : here[i];
                // The result lies between ref and the painted value, so it fits a byte. At p 255
                // it is ref itself; with ref 100, painted 200 and p 127 it is 100 + (100 x 128 >>
                // 8) = 150.
                v[i] = static_cast<std::uint8_t>(ref + (((v[i] - ref) * (255 - p)) >> 8));
            }
        }
    }
}

int BrushEngine::BrushBack(const std::uint8_t* edge, const std::uint8_t* power, const std::uint8_t* correction,
                           const std::uint8_t* clean) {
    if (!valid_ || !edge || !power || !clean) return 0;
    // Must come before the copy: the blend measures edges on the canvas, which CopyPlane
    // overwrites.
    EdgeBlend(edge, power, correction, clean);
    CopyPlane();
    return 1;
}

}  // namespace canvora::engine1
