// The triangle mosaic's subdivision: the canvas cut into a few right
// triangles, then, level by level, every triangle the picture beneath finds
// too varied (or too much in focus) replaced by three smaller ones.
//
// The records live in a typed store whose capacity is what a 24-bit canvas
// of the same size would hold in 28-byte records, less one: a full store
// stops the subdivision, so the capacity is part of the painting's look.
// A split needs room for all three children; the one that would not fit is
// not made, its triangle keeps its level and the subdivision ends there.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/planes/image_plane.h"
#include "engine/raster/triangle_scan.h"
#include "engine2/passes/pass_support.h"

namespace canvora::engine2 {

// One triangle: its level (0 once replaced by its children, the first
// triangles are level 1) and corners P0, P1, P2 in canvas pixels (y counts
// stored rows).
struct MosaicTriangle {
    int level = 0;
    engine::TriangleCorner p[3];
};

// How the canvas is first cut: along one diagonal, into two halves side by
// side or two halves one above the other, each half along its diagonal.
enum class MosaicLayout { Diagonal, SideBySide, Stacked };

// The layout whose triangles come closest to the proportion 1 : 1.732.
MosaicLayout MosaicLayoutOf(int width, int height);

// The number of levels for a canvas: how often half its pixels divide by 3
// before falling below 10, limited to 2 .. 15 (so no canvas subdivides
// further than 15 levels).
int MosaicLevels(int width, int height);

// Records a store of rowBytes x height bytes holds, less one (0 at least).
std::int64_t MosaicCapacity(int rowBytes, int height);

class TriangleSubdivision {
public:
    using SplitTest = std::function<bool(const MosaicTriangle&)>;

    explicit TriangleSubdivision(std::int64_t capacity) : capacity_(capacity) {}

    // Lays the first triangles of width x height (level 1, P0 the right
    // angle, P0-P2 the longer leg). False when the store cannot hold them.
    bool Lay(int width, int height);
    // Splits every triangle of level at which split says so, in store order
    // (the children, level + 1, go to the end). False when the store ran full.
    bool Subdivide(int level, const SplitTest& split);

    std::span<const MosaicTriangle> Triangles() const { return records_; }
    std::int64_t Capacity() const { return capacity_; }

private:
    bool Add(const MosaicTriangle& t);

    std::vector<MosaicTriangle> records_;
    std::int64_t capacity_;
};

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
