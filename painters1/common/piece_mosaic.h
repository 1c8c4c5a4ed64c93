// What Beskow's triangles and Mirthe's rectangles share in their Divide
// step: the values read at the sliders, the test that splits a piece (it is
// in focus, or its colours vary too much) and the variation of a piece's
// mean colour, less where it is in focus. A piece is the list of its rows,
// each a run of canvas columns.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/curves/curve_table.h"
#include "engine/planes/image_plane.h"
#include "imaging/color/color_hcl.h"

namespace canvora::painters1 {

struct PieceRule {
    int deviation = 0;  // K: how much colour variance a piece may hold, by focus
    int levels = 2;     // the deepest level
    int lightRange = 0;
    int chromaRange = 0;
    engine::CurveTable variance;   // "Deviding Variance / Focus"
    engine::CurveTable minDivide;  // "Min Devide / Focus": the level focus asks for
    std::array<std::uint32_t, 256> squares{};  // i * i / 100
};

// The rule at the Touch and Color sliders: deviation and the curves as both
// painters read them; the ranges from their anchors at Color (5/10/20 for
// Beskow, 0/10/20 for Mirthe). levels is the painter's own.
PieceRule ReadPieceRule(int touch, int color, const std::array<double, 3>& rangeAnchors, int levels);

// Row y, columns from .. to - 1 (held inside the canvas by the caller).
struct PieceRow {
    int y, from, to;
};

// Whether a piece at level splits: as soon as its running focus maximum m
// rises to where (minDivide[m] + 1) x levels / 256 reaches the level, or
// when the squared spread of its colours around their mean passes
// variance[m] x deviation. A piece without pixels keeps.
bool SplitsPiece(std::span<const PieceRow> rows, const engine::ImagePlane& canvas, const engine::ImagePlane& focus,
                 const PieceRule& rule, int level);

// The mean colour (B, G, R) and mean focus of a piece's pixels; false when it has none.
struct PieceMean {
    int blue = 0, green = 0, red = 0, focus = 0;
};
bool MeanOfPiece(std::span<const PieceRow> rows, const engine::ImagePlane& canvas, const engine::ImagePlane& focus,
                 PieceMean* mean);

// The mean colour moved at random in chroma, then lightness, each by up to
// its range x (256 - focus) / 256: pieces in focus stay truer. Gives the
// moved colour in HCL too (red, green and blue set from it).
imaging::ColorHcl VaryPieceColour(PieceMean& mean, const PieceRule& rule);

}  // namespace canvora::painters1
