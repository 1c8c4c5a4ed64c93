// The sizes a run derives from its picture: every side at least 32, and the
// analysis copy with its longer side 400.
#pragma once

#include <cstdint>

#include "engine/frame/smallest_side.h"

namespace canvora::engine2 {

using engine::AtLeastSmallest;
using engine::kSmallestSide;
inline constexpr int kAnalysisSide = 400;

struct SideSizes {
    int width;
    int height;
};

// The canvas size of a source picture.
inline SideSizes CanvasSize(int width, int height) { return {AtLeastSmallest(width), AtLeastSmallest(height)}; }

// The analysis size made from a canvas when the host gives no reduced copy.
inline SideSizes AnalysisSize(SideSizes canvas) {
    const std::int64_t w = canvas.width, h = canvas.height;
    if (w > h) return {kAnalysisSide, AtLeastSmallest(h * kAnalysisSide / w)};
    return {AtLeastSmallest(w * kAnalysisSide / h), kAnalysisSide};
}

}  // namespace canvora::engine2
