// Inside the brush engine: one grid point's stroke and the walk over its
// footprint, shared by the label strokes (Scatter) and the stamps (Stamp).
#pragma once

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

template <typename Visit>
void BrushEngine::Footprint(const Stroke& stroke, Visit visit) const {
    const std::int64_t acrossEnd = tall_ ? height_ : width_;
    const std::int64_t alongEnd = tall_ ? width_ : height_;
    for (int line = 0; line < lines_; ++line) {
        const auto l = static_cast<std::size_t>(line);
        const std::int64_t across = (tall_ ? stroke.y : stroke.x) + line + centreOffset_;
        if (across < 0 || across >= acrossEnd) continue;
        const std::int64_t first = (tall_ ? stroke.x : stroke.y) + lineStart_[l] +
                                   waveOffset_[static_cast<std::size_t>(stroke.waveStart) + l];
        const int count = lineCount_[l];
        for (int k = 0; k < count; ++k) {
            const std::int64_t along = first + k;
            if (along < 0 || along >= alongEnd) continue;
            const int x = static_cast<int>(tall_ ? along : across);
            const int y = static_cast<int>(tall_ ? across : along);
            visit(line, x, y, lineMask_[l] + k);
        }
    }
}

}  // namespace canvora::engine1
