// The triangle mosaic's store and split, shared by both generations of
// Beskow: level by level, every triangle a painter's test finds too varied
// (or too much in focus) is replaced by three smaller ones.
//
// The records live in a typed store whose capacity is what a 24-bit canvas
// of the same size would hold in 28-byte records, less one: a full store
// stops the subdivision, so the capacity is part of the painting's look.
// A split needs room for all three children; the one that would not fit is
// not made, its triangle keeps its level and the subdivision ends there, so
// no part of the canvas is left without a triangle.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/raster/triangle_scan.h"

namespace canvora::engine {

// One triangle: its level (0 once replaced by its children, the first
// triangles are level 1) and corners P0, P1, P2 in canvas pixels (y counts
// stored rows).
struct MosaicTriangle {
    int level = 0;
    TriangleCorner p[3];
};

// A first triangle (level 1) with its right angle at p0, the longer leg
// from P0 to P2 (ties keep the order given).
MosaicTriangle RightTriangle(TriangleCorner p0, TriangleCorner p1, TriangleCorner p2);

// Records a store of rowBytes x height bytes holds, less one (0 at least).
std::int64_t MosaicCapacity(int rowBytes, int height);

class TriangleSubdivision {
public:
    using SplitTest = std::function<bool(const MosaicTriangle&)>;

    explicit TriangleSubdivision(std::int64_t capacity) : capacity_(capacity) {}

    // Empties the store and lays the first triangles. False when the store
    // cannot hold them all.
    bool Start(std::initializer_list<MosaicTriangle> first);
    // Splits every triangle of level at which split says so, in store order
    // (the children, level + 1, go to the end): P0, the point D a third of
    // the way from P0 to P2 and the middle M of P1-P2 make (P0, D, P1),
    // (M, D, P1) and (M, D, P2). False when the store ran full.
    bool Subdivide(int level, const SplitTest& split);

    std::span<const MosaicTriangle> Triangles() const { return records_; }
    std::int64_t Capacity() const { return capacity_; }

private:
    bool Add(const MosaicTriangle& t);

    std::vector<MosaicTriangle> records_;
    std::int64_t capacity_;
};

}  // namespace canvora::engine
