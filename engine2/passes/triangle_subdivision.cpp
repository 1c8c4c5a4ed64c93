#include "engine2/passes/triangle_subdivision.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace canvora::engine2 {
namespace {

using engine::TriangleCorner;

constexpr float kProportion = 1.732f;
constexpr int kRecordBytes = 28;  // level and three corners of two 32-bit floats
constexpr int kFocusRises = 50;   // the next rise splits

// A first triangle (level 1), the longer leg from P0 to P2.
MosaicTriangle Right(TriangleCorner p0, TriangleCorner p1, TriangleCorner p2) {
    auto manhattan = [&](TriangleCorner q) { return std::abs(q.x - p0.x) + std::abs(q.y - p0.y); };
    if (manhattan(p2) < manhattan(p1)) std::swap(p1, p2);
    return {1, {p0, p1, p2}};
}

}  // namespace

MosaicLayout MosaicLayoutOf(int width, int height) {
    const double w = width, h = height;
    if (width > height) {
        const double halfW = std::max(1, width / 2);
        return std::abs(w / h - kProportion) <= std::abs(h / halfW - kProportion) ? MosaicLayout::Diagonal
                                                                                  : MosaicLayout::SideBySide;
    }
    const double halfH = std::max(1, height / 2);
    return std::abs(w / halfH - kProportion) < std::abs(h / w - kProportion) ? MosaicLayout::Stacked
                                                                             : MosaicLayout::Diagonal;
}

int MosaicLevels(int width, int height) {
    // In 64 bits: a canvas of more than 2^31 pixels must not wrap.
    std::int64_t a = std::int64_t{std::max(width, 0)} * std::max(height, 0) / 2;
    int k = 0;
    while (a >= 10 && k < 16) {
        a /= 3;
        ++k;
    }
    return std::clamp(k, 2, 15);
}

std::int64_t MosaicCapacity(int rowBytes, int height) {
    const std::int64_t bytes = std::int64_t{std::max(rowBytes, 0)} * std::max(height, 0);
    return std::max<std::int64_t>(0, bytes / kRecordBytes - 1);
}

bool TriangleSubdivision::Add(const MosaicTriangle& t) {
    if (std::int64_t(records_.size()) >= capacity_) return false;
    records_.push_back(t);
    return true;
}

bool TriangleSubdivision::Lay(int width, int height) {
    records_.clear();
    const float w = float(width), h = float(height), w2 = w / 2, h2 = h / 2;
    switch (MosaicLayoutOf(width, height)) {
        case MosaicLayout::Diagonal:
            return Add(Right({w, h}, {w, 0}, {0, h})) && Add(Right({0, 0}, {0, h}, {w, 0}));
        case MosaicLayout::SideBySide:
            return Add(Right({w2, h}, {w2, 0}, {0, h})) && Add(Right({0, 0}, {0, h}, {w2, 0})) &&
                   Add(Right({w2, h}, {w2, 0}, {w, h})) && Add(Right({w, 0}, {w, h}, {w2, 0}));
        case MosaicLayout::Stacked:
            return Add(Right({w, h}, {w, h2}, {0, h})) && Add(Right({0, h2}, {0, h}, {w, h2})) &&
                   Add(Right({0, h2}, {0, 0}, {w, h2})) && Add(Right({w, 0}, {w, h2}, {0, 0}));
    }
    return false;
}

bool TriangleSubdivision::Subdivide(int level, const SplitTest& split) {
    // Children are appended, so the walk meets them: the first ends it.
    for (std::size_t i = 0; i < records_.size(); ++i) {
        const MosaicTriangle t = records_[i];
        if (t.level > level) return true;
        if (t.level != level || !split(t)) continue;
        if (std::int64_t(records_.size()) + 3 > capacity_) return false;
        const TriangleCorner p0 = t.p[0], p1 = t.p[1], p2 = t.p[2];
        const TriangleCorner third{p0.x + (p2.x - p0.x) / 3, p0.y + (p2.y - p0.y) / 3};
        const TriangleCorner middle{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
        records_[i].level = 0;
        records_.push_back({level + 1, {p0, third, p1}});
        records_.push_back({level + 1, {middle, third, p1}});
        records_.push_back({level + 1, {middle, third, p2}});
    }
    return true;
}

int ColourSums::Spread() const {
    if (count == 0) return 0;
    const std::uint64_t b = blue / count, g = green / count, r = red / count;
    const std::uint64_t variance = (squares - count * (b * b + g * g + r * r)) / count;
    return static_cast<int>(std::sqrt(static_cast<double>(variance)));
}

bool SplitsTriangle(const MosaicTriangle& t, int width, int height, const engine::ImagePlane& analysis,
                    const engine::ImagePlane& focus, const SplitRule& rule) {
    if (width <= 0 || height <= 0 || !analysis || !focus || analysis.bytesPerPixel < 3) return false;
    const int aw = std::min(analysis.width, focus.width), ah = std::min(analysis.height, focus.height);
    TriangleCorner corners[3];
    for (int i = 0; i < 3; ++i)
        corners[i] = {float(analysis.width) * t.p[i].x / float(width), float(analysis.height) * t.p[i].y / float(height)};
    const engine::TriangleScan scan = engine::SortTriangle(corners);
    engine::ChainWalk left(scan.left), right(scan.right);
    // Rows and columns outside the analysis are passed over: a corner
    // beyond the canvas must not lead the scan out of the planes.
    const int lastRow = std::min(scan.endRow, ah);
    int highest = 0, rises = 0;
    ColourSums sums;
    for (int y = scan.firstRow; y < lastRow; ++y, left.NextRow(), right.NextRow()) {
        if (y < 0) continue;
        const int from = std::max(left.X(), 0), to = std::min(right.X(), aw);
        const std::uint8_t* f = focus.Row(y);
        const std::uint8_t* p = analysis.Row(y) + std::int64_t{from} * analysis.bytesPerPixel;
        for (int x = from; x < to; ++x, p += analysis.bytesPerPixel) {
            if (f[x] > highest) {
                highest = f[x];
                if (t.level <= ((*rule.devide)[highest] + 1) * rule.levels / 256 && ++rises > kFocusRises) return true;
            }
            sums.Add(p[0], p[1], p[2]);
        }
    }
    if (sums.count == 0) return false;
    return std::int64_t{(*rule.variance)[highest]} * rule.varianceValue / 255 < sums.Spread();
}

}  // namespace canvora::engine2
