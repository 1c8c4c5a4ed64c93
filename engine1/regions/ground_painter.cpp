#include "engine1/regions/ground_painter.h"

#include <algorithm>
#include <cstdlib>

#include "engine1/noise/ground_noise.h"
#include "imaging/color/color_hcl.h"

namespace canvora::engine1 {

GroundPainter::GroundPainter(PaintContext1& context)
    : RegionPainter(context),
      material_(context.materialData),
      noise_(GroundNoise(context)) {
    if (!material_) return;
    if (material_->tileSize > 0 && material_->tilePixels) {
        tilePixels_ = material_->tilePixels;
        tileSize_ = material_->tileSize;
    }
    lowLevel_ = std::clamp(material_->lowLevel, 0, 255);
    midLevel_ = std::clamp(material_->midLevel, 0, 255);
    highLevel_ = std::clamp(material_->highLevel, 0, 255);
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

int GroundPainter::LessFocusedStep(int x, int y, int dx, int dy, int reach, int label, int& difference) const {
    for (int t = 1; t <= reach; ++t) {
        const int sx = x + dx * t;
        const int sy = y + dy * t;
        if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_) return 0;
        const int other = labels_.Row(sy)[sx];
        if (other == label) continue;
        if (MeanFocus(other) >= MeanFocus(label)) return 0;
        const MeanColor& a = LabelColor(label);
        const MeanColor& b = LabelColor(other);
        difference = (std::abs(a.blue - b.blue) + std::abs(a.green - b.green) + std::abs(a.red - b.red)) / 3;
        return t;
    }
    return 0;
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
        const int i = n < 2 ? 128 : (t * 255 - 255) / (n - 1);
        return wightByFocus[f] * powerByLength[i] / 256 * wightByColor[difference] / 256;
    };
    const int background = BackgroundLabel();
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* labels = labels_.Row(y);
        const std::uint8_t* focus = focus_.Row(y);
        std::uint8_t* pixel = canvas_.Row(y);
        for (int x = 0; x < width_; ++x, pixel += 3) {
            const int label = labels[x];
            if (label == kNoLabel || label == background) continue;
            const int f = focus[x];
            const int n = reach[static_cast<std::size_t>(f)];
            int d = 0, e = 0;
            const int t = LessFocusedStep(x, y, -1, 1, n, label, d);
            const int u = LessFocusedStep(x, y, 1, -1, n, label, e);
            if (t == 0 && u == 0) continue;
            imaging::ColorHcl c{pixel[2], pixel[1], pixel[0], 0, 0, 0};
            imaging::RgbToHcl(&c);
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
