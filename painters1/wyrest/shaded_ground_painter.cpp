#include "painters1/wyrest/shaded_ground_painter.h"

#include <algorithm>

#include "imaging/color/color_hcl.h"

namespace canvora::painters1 {

namespace {

constexpr int kDirections = 32;

// Lightness and chroma of c moved by the given amounts, each held to
// 0..255, written back into the pixel p (blue, green, red).
void MoveLightChroma(imaging::ColorHcl c, int lightness, int chroma, std::uint8_t* p) {
    c.lightness = std::clamp(c.lightness + lightness, 0, 255);
    c.chroma = std::clamp(c.chroma + chroma, 0, 255);
    imaging::HclToRgb(&c);
    p[0] = static_cast<std::uint8_t>(std::clamp(c.blue, 0, 255));
    p[1] = static_cast<std::uint8_t>(std::clamp(c.green, 0, 255));
    p[2] = static_cast<std::uint8_t>(std::clamp(c.red, 0, 255));
}

}  // namespace

int GrainDirection(int red, int green, int blue) {
    const int sum = red + green + blue;
    return ((sum % kDirections) + kDirections) % kDirections;
}

int GrainTileIndex(int diagonal, std::int64_t rotated, std::int64_t displacement, int tile) {
    if (tile <= 0) return 0;
    const std::int64_t v = (std::int64_t{diagonal} + rotated / 1000 + displacement) % tile;
    return static_cast<int>(v < 0 ? v + tile : v);
}

ShadedGroundPainter::ShadedGroundPainter(engine1::PaintContext1& context)
    : GroundPainter(context), diagonal_(context.diagonal) {
    if (Valid()) noiseSpan_.resize(static_cast<std::size_t>(width_));
}

ShadedGroundPainter::~ShadedGroundPainter() = default;

void ShadedGroundPainter::SetShading(int weight, int brightLightness, int brightChroma, int darkLightness,
                                     int darkChroma) {
    weight_ = weight;
    shading_ = {brightLightness, brightChroma, darkLightness, darkChroma};
}

void ShadedGroundPainter::PaintRegion() {
    const int tile = TileSize();
    const RegionSums& sums = Region();
    if (tile <= 0 || sums.pixels <= 0) {
        RegionPainter::PaintRegion();
        return;
    }
    const int red = static_cast<int>(sums.red / sums.pixels);
    const int green = static_cast<int>(sums.green / sums.pixels);
    const int blue = static_cast<int>(sums.blue / sums.pixels);
    const int k = GrainDirection(red, green, blue);
    const std::int64_t s = kGrainSine[static_cast<std::size_t>(k)];
    const std::int64_t c = kGrainCosine[static_cast<std::size_t>(k)];
    imaging::ColorHcl mean{red, green, blue, 0, 0, 0};
    imaging::RgbToHcl(&mean);

    // The colour depends on the texel alone: each of the 256 made once per
    // region, when first met.
    std::array<std::array<std::uint8_t, 3>, 256> colourOf{};
    std::array<bool, 256> made{};
    const std::uint8_t* pixels = TilePixels();
    const std::int64_t tileSize = tile;
    const int shift = NoiseShift();
    const int middle = MidLevel();
    const engine::NoiseField& noise = Noise1();  // both fields are one (GroundPainter)
    for (const engine::FloodSpan& span : RegionSpans()) {
        const int count = span.x1 - span.x0 + 1;
        noise.SampleSpan(span.y, span.x0, count, noiseSpan_.data());
        // Rotated coordinates in thousandths, advanced per pixel.
        std::int64_t u = c * span.x0 - s * span.y;
        std::int64_t v = s * span.x0 + c * span.y;
        std::uint8_t* p = work_.Row(span.y) + 3 * std::int64_t{span.x0};
        for (int i = 0; i < count; ++i, u += c, v += s, p += 3) {
            const std::int64_t displacement = (tileSize * noiseSpan_[static_cast<std::size_t>(i)]) >> shift;
            const int column = GrainTileIndex(diagonal_, u, displacement, tile);
            const int row = GrainTileIndex(diagonal_, v, displacement, tile);
            const std::size_t texel = pixels[row * tileSize + column];
            if (!made[texel]) {
                const engine::TileMove move = engine::MoveOf(std::int64_t(texel) - middle, weight_, shading_);
                std::uint8_t* out = colourOf[texel].data();
                if (move.light == 0 && move.chroma == 0) {
                    out[0] = static_cast<std::uint8_t>(blue);
                    out[1] = static_cast<std::uint8_t>(green);
                    out[2] = static_cast<std::uint8_t>(red);
                } else {
                    MoveLightChroma(mean, move.light, move.chroma, out);
                }
                made[texel] = true;
            }
            std::copy_n(colourOf[texel].data(), 3, p);
        }
    }
}

void ShadedGroundPainter::DarkenEdges(int length, int lightness, int chroma) {
    if (!Valid() || length <= 0 || (lightness == 0 && chroma == 0)) return;
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* labels = labels_.Row(y);
        std::uint8_t* p = work_.Row(y);
        for (int x = 0; x < width_; ++x, p += 3) {
            int difference = 0;
            if (LessFocusedStep(x, y, 1, -1, length, labels[x], difference) == 0) continue;
            imaging::ColorHcl c{p[2], p[1], p[0], 0, 0, 0};
            imaging::RgbToHcl(&c);
            MoveLightChroma(c, lightness, chroma, p);
        }
    }
}

void ShadedGroundPainter::CopyWork() {
    if (Valid()) engine::CopyRows(canvas_, work_, width_, height_);
}

}  // namespace canvora::painters1
