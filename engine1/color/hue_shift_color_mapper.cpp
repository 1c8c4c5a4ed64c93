/*
 * Repaints a picture through the inherited colour map while an 8-bit weight per pixel steers
 * optional extras. Init ties the images together, the setters fill member state, and the base's
 * Run reaches Apply once the histogram has settled the lightness and chroma tables. A pixel passes
 * hue shift, matching, posterising, table lookup and ground pull in that order, and the result is
 * remembered by colour and weight.
 */
#include "engine1/color/hue_shift_color_mapper.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/color/color_models.h"
#include "engine1/color/mapped_rows.h"
#include "engine/color/recent_colours.h"
#include "imaging/image.h"

namespace canvora::engine1 {

// Drops the old plane first, so a failed Init leaves Apply nothing to run with. The base goes
// before the plane check because width_ and height_ come from it.
int HueShiftColorMapper::Init(Image* source, Image* target, Image* weights, double lightOffset, double chromaOffset) {
    weights_ = nullptr;
    if (!ColorMapper::Init(source, target, lightOffset, chromaOffset)) return 0;
    valid_ = weights && weights->bitsPerPixel == 8 && weights->width == width_ && weights->height == height_;
    if (!valid_) return 0;
    weights_ = weights;
    return 1;
}

// A non-null table must hold 256 entries, since the whole array is filled from it.
bool HueShiftColorMapper::Keep(const std::uint8_t* table, Table* copy) {
    if (!table) return false;
    std::copy(table, table + copy->size(), copy->begin());
    return true;
}

void HueShiftColorMapper::SetHueShift(const std::uint8_t* table) { hueShiftOn_ = Keep(table, &hueShift_); }

void HueShiftColorMapper::SetLimits(int chromaLimit, int threshold, int low, int high) {
    chromaLimit_ = chromaLimit;
    threshold_ = threshold;
    weightLow_ = low;
    weightHigh_ = high;
}

void HueShiftColorMapper::SetGround(int red, int green, int blue, const std::uint8_t* table) {
    ground_[0] = std::clamp(blue, 0, 255);
    ground_[1] = std::clamp(green, 0, 255);
    ground_[2] = std::clamp(red, 0, 255);
    groundOn_ = Keep(table, &groundTable_);
}

void HueShiftColorMapper::SetLightCroma(const std::uint8_t* saturation, const std::uint8_t* lightness) {
    saturationOn_ = Keep(saturation, &saturation_);
    lightnessOn_ = Keep(lightness, &lightness_);
}

int HueShiftColorMapper::Apply() {
    if (!valid_ || !weights_) return 0;
    auto table = std::make_unique<engine::MapColorTable>();
    table->Build(map_, saturationOn_ ? saturation_.data() : nullptr, lightnessOn_ ? lightness_.data() : nullptr);
    const bool light = LightShift() > 0, chroma = ChromaShift() > 0;
    const Table& lightTable = LightTable();
    const Table& chromaTable = ChromaTable();
    constexpr int kHues = engine::MapColorTable::kHues;
    // The result depends on the colour and the weight only.
    using Pixel = std::array<std::uint8_t, 3>;
    engine::RecentColours<Pixel> recent;
    MapRows(*source_, *target_, weights_, [&](int b, int g, int r, int w, std::uint8_t* out) {
        // The weight sits above the colour bits of the key, so one colour under two weights gets
        // two results.
        const Pixel& pixel = recent.Find(engine::ColourKey(b, g, r) | std::uint64_t(w) << 24, [&] {
            engine::ColorHcl c{r, g, b, 0, 0, 0};
            engine::RgbToHcm(&c);
            int n = HueIndex(c.hue, c.chroma, c.lightness);
            if (hueShiftOn_) {
                n += hueShift_[static_cast<std::size_t>(w)] - 128;
                // One turn is enough: n starts in 0..251 and moves by -128..127, so 251 + 127 =
                // 378 comes back as 126.
                if (n < 0) n += kHues;
                else if (n >= kHues) n -= kHues;
            }
            int l = light ? lightTable[static_cast<std::size_t>(c.lightness)] : c.lightness;
            int k = chroma ? chromaTable[static_cast<std::size_t>(c.chroma)] : c.chroma;
            // Both values are already matched here; the default limit of 0 lets no pixel in.
            if (k < chromaLimit_ && w >= weightLow_ && w <= weightHigh_) {
                k = 0;
                l = l >= threshold_ ? 255 : 0;
            }
            const engine::MapColor m = table->Lookup(n, l, k);
            int result[3] = {m.blue, m.green, m.red};
            if (groundOn_) {
                // The factor runs 1..256, so entry 255 lands exactly on the ground colour.
                const int f = groundTable_[static_cast<std::size_t>(w)] + 1;
                for (int i = 0; i < 3; ++i) result[i] += (ground_[i] - result[i]) * f / 256;
            }
            return Pixel{static_cast<std::uint8_t>(result[0]), static_cast<std::uint8_t>(result[1]),
                         static_cast<std::uint8_t>(result[2])};
        });
        out[0] = pixel[0];
        out[1] = pixel[1];
        out[2] = pixel[2];
    });
    return 1;
}

}  // namespace canvora::engine1
