#include "painters1/beskow/beskow_divide.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/raster/triangle_scan.h"

namespace canvora::painters1 {

namespace {

using engine::ChainWalk;
using engine::MosaicTriangle;

// The rows of t's pixels within the canvas: each from the left chain up to,
// not including, the right one.
void RowsOf(const MosaicTriangle& t, int width, int height, std::vector<PieceRow>& rows) {
    rows.clear();
    const engine::TriangleScan scan = engine::SortTriangle(t.p);
    ChainWalk left(scan.left), right(scan.right);
    for (int y = scan.firstRow; y < scan.endRow; ++y, left.NextRow(), right.NextRow()) {
        if (y < 0 || y >= height) continue;
        const int from = std::max(left.X(), 0), to = std::min(right.X(), width);
        if (from < to) rows.push_back({y, from, to});
    }
}

// Coverage of an end pixel, in 256ths, by the chain's error on this row.
int Covered(const ChainWalk& chain, bool fromBelow) {
    const int u = chain.Error() * 256 / chain.Dy();
    return fromBelow ? 256 - u : u;
}

// Paints t in colour (unless keep) and sets its focus to the mean, from the
// left chain's x to the right chain's x inclusive, blending the end pixels
// of slanted edges by their coverage.
void PaintTriangle(const MosaicTriangle& t, const engine::ImagePlane& canvas, const engine::ImagePlane& focus,
                   const PieceMean& colour, bool keep) {
    const engine::TriangleScan scan = engine::SortTriangle(t.p);
    ChainWalk left(scan.left), right(scan.right);
    const int c[3] = {colour.blue, colour.green, colour.red};
    for (int y = scan.firstRow; y < scan.endRow; ++y, left.NextRow(), right.NextRow()) {
        if (y < 0 || y >= canvas.height) continue;
        const int first = left.X(), last = right.X();
        const int from = std::max(first, 0), to = std::min(last, canvas.width - 1);
        std::uint8_t* f = focus.Row(y);
        for (int x = from; x <= to; ++x) f[x] = static_cast<std::uint8_t>(colour.focus);
        if (keep) continue;
        std::uint8_t* p = canvas.Row(y) + 3 * std::int64_t{from};
        for (int x = from; x <= to; ++x, p += 3) {
            int u = 256;
            if (x == first && left.Slanted() && left.Dy() > 0)
                u = Covered(left, left.Step() < 0);
            else if (x == last && right.Slanted() && right.Dy() > 0)
                u = Covered(right, right.Step() > 0);
            for (int k = 0; k < 3; ++k)
                p[k] = static_cast<std::uint8_t>(u >= 256 ? c[k] : p[k] + (c[k] - p[k]) * u / 256);
        }
    }
}

}  // namespace

int TriangleLevels(int width, int height) {
    std::int64_t t = std::int64_t{std::max(width, 0)} * std::max(height, 0) / 2;
    int k = 0;
    while (t > 4 && k < 16) {
        t /= 3;
        ++k;
    }
    return std::clamp(k, 2, 15);
}

bool StartTriangles(engine::TriangleSubdivision& mosaic, int width, int height) {
    const float r = float(width - 1), b = float(height - 1);
    return mosaic.Start({engine::RightTriangle({r, b}, {r, 0}, {0, b}), engine::RightTriangle({0, 0}, {0, b}, {r, 0})});
}

bool DivideIntoTriangles(const engine::ImagePlane& canvas, const engine::ImagePlane& focus, const PieceRule& rule) {
    engine::TriangleSubdivision mosaic(engine::MosaicCapacity(canvas.rowBytes, canvas.height));
    if (!StartTriangles(mosaic, canvas.width, canvas.height)) return false;
    std::vector<PieceRow> rows;
    const auto splits = [&](const MosaicTriangle& t) {
        RowsOf(t, canvas.width, canvas.height, rows);
        return SplitsPiece(rows, canvas, focus, rule, t.level);
    };
    // A full store ends the subdivision; what was stored is filled.
    for (int level = 1; level < rule.levels && mosaic.Subdivide(level, splits); ++level) {
    }
    for (const MosaicTriangle& t : mosaic.Triangles()) {
        if (t.level <= 0) continue;
        RowsOf(t, canvas.width, canvas.height, rows);
        PieceMean mean;
        if (!MeanOfPiece(rows, canvas, focus, &mean)) continue;
        // The deepest pieces that still vary keep the picture's own pixels.
        const bool keep = t.level == rule.levels && SplitsPiece(rows, canvas, focus, rule, t.level);
        if (!keep) VaryPieceColour(mean, rule);
        PaintTriangle(t, canvas, focus, mean, keep);
    }
    return true;
}

}  // namespace canvora::painters1
