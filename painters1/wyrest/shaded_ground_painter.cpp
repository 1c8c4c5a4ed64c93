/*
 * Paints regions in their mean colour modulated by a turned material tile, and shades borders
 * between them. The base class finds the regions and calls PaintRegion for each, which fills the
 * work image; DarkenEdges then alters those painted pixels, and CopyWork alone writes to the
 * canvas. SetShading has to precede the painting because its values go into the colours as they
 * are made, and DarkenEdges has to follow it or its shadows would be painted over.
 */
#include "painters1/wyrest/shaded_ground_painter.h"

#include <algorithm>

#include "engine/raster/tile_turn.h"
#include "imaging/color/color_hcl.h"

namespace canvora::painters1 {

namespace {

constexpr int kDirections = 32;

// Lightness and chroma of c (a pixel's colour in HCL) moved, each held to
// 0..255, written back into the pixel p (blue, green, red).
void MoveInto(const imaging::ColorHcl& c, engine::TileMove move, std::uint8_t* p) {
    int red = 0, green = 0, blue = 0;
    engine::MoveHcl(c, move, red, green, blue);
    p[0] = static_cast<std::uint8_t>(blue);
    p[1] = static_cast<std::uint8_t>(green);
    p[2] = static_cast<std::uint8_t>(red);
}

}  // namespace

// Red 100, green 150 and blue 90 sum to 340, which gives direction 20. The second remainder
// matters for negative sums, since % keeps the sign: -5 becomes 27.
int GrainDirection(int red, int green, int blue) {
    const int sum = red + green + blue;
    return ((sum % kDirections) + kDirections) % kDirections;
}

ShadedGroundPainter::ShadedGroundPainter(engine1::PaintContext1& context)
    : GroundPainter(context), diagonal_(context.diagonal) {
    // One noise value per column is enough for any span, as a span lies within a single row.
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
    // The pixel test also guards the three divisions below against zero.
    if (tile <= 0 || sums.pixels <= 0) {
        RegionPainter::PaintRegion();
        return;
    }
    const int red = static_cast<int>(sums.red / sums.pixels);
    const int green = static_cast<int>(sums.green / sums.pixels);
    const int blue = static_cast<int>(sums.blue / sums.pixels);
    const engine::TileTurn turn = engine::TurnOf32(GrainDirection(red, green, blue));
    const std::int64_t s = turn.sine;
    const std::int64_t c = turn.cosine;
    imaging::ColorHcl mean{red, green, blue, 0, 0, 0};
    imaging::RgbToHcl(&mean);

    // The colour depends on the texel alone: each of the 256 made once per
    // region, when first met.
    std::array<std::array<std::uint8_t, 3>, 256> colourOf{};
    // A flag is needed beside the colours, because black is a valid result and can't stand for an
    // empty entry.
    std::array<bool, 256> made{};
    const std::uint8_t* pixels = TilePixels();
    const std::int64_t tileSize = tile;
    const int shift = NoiseShift();
    const int middle = MidLevel();
    const engine::NoiseField& noise = Noise1();  // both fields are one (GroundPainter)
    for (const engine::FloodSpan& span : RegionSpans()) {
        const int count = span.x1 - span.x0 + 1;
        // Noise is sampled by canvas position, not by position in the region, so the displacement
        // does not restart at a region's or span's edge.
        noise.SampleSpan(span.y, span.x0, count, noiseSpan_.data());
        // Rotated coordinates in thousandths, advanced per pixel.
        std::int64_t u = c * span.x0 - s * span.y;
        // One pixel to the right adds the cosine to u and the sine to v, so the loop steps both by
        // addition and needs no multiplication for the rotation.
        std::int64_t v = s * span.x0 + c * span.y;
        std::uint8_t* p = work_.Row(span.y) + 3 * std::int64_t{span.x0};
        for (int i = 0; i < count; ++i, u += c, v += s, p += 3) {
            // The displacement grows with the tile size, and both axes get the same one. The
            // 64-bit product leaves room before the shift.
            const std::int64_t displacement = (tileSize * noiseSpan_[static_cast<std::size_t>(i)]) >> shift;
            const int column = engine::TurnedTileIndex(diagonal_, u, displacement, tile);
            const int row = engine::TurnedTileIndex(diagonal_, v, displacement, tile);
            const std::size_t texel = pixels[row * tileSize + column];
            if (!made[texel]) {
                // At weight 256 and a bright lightness gain of 2, a texel 12 above the middle has
                // m = 3072 and lightens by 2 * 3072 / 256 = 24.
                const engine::TileMove move = engine::MoveOf(std::int64_t(texel) - middle, weight_, shading_);
                std::uint8_t* out = colourOf[texel].data();
                // An unmoved texel takes the mean as it is, sparing it the rounding of a trip
                // through HCL and back.
                if (move.light == 0 && move.chroma == 0) {
                    out[0] = static_cast<std::uint8_t>(blue);
                    out[1] = static_cast<std::uint8_t>(green);
                    out[2] = static_cast<std::uint8_t>(red);
                } else {
                    MoveInto(mean, move, out);
                }
                made[texel] = true;
            }
            std::copy_n(colourOf[texel].data(), 3, p);
        }
    }
}

// Needs the label statistics and the painted work image. Labels decide which pixels change, so
// editing the image in place can't affect the pixels that follow.
void ShadedGroundPainter::DarkenEdges(int length, int lightness, int chroma) {
    if (!Valid() || length <= 0 || (lightness == 0 && chroma == 0)) return;
    // Each pixel's run in its label towards (+1, -1): the search starts where it ends.
    std::vector<std::uint8_t> runs(static_cast<std::size_t>(width_)), before(runs.size());
    for (int y = 0; y < height_; ++y) {
        // The direction points to the row above, so each row's runs build on those of the row
        // before and the rows must go from 0 upward.
        RunsTowardsBefore(y, before.data(), runs.data());
        // After the swap, before holds the runs of row y itself, which the search below reads, and
        // runs is the spare buffer for the next row.
        std::swap(runs, before);
        const std::uint8_t* labels = labels_.Row(y);
        std::uint8_t* p = work_.Row(y);
        for (int x = 0; x < width_; ++x, p += 3) {
            int difference = 0;
            if (StepOutOfRun(x, y, 1, -1, before[static_cast<std::size_t>(x)], length, labels[x], difference) == 0)
                continue;
            imaging::ColorHcl c{p[2], p[1], p[0], 0, 0, 0};
            imaging::RgbToHcl(&c);
            MoveInto(c, {lightness, chroma}, p);
        }
    }
}

void ShadedGroundPainter::CopyWork() {
    if (Valid()) engine::CopyRows(canvas_, work_, width_, height_);
}

}  // namespace canvora::painters1
