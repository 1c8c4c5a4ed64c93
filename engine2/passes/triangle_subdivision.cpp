/*
 * Lays the first right triangles of a mosaic and judges whether a triangle is to be divided.
 * LayMosaic takes its cut from MosaicLayoutOf and hands the corners to the store, while
 * MosaicLevels derives a level count from the canvas area. SplitsTriangle walks a triangle's
 * pixels once in the analysis image, watching the focus for an early yes and filling ColourSums
 * for the colour test at the end.
 */
#include "engine2/passes/triangle_subdivision.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace canvora::engine2 {
namespace {

using engine::TriangleCorner;

constexpr float kProportion = 1.732f;
constexpr int kFocusRises = 50;  // the next rise splits

}  // namespace

MosaicLayout MosaicLayoutOf(int width, int height) {
    const double w = width, h = height;
    if (width > height) {
        const double halfW = std::max(1, width / 2);
        // Compares the leg ratio of whole-canvas triangles with that of triangles in half the
        // width. 1000 x 900 gives 1.11 against 900 / 500 = 1.8, so the halves go side by side. A
        // tie stays Diagonal, here and below.
        return std::abs(w / h - kProportion) <= std::abs(h / halfW - kProportion) ? MosaicLayout::Diagonal
                                                                                  : MosaicLayout::SideBySide;
    }
    const double halfH = std::max(1, height / 2);
    // A square canvas comes here too: 1000 x 1000 gives 2 against 1, so it is Stacked.
    return std::abs(w / halfH - kProportion) < std::abs(h / w - kProportion) ? MosaicLayout::Stacked
                                                                             : MosaicLayout::Diagonal;
}

int MosaicLevels(int width, int height) {
    // In 64 bits: a canvas of more than 2^31 pixels must not wrap.
    std::int64_t a = std::int64_t{std::max(width, 0)} * std::max(height, 0) / 2;
    int k = 0;
    // 1000 x 1000 starts at 500000 and reaches 8 after ten divisions, so k is 10.
    while (a >= 10 && k < 16) {
        a /= 3;
        ++k;
    }
    return std::clamp(k, 2, 15);
}

bool LayMosaic(TriangleSubdivision& mosaic, int width, int height) {
    using engine::RightTriangle;
    const float w = float(width), h = float(height), w2 = w / 2, h2 = h / 2;
    switch (MosaicLayoutOf(width, height)) {
        case MosaicLayout::Diagonal:
            return mosaic.Start({RightTriangle({w, h}, {w, 0}, {0, h}), RightTriangle({0, 0}, {0, h}, {w, 0})});
        case MosaicLayout::SideBySide:
            // The two halves mirror each other: both diagonals end at (w2, 0), and the triangles
            // share the middle line as a whole edge.
            return mosaic.Start({RightTriangle({w2, h}, {w2, 0}, {0, h}), RightTriangle({0, 0}, {0, h}, {w2, 0}),
                                 RightTriangle({w2, h}, {w2, 0}, {w, h}), RightTriangle({w, 0}, {w, h}, {w2, 0})});
        case MosaicLayout::Stacked:
            return mosaic.Start({RightTriangle({w, h}, {w, h2}, {0, h}), RightTriangle({0, h2}, {0, h}, {w, h2}),
                                 RightTriangle({0, h2}, {0, 0}, {w, h2}), RightTriangle({w, 0}, {w, h2}, {0, 0})});
    }
    return false;
}

int ColourSums::Spread() const {
    if (count == 0) return 0;
    const std::uint64_t b = blue / count, g = green / count, r = red / count;
    // Truncated means can only make the subtracted part smaller, so the unsigned difference does
    // not wrap. Two grey pixels of 0 and 100 give (30000 - 2 x 7500) / 2 = 7500, a spread of 86.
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
    // The edge walkers step in the loop header, so rows skipped by continue still move them along.
    for (int y = scan.firstRow; y < lastRow; ++y, left.NextRow(), right.NextRow()) {
        if (y < 0) continue;
        const int from = std::max(left.X(), 0), to = std::min(right.X(), aw);
        const std::uint8_t* f = focus.Row(y);
        const std::uint8_t* p = analysis.Row(y) + std::int64_t{from} * analysis.bytesPerPixel;
        for (int x = from; x < to; ++x, p += analysis.bytesPerPixel) {
            // Only a new maximum can count as a rise: in focus 10, 20, 15, 30 the 15 is passed
            // over.
            if (f[x] > highest) {
                highest = f[x];
                // A Devide entry of 127 with 12 levels gives 128 x 12 / 256 = 6, so the rise
                // counts for triangles up to level 6.
                if (t.level <= ((*rule.devide)[highest] + 1) * rule.levels / 256 && ++rises > kFocusRises) return true;
            }
            sums.Add(p[0], p[1], p[2]);
        }
    }
    if (sums.count == 0) return false;
    // A Variance entry of 128 with value 40 gives 5120 / 255 = 20, so a spread of 21 splits and 20
    // does not.
    return std::int64_t{(*rule.variance)[highest]} * rule.varianceValue / 255 < sums.Spread();
}

}  // namespace canvora::engine2
