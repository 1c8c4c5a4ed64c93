// The scan conversion as it was first written: every band measured at every
// column it spans, one subsample byte per column. Kept as the slow reference
// the fast scan converter must match byte for byte (coverage and every
// edge-distance sum), on any shape.
#pragma once

#include <cstdint>
#include <vector>

#include "act/render/scan_converter.h"

namespace canvora::act {

class ReferenceScanConverter {
public:
    // As ScanConverter::Fill.
    int Fill(const EdgeList& edges, const ScanSettings& settings, CoverageSink& sink);

private:
    // Marks columns left..right of the current subsample row with the
    // distance to the centre segment from (x0, y0) radius w0 to (x1, y1)
    // radius w1 where that is nearer than what the column holds. A radius of
    // 0 or less at the nearest point leaves the column as it was.
    void SetLineEdge(int left, int right, int y, int x0, int y0, int w0, int x1, int y1, int w1);
    void Prepare(const ScanSettings& settings);
    void FillSpan(std::int64_t left, std::int64_t right);
    void MarkColumns(int left, int right);
    void AccumulateRow();
    void FlushRow(int pixelRow, CoverageSink& sink);

    ScanSettings settings_;
    int subsampleWidth_ = 0;
    int increment_ = 0;
    // The current subsample row and the columns it touched.
    std::vector<std::uint8_t> subsamples_;
    int touchedLeft_ = 0, touchedRight_ = -1;
    // The pixel row being completed and its columns.
    std::vector<std::uint8_t> coverage_;
    int rowLeft_ = 0, rowRight_ = -1;
    // Edge-distance measure: per subsample of the current row, then per pixel.
    std::vector<int> relative_, distance_, offsetX_, offsetY_;
    int edgeLeft_ = 0, edgeRight_ = -1;
    std::vector<int> pixelCount_;
    std::vector<std::int64_t> pixelRelative_, pixelDistance_, pixelOffsetX_, pixelOffsetY_;
    std::vector<int> active_;
    std::vector<int> crossings_;
};

}  // namespace canvora::act
