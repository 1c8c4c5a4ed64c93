#include "engine/raster/triangle_scan.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace canvora::engine {
namespace {

// Truncation toward zero, held to a range in which every difference and
// product of the scan stays inside 64 bits and every coordinate inside an int.
int Truncated(float v) {
    constexpr float kLimit = 1 << 29;
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(v, -kLimit, kLimit));
}

ScanChain Chain(ScanPoint a, ScanPoint b) { return {2, {a, b, {}}}; }
ScanChain Chain(ScanPoint a, ScanPoint b, ScanPoint c) { return {3, {a, b, c}}; }

}  // namespace

TriangleScan SortTriangle(const TriangleCorner (&corners)[3]) {
    ScanPoint p[3];
    for (int i = 0; i < 3; ++i) p[i] = {Truncated(corners[i].x), Truncated(corners[i].y)};
    std::stable_sort(p, p + 3, [](ScanPoint a, ScanPoint b) { return a.y < b.y; });
    const ScanPoint f = p[0], m = p[1], l = p[2];

    TriangleScan scan;
    scan.firstRow = f.y;
    scan.endRow = l.y;
    if (f.y == m.y) {
        const bool middleLeft = m.x <= f.x;
        scan.left = Chain(middleLeft ? m : f, l);
        scan.right = Chain(middleLeft ? f : m, l);
    } else if (m.y == l.y) {
        const bool lastLeft = l.x <= m.x;
        scan.left = Chain(f, lastLeft ? l : m);
        scan.right = Chain(f, lastLeft ? m : l);
    } else {
        // The side of the edge F-L that M lies on (comparing M's x with L's
        // alone scans nothing when M lies right of the edge but left of L).
        const std::int64_t side = std::int64_t(m.x - f.x) * (l.y - f.y) - std::int64_t(l.x - f.x) * (m.y - f.y);
        if (side < 0) {
            scan.left = Chain(f, m, l);
            scan.right = Chain(f, l);
        } else {
            scan.left = Chain(f, l);
            scan.right = Chain(f, m, l);
        }
    }
    return scan;
}

ChainWalk::ChainWalk(const ScanChain& chain) : chain_(chain) {
    row_ = chain_.count > 0 ? chain_.points[0].y : 0;
    x_ = chain_.count > 0 ? chain_.points[0].x : 0;
    Begin(0);
}

void ChainWalk::Begin(int s) {
    for (segment_ = s; segment_ + 1 < chain_.count; ++segment_) {
        const ScanPoint a = chain_.points[segment_], b = chain_.points[segment_ + 1];
        x_ = a.x;
        dy_ = std::abs(b.y - a.y);
        dx_ = std::abs(b.x - a.x);
        step_ = b.x > a.x ? 1 : b.x < a.x ? -1 : 0;
        error_ = dy_ / 2;
        if (dy_ > 0) return;
        x_ = b.x;  // a level segment: passed over at once
    }
    dx_ = dy_ = step_ = error_ = 0;
}

void ChainWalk::NextRow() {
    if (segment_ + 1 >= chain_.count) return;  // past the last corner
    ++row_;
    error_ -= dx_;
    if (error_ < 0) {
        // As many steps as "while negative, step and add dy" takes, at once.
        const int steps = (-error_ + dy_ - 1) / dy_;
        x_ += steps * step_;
        error_ += steps * dy_;
    }
    if (row_ == chain_.points[segment_ + 1].y) Begin(segment_ + 1);
}

}  // namespace canvora::engine
