/*
 * Builds and refines the mosaic in one growing list. Start empties it and lays the first triangles
 * through Add, which enforces the capacity; Subdivide then walks the list, retiring parents in
 * place and appending their children. Calling Subdivide with rising levels from 1 gives each call
 * the children of the one before.
 */
#include "engine/raster/triangle_subdivision.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace canvora::engine {

namespace {
constexpr int kRecordBytes = 28;  // level and three corners of two 32-bit floats
}  // namespace

MosaicTriangle RightTriangle(TriangleCorner p0, TriangleCorner p1, TriangleCorner p2) {
    auto manhattan = [&](TriangleCorner q) { return std::abs(q.x - p0.x) + std::abs(q.y - p0.y); };
    if (manhattan(p2) < manhattan(p1)) std::swap(p1, p2);
    return {1, {p0, p1, p2}};
}

std::int64_t MosaicCapacity(int rowBytes, int height) {
    const std::int64_t bytes = std::int64_t{std::max(rowBytes, 0)} * std::max(height, 0);
    // The product is 64-bit so a large canvas cannot overflow it; 100 x 28 bytes hold 100 records
    // and give 99.
    return std::max<std::int64_t>(0, bytes / kRecordBytes - 1);
}

bool TriangleSubdivision::Add(const MosaicTriangle& t) {
    if (std::int64_t(records_.size()) >= capacity_) return false;
    records_.push_back(t);
    return true;
}

bool TriangleSubdivision::Start(std::initializer_list<MosaicTriangle> first) {
    records_.clear();
    for (const MosaicTriangle& t : first)
        if (!Add(t)) return false;
    return true;
}

bool TriangleSubdivision::Subdivide(int level, const SplitTest& split) {
    // Children are appended, so the walk meets them: the first ends it.
    for (std::size_t i = 0; i < records_.size(); ++i) {
        // A copy, because the push_backs below may reallocate the store and leave a reference
        // dangling.
        const MosaicTriangle t = records_[i];
        if (t.level > level) return true;
        if (t.level != level || !split(t)) continue;
        if (std::int64_t(records_.size()) + 3 > capacity_) return false;
        const TriangleCorner p0 = t.p[0], p1 = t.p[1], p2 = t.p[2];
        const TriangleCorner third{p0.x + (p2.x - p0.x) / 3, p0.y + (p2.y - p0.y) / 3};
        const TriangleCorner middle{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
        // Level 0 matches no pass from level 1 up, so a replaced triangle is not split again.
        records_[i].level = 0;
        records_.push_back({level + 1, {p0, third, p1}});
        records_.push_back({level + 1, {middle, third, p1}});
        records_.push_back({level + 1, {middle, third, p2}});
    }
    return true;
}

}  // namespace canvora::engine
