// Painting a material as a preview swatch: the height tile shifted by two
// noise fields so its repeat does not show, lit by the ground colour, with
// optional bevel bands along the edges.
#pragma once

#include "records/material_data.h"

class Image;

namespace canvora::base {

// Light level of a swatch without texture.
inline constexpr int kPlainGroundLevel = 230;
// How much the bevel bands lighten and darken.
inline constexpr int kBevelStep = 80;

// A valid 24-bit picture: the only kind PaintMaterialSwatch writes.
bool IsPaintableTarget(const Image* target);

// Bevel band width for a w x h swatch: max(w, h) x bevelPercent / 100 / border, 0 without border.
int BevelBandWidth(int width, int height, int bevelPercent, int border);

// Paints material into target (refused with 0 unless IsPaintableTarget). The
// noise fields are seeded seed + 13 and seed + 14, so the same seed places the
// texture the same way; shift adds to the material's noise shift (the sum is
// kept to 0..31). Returns 1 when painted.
int PaintMaterialSwatch(const MaterialData& material, Image& target, int seed, int shift, int border);

}  // namespace canvora::base
