// The skill-2 triangle mosaic: the canvas cut into a few right triangles by
// its proportion, and the test that splits one (the store and the split are
// both generations', engine/raster/triangle_subdivision.h).
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/planes/image_plane.h"
#include "engine/raster/triangle_subdivision.h"
#include "engine2/passes/pass_support.h"

namespace canvora::engine2 {

using engine::MosaicCapacity;
using engine::MosaicTriangle;
using engine::TriangleSubdivision;

// How the canvas is first cut: along one diagonal, into two halves side by
// side or two halves one above the other, each half along its diagonal.
enum class MosaicLayout { Diagonal, SideBySide, Stacked };

// The layout whose triangles come closest to the proportion 1 : 1.732.
MosaicLayout MosaicLayoutOf(int width, int height);

// The number of levels for a canvas: how often half its pixels divide by 3
// before falling below 10, limited to 2 .. 15 (so no canvas subdivides
// further than 15 levels).
int MosaicLevels(int width, int height);

// Lays the first triangles of width x height in its layout (level 1, P0 the
// right angle, P0-P2 the longer leg). False when the store cannot hold them.
bool LayMosaic(TriangleSubdivision& mosaic, int width, int height);

// The colour sums of a triangle's pixels, in 64 bits: half a million pixels
// of bright, varied colour overflow 32.
struct ColourSums {
    std::uint64_t count = 0;
    std::uint64_t blue = 0, green = 0, red = 0;
    std::uint64_t squares = 0;  // the squares of all three channels

    void Add(int b, int g, int r) {
        ++count;
        blue += unsigned(b), green += unsigned(g), red += unsigned(r);
        squares += unsigned(b * b + g * g + r * r);
    }
    // trunc(sqrt of the colour variance), the integer means taken per
    // channel; 0 without pixels.
    int Spread() const;
};

// What decides a split: the "Variance" and "Devide" curves by the
// triangle's highest focus, the "Variance" value and the number of levels.
struct SplitRule {
    const LevelTable* variance = nullptr;
    const LevelTable* devide = nullptr;
    int varianceValue = 0;
    int levels = 2;
};

// Whether the picture under t (canvas width x height, read in the analysis
// image and its focus map, both at the analysis size) is split: its focus
// rose 51 times to values whose Devide entry allows t's level, or its colour
// spread exceeds Variance[highest focus] x the Variance value / 255. Only
// pixels inside the analysis planes are read, wherever t's corners lie.
bool SplitsTriangle(const MosaicTriangle& t, int width, int height, const engine::ImagePlane& analysis,
                    const engine::ImagePlane& focus, const SplitRule& rule);

}  // namespace canvora::engine2
