/*
 * Recolours a 24-bit canvas through a loaded colour map. Load and Init come first, with SetBlend
 * where a weight plane is wanted, and then Run. Histogram samples the source and makes one table
 * each for lightness and chroma that draws them toward the map's targets. Apply then converts each
 * pixel, looks up its new colour and writes it whole or mixed with the old one by weight.
 */
#include "engine1/color/color_mapper.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/color/color_models.h"
#include "engine1/color/mapped_rows.h"
#include "engine/color/recent_colours.h"
#include "imaging/image.h"
#include "imaging/image_access.h"

namespace canvora::engine1 {

namespace {

// At 8 the last argument of HistogramShiftTable, 256 >> whole, is still 1; a larger shift would
// make it 0.
constexpr int kMaxShift = 8;
constexpr int kSamplesPerSide = 100;

bool IsCanvas(const Image* image) { return image && image->bitsPerPixel == 24 && image->width > 0 && image->height > 0; }

}  // namespace

int ColorMapper::Load(platform::ResourceLookup lookup, const char* name) {
    // The mapping reads the first kReadBytes; a shorter resource would leave
    // colours unread, so it counts as missing.
    return engine::ReadColorMap(platform::FindResourceWith(lookup, "CMP", name), &map_, engine::ColorMap::kReadBytes)
               ? 1
               : 0;
}

// A refusal leaves the object invalid, so Histogram and Apply return 0 until a later Init
// succeeds. The images are kept as pointers and must live until Run is done.
int ColorMapper::Init(Image* source, Image* target, double lightOffset, double chromaOffset) {
    valid_ = IsCanvas(source) && IsCanvas(target) && source->width == target->width &&
             source->height == target->height;
    if (!valid_) return 0;
    source_ = source;
    target_ = target;
    width_ = source->width;
    height_ = source->height;
    lightOffset_ = lightOffset;
    chromaOffset_ = chromaOffset;
    return 1;
}

// Nothing is checked here. Apply tests the plane's depth and size, and one that does not fit means
// full mapping without a blend.
void ColorMapper::SetBlend(Image* plane, const std::uint8_t* table) {
    blendPlane_ = plane;
    blendTable_ = table;
}

int ColorMapper::Run() { return Histogram() ? Apply() : 0; }

// A shift of 3 with an offset of -0.5 gives 2.5, and so 256 >> 2 = 64 as the last argument. The
// whole part is returned, and Apply uses the table when that is above 0.
int ColorMapper::ShiftTable(Table* table, int shift, double offset, const int* histogram,
                            const std::array<std::uint8_t, 256>& target) {
    double s = shift + offset;
    s = s > 0 ? std::min(s, double{kMaxShift}) : 0.0;  // also a NaN
    const int whole = static_cast<int>(s);
    if (s > 0) *table = engine::HistogramShiftTable(histogram, target.data(), s, 256 >> whole);
    else
        for (int i = 0; i < 256; ++i) (*table)[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    return whole;
}

int ColorMapper::Histogram() {
    if (!valid_) return 0;
    int light[256], chroma[256];
    // Counting starts at 1, so no level is empty even if the sample misses it.
    std::fill(std::begin(light), std::end(light), 1);
    std::fill(std::begin(chroma), std::end(chroma), 1);
    // Setting the lowest bit keeps the step from being 0 on small pictures: a width of 50 gives 1,
    // and 800 gives 9, or 89 samples across.
    const int stepX = (width_ / kSamplesPerSide) | 1, stepY = (height_ / kSamplesPerSide) | 1;
    {
        const imaging::ImageAccess<const Image> in(source_);
        for (int y = 0; y < height_; y += stepY) {
            const std::uint8_t* row = in.Row(y);
            for (int x = 0; x < width_; x += stepX) {
                const std::uint8_t* p = row + 3 * x;
                engine::ColorHcl c{p[2], p[1], p[0], 0, 0, 0};
                engine::RgbToHcm(&c);
                ++light[c.lightness];
                ++chroma[c.chroma];
            }
        }
    }
    lightShift_ = ShiftTable(&lightTable_, map_.lightnessShift, lightOffset_, light, map_.lightnessTarget);
    chromaShift_ = ShiftTable(&chromaTable_, map_.chromaShift, chromaOffset_, chroma, map_.chromaTarget);
    return 1;
}

// Colours too dark, too light or too grey for a reliable hue are placed by lightness instead.
// Lightness 100 goes to 218 and 200 to 16; the index runs up to 251 at 167 and goes on from 0 at
// 168.
int ColorMapper::HueIndex(int hue, int chroma, int lightness) const {
    if (lightness < map_.darkLimit || lightness > map_.lightLimit || chroma < map_.lowChromaLimit)
        return lightness < 168 ? lightness / 2 + 168 : lightness / 2 - 84;
    return std::clamp(hue, 0, engine::MapColorTable::kHues - 1);
}

int ColorMapper::Apply() {
    if (!valid_) return 0;
    auto table = std::make_unique<engine::MapColorTable>();
    table->Build(map_);
    const bool light = lightShift_ > 0, chroma = chromaShift_ > 0;
    const bool blend = blendTable_ && blendPlane_ && blendPlane_->bitsPerPixel == 8 &&
                       blendPlane_->width == width_ && blendPlane_->height == height_;
    const std::uint8_t* weights = blendTable_;
    // Conversion and lookup run when a colour is not among the recent ones. This holds because the
    // result depends on the colour alone; the weight differs by pixel and is applied outside.
    engine::RecentColours<engine::MapColor> recent;
    MapRows(*source_, *target_, blend ? blendPlane_ : nullptr,
            [&](int b, int g, int r, int w, std::uint8_t* out) {
                const engine::MapColor m = recent.Find(engine::ColourKey(b, g, r), [&] {
                    engine::ColorHcl c{r, g, b, 0, 0, 0};
                    engine::RgbToHcm(&c);
                    // The hue index is chosen from the original chroma and lightness, before the
                    // tables move them, so the map's limits apply to the source colours.
                    const int n = HueIndex(c.hue, c.chroma, c.lightness);
                    const int l = light ? lightTable_[static_cast<std::size_t>(c.lightness)] : c.lightness;
                    const int k = chroma ? chromaTable_[static_cast<std::size_t>(c.chroma)] : c.chroma;
                    return table->Lookup(n, l, k);
                });
                if (!blend) {
                    out[0] = m.blue;
                    out[1] = m.green;
                    out[2] = m.red;
                    return;
                }
                const int f = weights[w];
                // The mix stays between the old and the new value. From 100 to 200, a weight of
                // 128 gives 150 and 255 gives 199, as the divisor is 256.
                out[0] = static_cast<std::uint8_t>(b + (m.blue - b) * f / 256);
                out[1] = static_cast<std::uint8_t>(g + (m.green - g) * f / 256);
                out[2] = static_cast<std::uint8_t>(r + (m.red - r) * f / 256);
            });
    return 1;
}

}  // namespace canvora::engine1
