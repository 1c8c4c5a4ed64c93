// Inside the brush engine: one grid point's stroke and the walk over its
// footprint's lines, shared by the label strokes (Scatter) and the stamps
// (Stamp).
#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>

#include "engine/random/random_seed.h"
#include "engine1/strokes/brush_engine.h"

namespace canvora::engine1 {

// One grid point's stroke: where it lies, what its footprint sampled, and
// the colour it paints.
struct BrushEngine::Stroke {
    std::int64_t x = 0, y = 0;
    int waveStart = 0;
    int row = 0, column = 0;
    int label = 0;
    std::int64_t red = 0, green = 0, blue = 0, focus = 0, squares = 0;
    std::int64_t count = 0;
    int largestFocus = 0;
    // False when the footprint was summed without reading its focus values
    // one by one: largestFocus is then found only if the variance limits need it.
    bool largestKnown = true;
    int paintRed = 0, paintGreen = 0, paintBlue = 0;
};

// The stroke of grid point (x0, y0), jittered, and its place in the wave:
// three draws from the generator, in this order.
inline BrushEngine::Stroke BrushEngine::Placed(std::int64_t x0, std::int64_t y0, int row, int column) const {
    Stroke stroke;
    stroke.x = x0 + std::int64_t{engine::RandomBits(24)} * randX_ / 512;
    stroke.y = y0 + std::int64_t{engine::RandomBits(24)} * randY_ / 512;
    // 64 bits: the product passes 32 for long brushes.
    stroke.waveStart = static_cast<int>((std::int64_t{engine::RandomBits(16)} * 6 * lines_) >> 16);
    stroke.row = row;
    stroke.column = column;
    return stroke;
}

// Calls visit(stroke) for every grid point the probability keeps, row after
// row, each stroke placed and jittered: the same draws in the same order for
// Scatter and Stamp.
template <typename Visit>
void BrushEngine::OnGrid(Visit visit) const {
    const std::int64_t rowsEnd = std::int64_t{height_} + brushHeight_ / 2;
    const std::int64_t columnsEnd = std::int64_t{width_} + brushWidth_ / 2;
    int row = 0;
    for (std::int64_t y0 = 0; y0 < rowsEnd; y0 += stepY_, ++row) {
        int column = 0;
        for (std::int64_t x0 = 0; x0 < columnsEnd; x0 += stepX_, ++column) {
            // Compared as the unsigned word it is: a probability of 1 takes
            // every value.
            if (static_cast<std::uint32_t>(engine::RandomNext()) > probability_) continue;
            Stroke stroke = Placed(x0, y0, row, column);
            visit(stroke);
        }
    }
}

// How far along the lines the footprint reaches from the stroke's place,
// whatever the wave: positions low..high.
inline void BrushEngine::AlongReach(std::int64_t& low, std::int64_t& high) const {
    int lowAlong = INT_MAX, highAlong = INT_MIN;
    for (std::size_t l = 0; l < lineStart_.size(); ++l) {
        if (lineCount_[l] == 0) continue;
        lowAlong = std::min(lowAlong, lineStart_[l]);
        highAlong = std::max(highAlong, lineStart_[l] + lineCount_[l] - 1);
    }
    const auto [lowWave, highWave] = std::minmax_element(waveOffset_.begin(), waveOffset_.end());
    low = std::int64_t{lowAlong} + *lowWave;
    high = std::int64_t{highAlong} + *highWave;
}

// The part of the stroke's line inside the canvas: along positions
// span.low..span.high, the first of them mask sample span.maskIndex. False
// when no pixel of the line lies inside.
inline bool BrushEngine::LineSpan(const Stroke& stroke, int line, Span& span) const {
    const auto l = static_cast<std::size_t>(line);
    const std::int64_t acrossEnd = tall_ ? height_ : width_;
    const std::int64_t alongEnd = tall_ ? width_ : height_;
    const std::int64_t across = (tall_ ? stroke.y : stroke.x) + line + centreOffset_;
    if (across < 0 || across >= acrossEnd) return false;
    const std::int64_t first = (tall_ ? stroke.x : stroke.y) + lineStart_[l] +
                               waveOffset_[static_cast<std::size_t>(stroke.waveStart) + l];
    const std::int64_t low = std::max<std::int64_t>(first, 0);
    const std::int64_t high = std::min<std::int64_t>(first + lineCount_[l] - 1, alongEnd - 1);
    if (low > high) return false;
    span.across = static_cast<int>(across);
    span.low = static_cast<int>(low);
    span.high = static_cast<int>(high);
    span.maskIndex = lineMask_[l] + static_cast<int>(low - first);
    return true;
}

// Where along position `along` of line `across` lies in plane, and how far
// the next position along is: the lines of a tall brush run along rows.
inline BrushEngine::Walk BrushEngine::WalkOf(const engine::ImagePlane& plane, int across, int along) const {
    if (tall_) return {plane.Row(across) + std::int64_t{along} * plane.bytesPerPixel, plane.bytesPerPixel};
    return {plane.Row(along) + std::int64_t{across} * plane.bytesPerPixel, plane.rowBytes};
}

template <bool kLabelled>
bool BrushEngine::SumLine(Stroke& stroke, const engine::ImagePlane& source, int across, int low, int high) const {
    if (low > high) return true;
    const Walk pixel = WalkOf(source, across, low);
    const Walk focus = WalkOf(focus_, across, low);
    const Walk label = kLabelled ? WalkOf(labels_, across, low) : Walk{nullptr, 0};
    const std::uint8_t* p = pixel.first;
    const std::uint8_t* f = focus.first;
    const std::uint8_t* l = label.first;
    const int wanted = stroke.label;
    // A line holds at most kMaxBrushSide samples: its sums fit 32 bits.
    static_assert(std::uint64_t{kMaxBrushSide} * 3 * 255 * 255 <= UINT32_MAX);
    std::uint32_t red = 0, green = 0, blue = 0, squares = 0, focusSum = 0, count = 0;
    // The focus range is tested on the line's extremes once it is read: a
    // line with a pixel outside it ends the stroke, whatever else it holds.
    int least = 255, most = 0;
    const int n = high - low + 1;
    for (int k = 0; k < n; ++k, p += pixel.step, f += focus.step) {
        if constexpr (kLabelled) {
            const bool counted = *l == wanted;
            l += label.step;
            if (!counted) continue;
        }
        const int v = *f;
        least = std::min(least, v);
        most = std::max(most, v);
        focusSum += static_cast<std::uint32_t>(v);
        const std::uint32_t b = p[0], g = p[1], r = p[2];
        blue += b;
        green += g;
        red += r;
        squares += b * b + g * g + r * r;
        if constexpr (kLabelled) ++count;
    }
    if constexpr (!kLabelled) count = static_cast<std::uint32_t>(n);
    if (count == 0) return true;
    if (least < minF_ || most > maxF_) return false;
    stroke.red += red;
    stroke.green += green;
    stroke.blue += blue;
    stroke.squares += squares;
    stroke.focus += focusSum;
    stroke.largestFocus = std::max(stroke.largestFocus, most);
    stroke.count += count;
    return true;
}

}  // namespace canvora::engine1
