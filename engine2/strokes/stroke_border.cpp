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

}  // namespace

void StrokeRenderer::PaintBorders(const StrokeCanvas& c) {
    const StrokePass& p = fixed_;
    const StrokeCurves& curves = fixedCurves_;
    // Without the mask's palette there are no regions, so no borders to follow.
    const int colors = std::clamp(regions_.count, 0, kMaxLowColors);
    const std::uint8_t* table = regions_.distance;
    if (colors == 0 || !table || !regions_.entries) return;

    // Distances and lightness for every byte an index map can hold; a byte the
    // palette has no colour for is far from every colour and never lit.
    std::vector<std::uint8_t> distance(256 * 256, 255);
    std::array<std::uint8_t, 256> lit{};
    for (int a = 0; a < colors; ++a) {
        std::copy_n(table + a * colors, colors, distance.begin() + a * 256);
        const int lightness = regions_.entries[a].lightness;
        lit[static_cast<std::size_t>(a)] = lightness >= p.minL && lightness <= p.maxL;
    }

    // The marks live in a plane of their own (along x across), so the index
    // map keeps every value it holds.
    const int alongSize = c.alongSize, acrossSize = c.acrossSize;
    std::vector<std::uint8_t> marks(static_cast<std::size_t>(alongSize) * static_cast<std::size_t>(acrossSize));
    auto markAt = [&](std::int64_t along, std::int64_t across) -> std::uint8_t& {
        return marks[static_cast<std::size_t>(along * acrossSize + across)];
    };
    // Bit 0 of twistMode is the left side of a vertical brush and the upper
    // (next stored row) side of a horizontal one; bit 1 the other side.
    const bool before = (p.twistMode & (vertical_ ? 1 : 2)) != 0;
    const bool after = (p.twistMode & (vertical_ ? 2 : 1)) != 0;
    // Marked in the planes' own order (stored rows, then columns) whichever
    // way the lines run, and counted per line, so the tracing passes over
    // the lines and line ends that hold none.
    std::vector<std::int64_t> marksLeft(static_cast<std::size_t>(alongSize));
    const int rows = vertical_ ? alongSize : acrossSize;
    const int columns = vertical_ ? acrossSize : alongSize;
    for (int y = 1; y < rows - 1; ++y) {
        for (int x = 1; x < columns - 1; ++x) {
            const int along = vertical_ ? y : x, across = vertical_ ? x : y;
            const std::int64_t at = c.Level(along, across);
            const int color = c.index[at];
            if (c.focus[at] < p.minF || !lit[static_cast<std::size_t>(color)]) continue;
            const std::uint8_t* near = distance.data() + color * 256;
            std::uint8_t mark = 0;
            if (before && near[c.index[at - c.acrossPlane]] > p.twistDiff) mark |= kBeforeMark;
            if (after && near[c.index[at + c.acrossPlane]] > p.twistDiff) mark |= kAfterMark;
            if (!mark) continue;
            markAt(along, across) = mark;
            ++marksLeft[static_cast<std::size_t>(along)];
        }
        if (context_->Cancelled()) return;
    }

    const std::int64_t lines = lines_;
    const std::int64_t minTrace = std::int64_t{p.twistStep} * lines / 256;
    std::vector<std::int64_t> path(static_cast<std::size_t>(lines));
    std::vector<std::uint8_t> fraction(static_cast<std::size_t>(lines));
    std::array<std::uint8_t, 256> allowed{};
    const std::uint8_t* stamp = stamp_.data();
    // A vertical brush traces columns left to right in each row, a horizontal
    // one rows from the top down in each column.
    const int acrossFirst = vertical_ ? 1 : acrossSize - 2;
    const int acrossStep = vertical_ ? 1 : -1;
    const int acrossCount = std::max(0, acrossSize - 2);

    for (int along = 1; along < alongSize - 1; ++along) {
        std::int64_t& left = marksLeft[static_cast<std::size_t>(along)];
        for (int n = 0, across = acrossFirst; n < acrossCount && left > 0; ++n, across += acrossStep) {
            const std::uint8_t keyMark = markAt(along, across);
            if (!keyMark) continue;
            const int keyColor = c.index[c.Level(along, across)];
            markAt(along, across) = 0;
            --left;

            // Follow the border line by line while a pixel of the same colour
            // and marks lies within reach.
            std::int64_t count = 1;
            std::int64_t edgeSum = 0;
            path[0] = 0;
            for (std::int64_t step = 1, position = across, row = along; step < lines; ++step) {
                if (++row >= alongSize) break;
                std::int64_t found = -1;
                for (int i = 0; i <= kTraceReach && found < 0; ++i) {
                    for (const std::int64_t candidate : {position + i, position - i}) {
                        if (candidate < 0 || candidate >= acrossSize) continue;
                        if (markAt(row, candidate) == keyMark && c.index[c.Level(row, candidate)] == keyColor) {
                            found = candidate;
                            break;
                        }
                    }
                }
                if (found < 0) break;
                position = found;
                path[static_cast<std::size_t>(count++)] = position - across;
                if (curves.twistEdge && context_->abstract) {
                    const auto x = static_cast<int>(vertical_ ? position : row);
                    const auto y = static_cast<int>(vertical_ ? row : position);
                    edgeSum += context_->abstract->SampleEdge(x, y);
                }
                // The start of a path is used up; its far part may start paths of its own.
                if (step < minTrace) {
                    markAt(row, position) = 0;
                    --marksLeft[static_cast<std::size_t>(row)];
                }
            }
            if (count < 3) continue;
            int strength = 256;
            if (curves.twistLength) strength = (*curves.twistLength)[static_cast<std::size_t>(count * 255 / lines)] + 1;
            if (curves.twistEdge) {
                const auto meanEdge = static_cast<std::size_t>(std::clamp<std::int64_t>(edgeSum / count, 0, 255));
                strength = strength * ((*curves.twistEdge)[meanEdge] + 1) / 256;
            }
            if (strength < 25) continue;

            // Smooth the path in 1/256 pixel, then split whole pixels and fraction.
            for (std::int64_t i = 0; i < count; ++i) path[static_cast<std::size_t>(i)] *= 256;
            for (int pass = 0; pass < p.twistSmooth; ++pass)
                for (std::int64_t i = 1; i + 1 < count; ++i)
                    path[static_cast<std::size_t>(i)] =
                        (path[static_cast<std::size_t>(i - 1)] + path[static_cast<std::size_t>(i + 1)]) / 2;
            // A line ends on the border pixel of a border after it (both
            // marks count as after) and starts just before one before it.
            const bool endsOnBorder = (keyMark & kAfterMark) != 0;
            for (std::int64_t i = 0; i < count; ++i) {
                std::int64_t& v = path[static_cast<std::size_t>(i)];
                fraction[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v & 0xFF);
                v /= 256;
                v += endsOnBorder ? 1 - lineLength_[static_cast<std::size_t>(i)] : -1;
            }

            // Pixels close to the border's colour take part (every pixel unless maskMode 1).
            const std::uint8_t* near = distance.data() + keyColor * 256;
            const bool masked = p.maskMode == 1;
            for (int k = 0; k < 256; ++k) allowed[static_cast<std::size_t>(k)] = !masked || near[k] <= p.twistDiff;
            Footprint sum;
            for (std::int64_t i = 0; i < count; ++i) {
                const int length = lineLength_[static_cast<std::size_t>(i)];
                const std::int64_t s = across + path[static_cast<std::size_t>(i)];
                int first = 0, end = 0;
                if (length == 0 || !ClipLine(s, length, acrossSize, first, end)) continue;
                SumBorderLine(c, along + i, s, first, end, allowed.data(), sum);
            }
            if (sum.count == 0) continue;
            StrokeInk ink;
            ink.red = static_cast<int>(sum.red / sum.count);
            ink.green = static_cast<int>(sum.green / sum.count);
            ink.blue = static_cast<int>(sum.blue / sum.count);
            const int lightness = (77 * ink.red + 151 * ink.green + 28 * ink.blue) / 256;
            if (lightness < p.minL || lightness > p.maxL) continue;
            AdjustColor(ink, -1);
            ink.texture = curves.texture;
            ink.escape = keyColor == p.escapeIndex ? p.escWight : 256;
            ++paintedStrokes_;

            for (std::int64_t i = 0; i < count; ++i) {
                const int length = lineLength_[static_cast<std::size_t>(i)];
                const std::int64_t offset = path[static_cast<std::size_t>(i)];
                const std::int64_t s = across + offset;
                int first = 0, end = 0;
                if (length == 0 || !ClipLine(s, length, acrossSize, first, end)) continue;
                const int lineFactor =
                    curves.twistStep ? (*curves.twistStep)[static_cast<std::size_t>(i * 256 / count)] + 1 : 256;
                auto weight = [strength, lineFactor](int stampWeight) {
                    return (stampWeight + 1) * strength / 256 * lineFactor / 256;
                };
                stampedPixels_ += end - first;
                const StampedLine line{stamp + 2 * lineOffset_[static_cast<std::size_t>(i)], length, along + i, s,
                                       first, end, offset < 0, fraction[static_cast<std::size_t>(i)]};
                StampLine(c, line, antiAlias_, masked ? allowed.data() : nullptr, ink, weight);
            }
        }
        if (context_->Cancelled()) return;
    }
}

}  // namespace canvora::engine2
