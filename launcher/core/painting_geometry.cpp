/*
 * Works out the size of a reduced picture and flips selection rows into storage order.
 */
#include "launcher/core/painting_geometry.h"

#include <algorithm>
#include <cstdint>

namespace canvora::launcher {

namespace {
constexpr int kAnalysisSide = 400;
constexpr int kShortestAnalysisSide = 8;

int Proportional(int side, int longer) {
    if (longer <= 0) return kShortestAnalysisSide;
    // For 4000 x 10 the short side is 10 * 400 / 4000 = 1, raised to 8.
    return std::max(kShortestAnalysisSide, static_cast<int>(std::int64_t(side) * kAnalysisSide / longer));
}
}  // namespace

PictureSize AnalysisCopySize(int width, int height) {
    if (height < width) return {kAnalysisSide, Proportional(height, width)};
    return {Proportional(width, height), kAnalysisSide};
}

ImageRect StoredRowsRect(const ImageRect& selection, int height) {
    // Top and bottom trade places: at height 100, rows 10 to 30 become 70 to 90.
    return {selection.left, height - selection.bottom, selection.right, height - selection.top};
}

}  // namespace canvora::launcher
