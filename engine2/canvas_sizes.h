// The sizes a run derives from its picture: every side at least 32, and the
// analysis copy with its longer side 400.
#pragma once

#include <climits>
#include <cstdint>

namespace canvora::engine2 {

inline constexpr int kSmallestSide = 32;
inline constexpr int kAnalysisSide = 400;

struct SideSizes {
    int width;
    int height;
};

// A side raised to the smallest a run works with; a side beyond the int
// range (the record's sizes are unsigned) is read as the largest int.
inline int AtLeastSmallest(std::int64_t side) {
    if (side < kSmallestSide) return kSmallestSide;
    return side > INT_MAX ? INT_MAX : static_cast<int>(side);
}

// The canvas size of a source picture.
inline SideSizes CanvasSize(int width, int height) { return {AtLeastSmallest(width), AtLeastSmallest(height)}; }

// The analysis size made from a canvas when the host gives no reduced copy.
inline SideSizes AnalysisSize(SideSizes canvas) {
    const std::int64_t w = canvas.width, h = canvas.height;
    if (w > h) return {kAnalysisSide, AtLeastSmallest(h * kAnalysisSide / w)};
    return {AtLeastSmallest(w * kAnalysisSide / h), kAnalysisSide};
}

}  // namespace canvora::engine2
