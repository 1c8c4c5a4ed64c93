/*
 * Paints each region by shifting its mean colour according to the tile height under every pixel,
 * then shifts a band along region borders. PaintRegion works out a colour when a height first
 * occurs in a region and finds it again through stamp_ and moved_, so the colour work follows
 * distinct heights, not pixels. Shade runs after the fill, on the canvas picked by the same
 * fillMode_ test, and finds its band in one pass over the region map.
 */
#include "engine2/mask/textured_mask.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/planes/image_plane.h"

namespace canvora::engine2 {

using engine::ImagePlane;
using engine::PlaneOf;

namespace {

// The cast comes before the sum so that it wraps modulo 2^32 (image -1 with offset 15 gives 14);
// an overflow in int would be undefined.
std::uint32_t SeedAfter(int imageId, std::uint32_t offset) { return static_cast<std::uint32_t>(imageId) + offset; }

}  // namespace

int BorderReach(int baseStrokeSize, double reachFactor) {
    const double reach = std::trunc(baseStrokeSize * reachFactor);
    if (!(reach >= 1)) return 1;  // also a factor that is not a number
    // Capped while still a double: a huge factor would give a value that does not fit the cast to
    // int.
    return static_cast<int>(std::min(reach, 20.0));
}

TileMove BorderMove(const MaterialData& material, int depth) {
    const std::int64_t span = std::clamp(material.highLevel, 0, 255) - std::clamp(material.lowLevel, 0, 255);
    const std::int64_t a = span * std::clamp(depth, 0, 255);
    const std::int64_t bevel = std::clamp(material.bevelPercent, 0, 100);
    // Each division truncates in turn, so the order matters. Levels 72 and 200 with depth 128 give
    // a = 16384; a bevel of 50 then yields lightness -64 and chroma 32. A high level below the low
    // one reverses both signs.
    return {static_cast<int>(a / -256 * bevel / 50), static_cast<int>(bevel * (a / 512) / 50)};
}

TexturedMask::TexturedMask(PaintContext* context)
    : KaMask(context), texture_(*context, SeedAfter(context->ImageID, 15), SeedAfter(context->ImageID, 16)) {}

TexturedMask::~TexturedMask() = default;

// Takes effect from the next region, as no moved colour is reused across regions.
void TexturedMask::SetParams(int strength, const MaterialShift& shift) {
    strength_ = strength;
    shift_ = shift;
}

void TexturedMask::PaintRegion() {
    if (!texture_.HasTile()) {
        KaMask::PaintRegion();
        return;
    }
    const MaskColor mean = RegionMean();
    // The sum of a recoloured mean may lie outside 0..765; the turn is taken modulo 32 all the same.
    const int sum = mean.red + mean.green + mean.blue;
    // The second remainder brings negative sums into 0..31: -7 becomes 25.
    const TileTurn turn = TurnOf32(((sum % 32) + 32) % 32);
    // A new stamp makes all 511 stored colours stale without clearing them. Stamp 0 is kept for
    // slots never filled.
    if (++regionStamp_ == 0) {  // after 2^32 regions the stamps start over
        stamp_.fill(0);
        regionStamp_ = 1;
    }
    const std::array<std::uint8_t, 3> flat{static_cast<std::uint8_t>(std::clamp(mean.blue, 0, 255)),
                                           static_cast<std::uint8_t>(std::clamp(mean.green, 0, 255)),
                                           static_cast<std::uint8_t>(std::clamp(mean.red, 0, 255))};
    auto colorAt = [&](int h) -> const std::array<std::uint8_t, 3>& {
        const int slot = std::clamp(h, -255, 255) + 255;
        if (stamp_[slot] != regionStamp_) {
            stamp_[slot] = regionStamp_;
            const TileMove move = MoveOf(h, strength_, shift_);
            // A zero move skips the trip through HCL, whose rounding could alter the mean.
            if (move.light == 0 && move.chroma == 0) {
                moved_[slot] = flat;
            } else {
                int r = mean.red, g = mean.green, b = mean.blue;
                MoveHcl(r, g, b, move);
                moved_[slot] = {static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(g),
                                static_cast<std::uint8_t>(r)};
            }
        }
        return moved_[slot];
    };
    const ImagePlane to = PlaneOf(fillMode_ != 0 ? source_ : destination_);
    for (const engine::FloodSpan& span : RegionSpans()) {
        const int count = span.x1 - span.x0 + 1;
        if (count <= 0) continue;
        if (heights_.size() < static_cast<std::size_t>(count)) heights_.resize(static_cast<std::size_t>(count));
        texture_.Heights(span.y, span.x0, count, turn, heights_.data());
        std::uint8_t* out = to.Row(span.y) + 3 * std::int64_t{span.x0};
        for (int i = 0; i < count; ++i, out += 3) {
            const auto& c = colorAt(heights_[static_cast<std::size_t>(i)]);
            out[0] = c[0];
            out[1] = c[1];
            out[2] = c[2];
        }
    }
}

int TexturedMask::Shade(int reach, TileMove move) {
    Image* canvas = fillMode_ != 0 ? source_ : destination_;
    if (!canvas) return 0;
    reach = std::clamp(reach, 1, 20);
    const ImagePlane index = PlaneOf(regionMap_);
    const ImagePlane pixels = PlaneOf(canvas);
    // For each cell, the walk toward the lower right as far as the first
    // cell of another index: its distance (past reach: too far) and that
    // index. A cell whose next diagonal cell has its own index continues
    // that cell's walk, so one row follows from the row below it.
    constexpr int kTooFar = std::numeric_limits<int>::max() / 2;
    std::vector<int> distance(static_cast<std::size_t>(width_), kTooFar), nextDistance(distance);
    std::vector<std::uint8_t> other(static_cast<std::size_t>(width_), 0), nextOther(other);
    for (int y = 0; y < height_; ++y) {
        if (context_->Cancelled()) return 0;
        const std::uint8_t* here = index.Row(y);
        // Row 0 is the bottom of the picture, so row y - 1 lies below and its walks are already
        // known.
        const std::uint8_t* below = y > 0 ? index.Row(y - 1) : nullptr;
        std::uint8_t* row = pixels.Row(y);
        for (int x = 0; x < width_; ++x) {
            int d = kTooFar;
            std::uint8_t o = 0;
            if (below && x + 1 < width_) {
                if (below[x + 1] != here[x]) {
                    d = 1;
                    o = below[x + 1];
                } else if (distance[static_cast<std::size_t>(x + 1)] < kTooFar) {
                    d = std::min(distance[static_cast<std::size_t>(x + 1)] + 1, kTooFar);
                    o = other[static_cast<std::size_t>(x + 1)];
                }
            }
            // Along a diagonal A A A A B with reach 3, the cells nearest B get 3, 2, 1 and the
            // first A is cut to too far, which also ends the walk for cells above it.
            nextDistance[static_cast<std::size_t>(x)] = d > reach ? kTooFar : d;
            nextOther[static_cast<std::size_t>(x)] = o;
            // The strict comparison lets only the sharper side of a border move; regions of equal
            // focus get no band.
            if (d <= reach && MeanFocus(o) < MeanFocus(here[x])) {
                std::uint8_t* p = row + 3 * std::int64_t{x};
                int r = p[2], g = p[1], b = p[0];
                MoveHcl(r, g, b, move);
                p[0] = static_cast<std::uint8_t>(b);
                p[1] = static_cast<std::uint8_t>(g);
                p[2] = static_cast<std::uint8_t>(r);
            }
        }
        distance.swap(nextDistance);
        other.swap(nextOther);
    }
    return 1;
}

}  // namespace canvora::engine2
