#include "engine1/passes/material_overlay.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/planes/image_plane.h"
#include "engine/color/recent_colours.h"
#include "engine1/noise/ground_noise.h"
#include "imaging/color/color_hcl.h"
#include "imaging/image.h"

namespace canvora::engine1 {

using engine::ImagePlane;
using engine::PlaneOf;

namespace {

// RgbToHcl of the colours met lately: a painting is laid in a few colours,
// and the hue's division by the chroma is the dearest step of the round trip.
struct Hcl {
    int hue, chroma, lightness;
};

// MoveOf of every tile height for each weight met, filled on the weight's
// first use: one shift and one middle level serve a whole pass, and the
// weights follow the few levels of the focus plane.
class MoveTable {
public:
    MoveTable(int midLevel, const engine::MaterialShift& shift) : midLevel_(midLevel), shift_(shift) {}
    [[gnu::always_inline]] engine::TileMove At(int weight, int height) {
        Move* row = moves_.get() + (weight << 8);
        if (!filled_[weight]) {
            for (int h = 0; h < 256; ++h) {
                const engine::TileMove m = engine::MoveOf(std::int64_t{h} - midLevel_, weight, shift_);
                row[h] = {static_cast<std::int16_t>(m.light), static_cast<std::int16_t>(m.chroma)};
            }
            filled_[weight] = true;
        }
        return {row[height].light, row[height].chroma};
    }

private:
    // MoveOf's levels lie in -512..512.
    struct Move {
        std::int16_t light, chroma;
    };
    int midLevel_;
    engine::MaterialShift shift_;
    bool filled_[256] = {};
    std::unique_ptr<Move[]> moves_{new Move[256 * 256]};
};

}  // namespace

MaterialOverlay::MaterialOverlay(Image* canvas, Image* work, Image* focusPlane, const MaterialData* material,
                                 std::uint32_t seed)
    : canvas_(canvas), work_(work), focusPlane_(focusPlane) {
    if (canvas && canvas->valid) {
        width_ = canvas->width;
        height_ = canvas->height;
    }
    if (material && material->tileSize > 0 && material->tilePixels) {
        tile_ = material->tilePixels;
        tileSize_ = material->tileSize;
        midLevel_ = std::clamp(material->midLevel, 0, 255);
        // A shift count from base's record: 32 or more would be undefined.
        noiseShift_ = std::clamp(material->noiseShift, 0, 31);
        paper_[0] = std::clamp(material->blue, 0, 255);
        paper_[1] = std::clamp(material->green, 0, 255);
        paper_[2] = std::clamp(material->red, 0, 255);
    }
    noise_ = GroundNoise(material, std::max(width_, 1), std::max(height_, 1), seed);
}

template <typename Visit>
int MaterialOverlay::ForTexels(const std::uint8_t weight[256], Image* labels, int label, Visit visit) {
    if (tileSize_ <= 0 || !weight) return 0;
    const ImagePlane canvas = PlaneOf(canvas_), focus = PlaneOf(focusPlane_);
    if (!canvas || !focus || canvas.bytesPerPixel != 3 || focus.bytesPerPixel != 1 || focus.width != width_ ||
        focus.height != height_)
        return 0;
    const ImagePlane mask = PlaneOf(labels);
    if (labels && (!mask || mask.bytesPerPixel != 1 || mask.width != width_ || mask.height != height_)) return 0;
    const int size = tileSize_;
    const std::int64_t tileSize = size;
    std::vector<int> noise(static_cast<std::size_t>(width_));
    // The displacement, already wrapped into the tile, of each noise value
    // the field gives (0..255): one lookup instead of two divisions a pixel.
    const auto wrappedDisplacement = [&](int n) {
        return static_cast<int>(engine::WrapInTile(0, (tileSize * n) >> noiseShift_, size));
    };
    constexpr unsigned kWrapped = 256;
    int wrap[kWrapped];
    for (unsigned n = 0; n < kWrapped; ++n) wrap[n] = wrappedDisplacement(static_cast<int>(n));
    for (int y = 0; y < height_; ++y) {
        std::uint8_t* row = canvas.Row(y);
        const std::uint8_t* level = focus.Row(y);
        const std::uint8_t* labelRow = mask ? mask.Row(y) : nullptr;
        // The noise is only wanted where some pixel of the row is weighted.
        int first = 0;
        while (first < width_ && weight[level[first]] == 0) ++first;
        if (first == width_) continue;
        noise_.SampleRow(y, noise.data(), width_);
        const int rowInTile = y % size;
        for (int x = first, columnInTile = first % size; x < width_; ++x, columnInTile = columnInTile + 1 == size ? 0 : columnInTile + 1) {
            const int g = weight[level[x]];
            if (g == 0 || (labelRow && labelRow[x] != label)) continue;
            const int n = noise[x];
            const int wrapped = static_cast<unsigned>(n) < kWrapped ? wrap[n] : wrappedDisplacement(n);
            const int tx = columnInTile + wrapped >= size ? columnInTile + wrapped - size : columnInTile + wrapped;
            const int ty = rowInTile + wrapped >= size ? rowInTile + wrapped - size : rowInTile + wrapped;
            visit(row + 3 * std::int64_t{x}, g, int{tile_[ty * tileSize + tx]});
        }
    }
    return 1;
}

int MaterialOverlay::Apply(const std::uint8_t weight[256], const engine::MaterialShift& shift, Image* labels,
                           int label) {
    if (tileSize_ <= 0) return 0;
    engine::RecentColours<Hcl> recent(12);
    MoveTable moves(midLevel_, shift);
    return ForTexels(weight, labels, label, [&](std::uint8_t* p, int g, int height) {
        const engine::TileMove move = moves.At(g, height);
        if (move.light == 0 && move.chroma == 0) return;
        const Hcl& known = recent.Find(engine::ColourKey(p[0], p[1], p[2]), [&] {
            imaging::ColorHcl c{p[2], p[1], p[0], 0, 0, 0};
            imaging::RgbToHcl(&c);
            return Hcl{c.hue, c.chroma, c.lightness};
        });
        imaging::ColorHcl c{p[2], p[1], p[0], known.hue, known.chroma, known.lightness};
        c.lightness = std::clamp(c.lightness + move.light, 0, 255);
        c.chroma = std::clamp(c.chroma + move.chroma, 0, 255);
        imaging::HclToRgb(&c);
        p[0] = static_cast<std::uint8_t>(std::clamp(c.blue, 0, 255));
        p[1] = static_cast<std::uint8_t>(std::clamp(c.green, 0, 255));
        p[2] = static_cast<std::uint8_t>(std::clamp(c.red, 0, 255));
    });
}

void MaterialOverlay::Tint(const std::uint8_t weight[256]) {
    ForTexels(weight, nullptr, 0, [&](std::uint8_t* p, int g, int height) {
        const int t = height + 1;
        for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(p[k] + (paper_[k] * t / 256 - p[k]) * (g + 1) / 256);
    });
}

}  // namespace canvora::engine1
