// Ulvane's border lines: soft dark lines on the darker side of every border
// between the low-colour regions, as pigment collects at the edge of a
// wash. A pixel is marked by how much lighter its lightest other-labelled
// neighbour region is, less what its focus lets pass; the marks are widened
// with a round pen of width 1 .. 6 and darken and deepen the canvas.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/planes/image_plane.h"
#include "engine1/quantizer/low_color.h"

namespace canvora::painters1 {

// The pen's coverage of each cell of its n x n square (n = 1 + 2 ceil((width
// - 1) / 2)), in 1/16 x 1/16 sub-samples of a disc of that width, at most 256.
std::vector<int> PenCells(double width, int* n);

// Draws the lines into canvas from labels (palette indices; the palette's
// 256 entries) and focus: strong[step] is a mark's strength by the
// lightness step across the border, fail[focus] the step that does not count.
void DrawBorderLines(const engine::ImagePlane& canvas, const engine::ImagePlane& labels,
                     const engine::ImagePlane& focus, const engine1::LowColor* palette, const std::uint8_t* strong,
                     const std::uint8_t* fail, double penWidth);

}  // namespace canvora::painters1
