// Line contrast of an 8-bit map, the second stage of the analysis's edge map:
// each value is compared along and across two pairs of directions through it
// (rows and columns; the two diagonals), over lines of a half-length that
// varies from pixel to pixel, and becomes
//   max over the pairs of clamp(|mean across - mean along| + own - bias, 0, 255).
// The map is rewritten in place in storage order (rows upward, each row left
// to right), so a line's means take the new values of the pixels already
// rewritten and the old values of the rest. Positions outside the map are
// left out of a mean; means truncate.
#pragma once

#include <cstdint>

#include "engine/planes/image_plane.h"

namespace canvora::engine2 {

// half and bias hold one value per pixel, row after row (width x height);
// a half of at least 1 gives lines of 2 x half + 1 positions.
void LineContrast(const engine::ImagePlane& map, const std::uint8_t* half, const std::uint8_t* bias);

}  // namespace canvora::engine2
