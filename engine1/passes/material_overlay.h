// Lays the chosen material (paper, canvas, plaster...) over a skill-1
// painting: each pixel's lightness and chroma rise or fall with the height of
// the material's tile against its middle level, the tile lookup displaced by
// fractal noise (seeded with the caller's seed, ImageID in the steps) so that
// its repeat does not show, and weighted per pixel by a table indexed by the
// focus plane. The object lives for one step; it keeps the material's values
// as they were when it was made.
#pragma once

#include <cstdint>

#include "engine/color/tile_move.h"
#include "engine/random/noise_field.h"
#include "records/material_data.h"

class Image;

namespace canvora::engine1 {

class MaterialOverlay {
public:
    // canvas (24 bits) and focus plane (8 bits) of one size; work is kept
    // for the painters' variants. A missing material record, or one without
    // tile pixels, is a tile size of 0 (no texture); the noise shift is
    // held to 0..31 bits and the middle level to 0..255.
    MaterialOverlay(Image* canvas, Image* work, Image* focusPlane, const MaterialData* material, std::uint32_t seed);

    int TileSize() const { return tileSize_; }

    // For every pixel with weight g = weight[focus] above 0: m = (tile height
    // under the displaced position - middle level) x g; lightness and chroma
    // move by the shift's factors (MoveOf), each held to 0..255, through the
    // HCL model. 1 when laid; 0 when there is no texture or the canvas and
    // focus plane do not match. With labels (an 8-bit plane of the canvas
    // size) only the pixels of that label are touched (a ground's background).
    int Apply(const std::uint8_t weight[256], const engine::MaterialShift& shift, Image* labels = nullptr,
              int label = 0);

    // Lays the paper, shaded by the displaced tile, over the target: with
    // w = weight[focus] above 0 and t = tile height + 1, each channel c moves
    // to c + ((paper x t) / 256 - c) x (w + 1) / 256 (255: the shaded paper).
    // Nothing without a texture.
    void Tint(const std::uint8_t weight[256]);

private:
    // Calls visit(pixel, weight, tile height) for every pixel of
    // weight[focus] above 0 (of label, when labels are given). 0 when the
    // images do not fit.
    template <typename Visit>
    int ForTexels(const std::uint8_t weight[256], Image* labels, int label, Visit visit);

    Image* canvas_;
    Image* work_;
    Image* focusPlane_;
    int width_ = 0, height_ = 0;
    const std::uint8_t* tile_ = nullptr;  // tileSize_ x tileSize_ heights, row 0 first
    int tileSize_ = 0;
    int midLevel_ = 0;
    int noiseShift_ = 0;
    int paper_[3] = {0, 0, 0};  // B, G, R
    // Both displacements come from one seed and one falloff, so one field
    // serves x and y.
    engine::NoiseField noise_;
};

}  // namespace canvora::engine1
