/*
 * Holds the clamped material values and noise field of a textured ground, and lights or shades
 * canvas pixels that border a less focused region. The relief pass takes its inputs from the base
 * class: mean focus and background come from LabelStats, mean colours from PaintRegions, so both
 * have to run before it. It looks along one diagonal for light and the opposite one for shade,
 * using precomputed run lengths to jump to the first foreign label. Labels and focus are only read
 * there, so relief written to one pixel never changes the decision for another.
 */
#include "engine1/regions/ground_painter.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine1/noise/ground_noise.h"
#include "imaging/color/color_hcl.h"

namespace canvora::engine1 {

GroundPainter::GroundPainter(PaintContext1& context)
    : RegionPainter(context),
      material_(context.materialData),
      noise_(GroundNoise(context)) {
    if (!material_) return;
    // Pointer and size are set together or not at all. The tile's bytes are borrowed, not copied,
    // so they have to outlive the painter.
    if (material_->tileSize > 0 && material_->tilePixels) {
        tilePixels_ = material_->tilePixels;
        tileSize_ = material_->tileSize;
    }
    lowLevel_ = std::clamp(material_->lowLevel, 0, 255);
    midLevel_ = std::clamp(material_->midLevel, 0, 255);
    highLevel_ = std::clamp(material_->highLevel, 0, 255);
    // Levels 128 and 220 give a span of 93. Levels in the wrong order, say mid 220 and high 128,
    // would give -91, which the lower bound turns into 1.
    highSpan_ = std::max(highLevel_ - midLevel_ + 1, 1);
    lowSpan_ = std::max(midLevel_ - lowLevel_ + 1, 1);
    paperRed_ = std::clamp(material_->red, 0, 255);
    paperGreen_ = std::clamp(material_->green, 0, 255);
    paperBlue_ = std::clamp(material_->blue, 0, 255);
    noiseFalloff_ = material_->noiseFalloff;
    // A shift count: 32 or more (or below 0) shifts an int by nothing defined.
    noiseShift_ = std::clamp(material_->noiseShift, 0, 31);
}

GroundPainter::~GroundPainter() = default;

// The first foreign label decides: if it is not less focused the answer is 0, even when a less
// focused one lies further along.
int GroundPainter::LessFocusedStep(int x, int y, int dx, int dy, int reach, int label, int& difference) const {
    for (int t = 1; t <= reach; ++t) {
        const int sx = x + dx * t;
        const int sy = y + dy * t;
        if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_) return 0;
        if (labels_.Row(sy)[sx] != label) return LessFocusedAt(x, y, dx, dy, t, label, difference);
    }
    return 0;
}

int GroundPainter::LessFocusedAt(int x, int y, int dx, int dy, int t, int label, int& difference) const {
    const int sx = x + dx * t;
    const int sy = y + dy * t;
    if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_) return 0;
    const int other = labels_.Row(sy)[sx];
    // Equal means count as no edge, so a border gets relief on its more focused side only.
    if (MeanFocus(other) >= MeanFocus(label)) return 0;
    const MeanColor& a = LabelColor(label);
    const MeanColor& b = LabelColor(other);
    // The mean of three channel differences stays within 0..255 and can index a 256-byte table. It
    // is written only when a step is returned.
    difference = (std::abs(a.blue - b.blue) + std::abs(a.green - b.green) + std::abs(a.red - b.red)) / 3;
    return t;
}

void GroundPainter::RunsTowardsBefore(int y, const std::uint8_t* before, std::uint8_t* runs) const {
    const std::uint8_t* labels = labels_.Row(y);
    const std::uint8_t* above = y > 0 ? labels_.Row(y - 1) : nullptr;
    for (int x = 0; x < width_; ++x)
        runs[x] = above && x + 1 < width_ && above[x + 1] == labels[x]
                      ? static_cast<std::uint8_t>(std::min(before[x + 1] + 1, kLongRun))
                      : 0;
}

// A count below kLongRun is exact, so the pixel at run + 1 is the first outside the run or off the
// canvas. A count of 255 may stand for a longer run and has to be walked from step 1.
int GroundPainter::StepOutOfRun(int x, int y, int dx, int dy, int run, int reach, int label, int& difference) const {
    if (run >= kLongRun) return LessFocusedStep(x, y, dx, dy, reach, label, difference);
    if (run + 1 > reach) return 0;
    return LessFocusedAt(x, y, dx, dy, run + 1, label, difference);
}

int GroundPainter::Emboss(int length, const std::uint8_t* powerByLength, const std::uint8_t* lengthByFocus,
                          const std::uint8_t* wightByColor, const std::uint8_t* wightByFocus) {
    if (!Valid() || !powerByLength || !lengthByFocus || !wightByColor || !wightByFocus) return 0;
    // No search goes further than the canvas: a larger reach changes nothing
    // and must not overflow.
    const std::int64_t farthest = std::max(width_, height_);
    std::array<int, 256> reach{};
    for (std::size_t f = 0; f < 256; ++f)
        reach[f] = static_cast<int>(std::min(std::int64_t{length} * lengthByFocus[f] / 256 + 1, farthest));
    // The power of step t out of reach n, evaluated left to right as written.
    auto amount = [&](int t, int n, int f, int difference) {
        // Scales step 1 to index 0 and step n to 255; with n = 30, step 5 gives 1020 / 29 = 35. A
        // reach of 1 would divide by zero, so it takes the middle entry.
        const int i = n < 2 ? 128 : (t * 255 - 255) / (n - 1);
        return wightByFocus[f] * powerByLength[i] / 256 * wightByColor[difference] / 256;
    };
    const int background = BackgroundLabel();
    // How many steps each pixel's label runs on towards (-1, +1) and towards
    // (+1, -1), held at kLongRun: the searches then start where the run ends
    // instead of walking it again from every pixel of it.
    const auto w = static_cast<std::size_t>(width_);
    // These runs build from the bottom row up while pixels are handled from the top down, so the
    // whole plane is stored. The opposite direction needs just two rows.
    std::vector<std::uint8_t> towardsNext(w * static_cast<std::size_t>(height_));
    for (int y = height_ - 1; y >= 0; --y) {
        const std::uint8_t* labels = labels_.Row(y);
        std::uint8_t* run = towardsNext.data() + static_cast<std::size_t>(y) * w;
        if (y + 1 == height_) {
            std::fill(run, run + w, std::uint8_t{0});
            continue;
        }
        const std::uint8_t* next = labels_.Row(y + 1);
        const std::uint8_t* nextRun = run + w;
        run[0] = 0;
        for (std::size_t x = 1; x < w; ++x)
            run[x] = next[x - 1] == labels[x] ? static_cast<std::uint8_t>(std::min(nextRun[x - 1] + 1, kLongRun)) : 0;
    }
    std::vector<std::uint8_t> towardsBefore(w), before(w);
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* labels = labels_.Row(y);
        RunsTowardsBefore(y, before.data(), towardsBefore.data());
        // After the swap, before holds the runs of row y, which the shading search reads and the
        // next row builds on.
        std::swap(towardsBefore, before);
        const std::uint8_t* runNext = towardsNext.data() + static_cast<std::size_t>(y) * w;
        const std::uint8_t* focus = focus_.Row(y);
        std::uint8_t* pixel = canvas_.Row(y);
        for (int x = 0; x < width_; ++x, pixel += 3) {
            const int label = labels[x];
            if (label == kNoLabel || label == background) continue;
            const int f = focus[x];
            const int n = reach[static_cast<std::size_t>(f)];
            int d = 0, e = 0;
            const int t = StepOutOfRun(x, y, -1, 1, runNext[x], n, label, d);
            const int u = StepOutOfRun(x, y, 1, -1, before[static_cast<std::size_t>(x)], n, label, e);
            if (t == 0 && u == 0) continue;
            imaging::ColorHcl c{pixel[2], pixel[1], pixel[0], 0, 0, 0};
            imaging::RgbToHcl(&c);
            // A pixel of a narrow region can get both changes. The cap applies in between:
            // lightness 200 with 125 each way goes to 255 and then 130, not back to 200.
            if (t > 0) c.lightness = std::min(c.lightness + amount(t, n, f, d), 255);
            if (u > 0) c.lightness = std::max(c.lightness - amount(u, n, f, e), 0);
            imaging::HclToRgb(&c);
            pixel[0] = static_cast<std::uint8_t>(std::clamp(c.blue, 0, 255));
            pixel[1] = static_cast<std::uint8_t>(std::clamp(c.green, 0, 255));
            pixel[2] = static_cast<std::uint8_t>(std::clamp(c.red, 0, 255));
        }
    }
    return 1;
}

}  // namespace canvora::engine1
