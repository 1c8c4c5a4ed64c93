// Border strokes: strokes that follow the borders between the regions of the
// region mask's palette. Border pixels are marked, traced line by line into
// paths, and each long and strong enough path gets one stroke bent along it.
#include <algorithm>
#include <array>
#include <vector>

#include "engine2/analysis/abstract.h"
#include "engine2/strokes/stroke_lines.h"
#include "engine2/strokes/stroke_renderer.h"

namespace canvora::engine2 {
namespace {

// Marks of a border pixel: the colour changes toward the previous pixel
// across the lines (left of a vertical brush) or toward the next one.
constexpr std::uint8_t kBeforeMark = 0x40;
constexpr std::uint8_t kAfterMark = 0x80;
// How far a path looks sideways for its next pixel.
constexpr int kTraceReach = 5;
// The weakest path that gets a stroke (strength in 1/256).
constexpr int kWeakestStroke = 25;

}  // namespace

// Distances and lightness for every byte an index map can hold; a byte the
// palette has no colour for is far from every colour and never lit.
struct StrokeRenderer::BorderColors {
    std::vector<std::uint8_t> distance = std::vector<std::uint8_t>(256 * 256, 255);
    std::array<std::uint8_t, 256> lit{};

    const std::uint8_t* Near(int color) const { return distance.data() + color * 256; }
};

// The marks in a plane of their own (along x across), so the index map keeps
// every value it holds, and the marks left on each line, so the tracing
// passes over the lines and line ends that hold none.
struct StrokeRenderer::BorderMarks {
    std::vector<std::uint8_t> plane;
    std::vector<std::int64_t> left;
    int acrossSize = 0;

    std::uint8_t& At(std::int64_t along, std::int64_t across) {
        return plane[static_cast<std::size_t>(along * acrossSize + across)];
    }
    // Clears the marks of a pixel that is part of a path.
    void UseUp(std::int64_t along, std::int64_t across) {
        At(along, across) = 0;
        --left[static_cast<std::size_t>(along)];
    }
};

// One traced border: where it starts, the marks and colour it follows, and
// its path, one point per brush line (sideways offsets from the start).
struct StrokeRenderer::BorderPath {
    int along = 0, across = 0;
    std::uint8_t mark = 0;
    int color = 0;
    std::int64_t count = 0;    // points
    std::int64_t edgeSum = 0;  // edge values along it, with the "TwistEdge" curve
    std::vector<std::int64_t> offset;
    std::vector<std::uint8_t> fraction;
};

void StrokeRenderer::PaintBorders(const StrokeCanvas& c) {
    // Without the mask's palette there are no regions, so no borders to follow.
    const int colors = std::clamp(regions_.count, 0, kMaxLowColors);
    if (colors == 0 || !regions_.distance || !regions_.entries) return;
    BorderColors palette;
    for (int a = 0; a < colors; ++a) {
        std::copy_n(regions_.distance + a * colors, colors, palette.distance.begin() + a * 256);
        const int lightness = regions_.entries[a].lightness;
        palette.lit[static_cast<std::size_t>(a)] = lightness >= fixed_.minL && lightness <= fixed_.maxL;
    }

    BorderMarks marks;
    if (!MarkBorders(c, palette, marks)) return;

    BorderPath path;
    path.offset.resize(static_cast<std::size_t>(lines_));
    path.fraction.resize(static_cast<std::size_t>(lines_));
    // A vertical brush traces columns left to right in each row, a horizontal
    // one rows from the top down in each column.
    const int acrossFirst = vertical_ ? 1 : c.acrossSize - 2;
    const int acrossStep = vertical_ ? 1 : -1;
    const int acrossCount = std::max(0, c.acrossSize - 2);
    for (int along = 1; along < c.alongSize - 1; ++along) {
        const std::int64_t& left = marks.left[static_cast<std::size_t>(along)];
        for (int n = 0, across = acrossFirst; n < acrossCount && left > 0; ++n, across += acrossStep) {
            if (!marks.At(along, across)) continue;
            TraceBorder(c, marks, along, across, path);
            StrokeBorder(c, palette, path);
        }
        if (context_->Cancelled()) return;
    }
}

bool StrokeRenderer::MarkBorders(const StrokeCanvas& c, const BorderColors& palette, BorderMarks& marks) const {
    const StrokePass& p = fixed_;
    marks.acrossSize = c.acrossSize;
    marks.plane.assign(static_cast<std::size_t>(c.alongSize) * static_cast<std::size_t>(c.acrossSize), 0);
    marks.left.assign(static_cast<std::size_t>(c.alongSize), 0);
    // Bit 0 of twistMode is the left side of a vertical brush and the upper
    // (next stored row) side of a horizontal one; bit 1 the other side.
    const bool before = (p.twistMode & (vertical_ ? 1 : 2)) != 0;
    const bool after = (p.twistMode & (vertical_ ? 2 : 1)) != 0;
    // Marked in the planes' own order (stored rows, then columns) whichever
    // way the lines run.
    const int rows = vertical_ ? c.alongSize : c.acrossSize;
    const int columns = vertical_ ? c.acrossSize : c.alongSize;
    for (int y = 1; y < rows - 1; ++y) {
        for (int x = 1; x < columns - 1; ++x) {
            const int along = vertical_ ? y : x, across = vertical_ ? x : y;
            const std::int64_t at = c.Level(along, across);
            const int color = c.index[at];
            if (c.focus[at] < p.minF || !palette.lit[static_cast<std::size_t>(color)]) continue;
            const std::uint8_t* near = palette.Near(color);
            std::uint8_t mark = 0;
            if (before && near[c.index[at - c.acrossPlane]] > p.twistDiff) mark |= kBeforeMark;
            if (after && near[c.index[at + c.acrossPlane]] > p.twistDiff) mark |= kAfterMark;
            if (!mark) continue;
            marks.At(along, across) = mark;
            ++marks.left[static_cast<std::size_t>(along)];
        }
        if (context_->Cancelled()) return false;
    }
    return true;
}

void StrokeRenderer::TraceBorder(const StrokeCanvas& c, BorderMarks& marks, int along, int across,
                                 BorderPath& path) const {
    path.along = along;
    path.across = across;
    path.mark = marks.At(along, across);
    path.color = c.index[c.Level(along, across)];
    marks.UseUp(along, across);
    const std::int64_t lines = lines_;
    // The start of a path is used up; its far part may start paths of its own.
    const std::int64_t minTrace = std::int64_t{fixed_.twistStep} * lines / 256;
    const bool withEdges = fixedCurves_.twistEdge && context_->abstract;

    // Follow the border line by line while a pixel of the same colour and
    // marks lies within reach.
    path.count = 1;
    path.edgeSum = 0;
    path.offset[0] = 0;
    for (std::int64_t step = 1, position = across, row = along; step < lines; ++step) {
        if (++row >= c.alongSize) break;
        std::int64_t found = -1;
        for (int i = 0; i <= kTraceReach && found < 0; ++i) {
            for (const std::int64_t candidate : {position + i, position - i}) {
                if (candidate < 0 || candidate >= c.acrossSize) continue;
                if (marks.At(row, candidate) == path.mark && c.index[c.Level(row, candidate)] == path.color) {
                    found = candidate;
                    break;
                }
            }
        }
        if (found < 0) break;
        position = found;
        path.offset[static_cast<std::size_t>(path.count++)] = position - across;
        if (withEdges) {
            const auto x = static_cast<int>(vertical_ ? position : row);
            const auto y = static_cast<int>(vertical_ ? row : position);
            path.edgeSum += context_->abstract->SampleEdge(x, y);
        }
        if (step < minTrace) marks.UseUp(row, position);
    }
}

int StrokeRenderer::BorderStrength(const BorderPath& path) const {
    const StrokeCurves& curves = fixedCurves_;
    if (path.count < 3) return 0;
    int strength = 256;
    if (curves.twistLength) strength = (*curves.twistLength)[static_cast<std::size_t>(path.count * 255 / lines_)] + 1;
    if (curves.twistEdge) {
        const auto meanEdge = static_cast<std::size_t>(std::clamp<std::int64_t>(path.edgeSum / path.count, 0, 255));
        strength = strength * ((*curves.twistEdge)[meanEdge] + 1) / 256;
    }
    return strength;
}

void StrokeRenderer::ShapeBorderPath(BorderPath& path) const {
    // Smooth the path in 1/256 pixel, then split whole pixels and fraction.
    // A pass per point at most: no profile value can make a path cost more
    // than its length squared.
    const std::int64_t count = path.count;
    std::int64_t* offset = path.offset.data();
    for (std::int64_t i = 0; i < count; ++i) offset[i] *= 256;
    const std::int64_t passes = std::min<std::int64_t>(fixed_.twistSmooth, count);
    for (std::int64_t pass = 0; pass < passes; ++pass)
        for (std::int64_t i = 1; i + 1 < count; ++i) offset[i] = (offset[i - 1] + offset[i + 1]) / 2;
    // A line ends on the border pixel of a border after it (both marks count
    // as after) and starts just before one before it.
    const bool endsOnBorder = (path.mark & kAfterMark) != 0;
    for (std::int64_t i = 0; i < count; ++i) {
        path.fraction[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(offset[i] & 0xFF);
        offset[i] /= 256;
        offset[i] += endsOnBorder ? 1 - lineLength_[static_cast<std::size_t>(i)] : -1;
    }
}

void StrokeRenderer::StrokeBorder(const StrokeCanvas& c, const BorderColors& palette, BorderPath& path) {
    const StrokePass& p = fixed_;
    const StrokeCurves& curves = fixedCurves_;
    const int strength = BorderStrength(path);
    if (strength < kWeakestStroke) return;
    ShapeBorderPath(path);
    const std::int64_t count = path.count;
    const std::int64_t* offset = path.offset.data();

    // Pixels close to the border's colour take part (every pixel unless maskMode 1).
    std::array<std::uint8_t, 256> allowed{};
    const std::uint8_t* near = palette.Near(path.color);
    const bool masked = p.maskMode == 1;
    for (int k = 0; k < 256; ++k) allowed[static_cast<std::size_t>(k)] = !masked || near[k] <= p.twistDiff;
    // Line i of the stroke on canvas line along + i, from across + its offset:
    // the part of it on the canvas, false when none.
    int first = 0, end = 0;
    auto place = [&](std::int64_t i) {
        const int length = lineLength_[static_cast<std::size_t>(i)];
        return length != 0 && ClipLine(path.across + offset[i], length, c.acrossSize, first, end);
    };

    Footprint sum;
    for (std::int64_t i = 0; i < count; ++i)
        if (place(i)) SumBorderLine(c, path.along + i, path.across + offset[i], first, end, allowed.data(), sum);
    if (sum.count == 0) return;
    StrokeInk ink;
    ink.red = static_cast<int>(sum.red / sum.count);
    ink.green = static_cast<int>(sum.green / sum.count);
    ink.blue = static_cast<int>(sum.blue / sum.count);
    const int lightness = (77 * ink.red + 151 * ink.green + 28 * ink.blue) / 256;
    if (lightness < p.minL || lightness > p.maxL) return;
    AdjustColor(ink, -1);
    ink.texture = curves.texture;
    ink.escape = path.color == p.escapeIndex ? p.escWight : 256;
    ++paintedStrokes_;

    for (std::int64_t i = 0; i < count; ++i) {
        if (!place(i)) continue;
        const int lineFactor =
            curves.twistStep ? (*curves.twistStep)[static_cast<std::size_t>(i * 256 / count)] + 1 : 256;
        auto weight = [strength, lineFactor](int stampWeight) {
            return (stampWeight + 1) * strength / 256 * lineFactor / 256;
        };
        stampedPixels_ += end - first;
        const StampedLine line{stamp_.data() + 2 * lineOffset_[static_cast<std::size_t>(i)],
                               lineLength_[static_cast<std::size_t>(i)],
                               path.along + i,
                               path.across + offset[i],
                               first,
                               end,
                               offset[i] < 0,
                               path.fraction[static_cast<std::size_t>(i)]};
        StampLine(c, line, antiAlias_, masked ? allowed.data() : nullptr, ink, weight);
    }
}

}  // namespace canvora::engine2
