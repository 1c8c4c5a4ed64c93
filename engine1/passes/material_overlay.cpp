#include "engine1/passes/material_overlay.h"

#include <algorithm>
#include <vector>

#include "engine/planes/image_plane.h"
#include "engine1/noise/ground_noise.h"
#include "imaging/color/color_hcl.h"
#include "imaging/image.h"

namespace canvora::engine1 {

using engine::ImagePlane;
using engine::PlaneOf;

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
    for (int y = 0; y < height_; ++y) {
        noise_.SampleRow(y, noise.data(), width_);
        std::uint8_t* row = canvas.Row(y);
        const std::uint8_t* level = focus.Row(y);
        const std::uint8_t* labelRow = mask ? mask.Row(y) : nullptr;
        const int rowInTile = y % size;
        for (int x = 0, columnInTile = 0; x < width_; ++x, columnInTile = columnInTile + 1 == size ? 0 : columnInTile + 1) {
            const int g = weight[level[x]];
            if (g == 0 || (labelRow && labelRow[x] != label)) continue;
            const std::int64_t displacement = (tileSize * noise[x]) >> noiseShift_;
            const int tx = engine::WrapInTile(columnInTile, displacement, size);
            const int ty = engine::WrapInTile(rowInTile, displacement, size);
            visit(row + 3 * std::int64_t{x}, g, int{tile_[ty * tileSize + tx]});
        }
    }
    return 1;
}

int MaterialOverlay::Apply(const std::uint8_t weight[256], const engine::MaterialShift& shift, Image* labels,
                           int label) {
    return ForTexels(weight, labels, label, [&](std::uint8_t* p, int g, int height) {
        const engine::TileMove move = engine::MoveOf(std::int64_t{height} - midLevel_, g, shift);
        if (move.light == 0 && move.chroma == 0) return;
        imaging::ColorHcl c{p[2], p[1], p[0], 0, 0, 0};
        imaging::RgbToHcl(&c);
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
