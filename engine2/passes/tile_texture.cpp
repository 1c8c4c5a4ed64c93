/*
 * Turns a material's height tile into signed heights along a canvas row, rotated by an angle and
 * warped by two noise fields. The constructor borrows the tile from the material record and builds
 * both fields; Height asks Heights for a span of one pixel, and Heights does the sampling through
 * row buffers kept in the object.
 */
#include "engine2/passes/tile_texture.h"

#include <algorithm>
#include <vector>

#include "engine/random/noise_field.h"
#include "records/material_data.h"

namespace canvora::engine2 {

TileTexture::TileTexture(const PaintContext& context, std::uint32_t seed1, std::uint32_t seed2)
    : diagonal_(context.diagonal) {
    const MaterialData* material = context.materialData;
    // Returning here leaves tileSize_ at 0 and both noise pointers null, so Heights must ask
    // HasTile before sampling.
    if (!material || material->tileSize <= 0 || !material->tilePixels) return;
    // Only the pointer is kept: the record's pixels must outlive this object.
    tile_ = material->tilePixels;
    tileSize_ = material->tileSize;
    midLevel_ = std::clamp(material->midLevel, 0, 255);
    noiseShift_ = std::clamp(material->noiseShift, 0, 31);
    auto field = [&](std::uint32_t seed) {
        auto noise = std::make_unique<engine::NoiseField>(seed);
        noise->SetFalloff(material->noiseFalloff * 0.01, 255);
        noise->Generate(context.canvasWidth, context.canvasHeight, 0, seed);
        return noise;
    };
    noise1_ = field(seed1);
    noise2_ = field(seed2);
}

TileTexture::~TileTexture() = default;

int TileTexture::Height(int x, int y, TileTurn turn) const {
    int h = 0;
    Heights(y, x, 1, turn, &h);
    return h;
}

void TileTexture::Heights(int y, int x0, int count, TileTurn turn, int* out) const {
    if (count <= 0) return;
    if (!HasTile()) {
        std::fill(out, out + count, 0);
        return;
    }
    // The noise of the row's pixels, one sample each.
    if (noise1Row_.size() < static_cast<std::size_t>(count)) {
        // Both buffers grow together, so testing the first is enough. They grow before the
        // pointers below are taken, since a resize can move the storage.
        noise1Row_.resize(static_cast<std::size_t>(count));
        noise2Row_.resize(static_cast<std::size_t>(count));
    }
    const int* n1 = noise1Row_.data();
    const int* n2 = noise2Row_.data();
    noise1_->SampleSpan(y, x0, count, noise1Row_.data());
    noise2_->SampleSpan(y, x0, count, noise2Row_.data());
    const std::int64_t t = tileSize_, s = turn.sine, c = turn.cosine, d = diagonal_;
    for (int i = 0; i < count; ++i) {
        const std::int64_t x = std::int64_t{x0} + i;
        // With tile size 128, noise 50 and shift 6 the column is warped by 6400 >> 6 = 100 pixels.
        const int column = engine::TurnedTileIndex(d, c * x - s * y, (t * n1[i]) >> noiseShift_, tileSize_);
        const int row = engine::TurnedTileIndex(d, c * y + s * x, (t * n2[i]) >> noiseShift_, tileSize_);
        out[i] = tile_[row * t + column] - midLevel_;
    }
}

}  // namespace canvora::engine2
