// Reads an analysis-size picture at every canvas pixel of one canvas row, with
// the numbers of Abstract::SampleColor and Abstract::SampleEdge (the same
// cells, fractions and truncations), for passes that visit every canvas
// pixel: each column's cell is worked out once per pass and each map row is
// interpolated along x once, instead of per pixel.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine2/analysis/bilinear_sample.h"
#include "engine/planes/image_plane.h"
#include "imaging/math/lanes.h"

namespace canvora::engine2 {

class CanvasRowSampler {
public:
    // plane: the analysis picture (1 or 3 bytes per pixel), kept mapped by
    // the caller for as long as the sampler is used.
    CanvasRowSampler(const engine::ImagePlane& plane, int canvasWidth, int canvasHeight)
        : plane_(plane), canvasHeight_(canvasHeight), channels_(plane.bytesPerPixel) {
        const int size = canvasWidth * channels_;
        columns_.resize(static_cast<std::size_t>(canvasWidth));
        upper_.resize(static_cast<std::size_t>(size));
        lower_.resize(static_cast<std::size_t>(size));
        values_.resize(static_cast<std::size_t>(size));
        for (int x = 0; x < canvasWidth; ++x) {
            const BilinearCell cell = CellOf(std::int64_t{x} * plane.width * 256 / canvasWidth, plane.width);
            const int second = plane.width > 1 ? cell.index + 1 : cell.index;
            columns_[static_cast<std::size_t>(x)] = {cell.index * channels_, second * channels_, cell.fraction};
        }
    }

    // Samples canvas row y (storage order); Row() then holds the values,
    // channels interleaved as in the picture (B, G, R or one value).
    void LoadRow(int y) {
        const BilinearCell cell = CellOf(std::int64_t{y} * plane_.height * 256 / canvasHeight_, plane_.height);
        const int second = plane_.height > 1 ? cell.index + 1 : cell.index;
        if (cell.index != upperRow_) {
            if (cell.index == lowerRow_) {
                std::swap(upper_, lower_);
                upperRow_ = lowerRow_;
                lowerRow_ = -1;
            } else {
                AlongX(cell.index, upper_);
                upperRow_ = cell.index;
            }
        }
        if (second != lowerRow_) {
            AlongX(second, lower_);
            lowerRow_ = second;
        }
        // Four values at a time (one register on every x86-64), the rest one by one.
        using imaging::I32x4;
        const int f = cell.fraction;
        const std::size_t n = values_.size();
        std::size_t i = 0;
        for (; i + 4 <= n; i += 4) {
            const I32x4 a = imaging::Load<I32x4>(&upper_[i]), b = imaging::Load<I32x4>(&lower_[i]);
            imaging::Store(&values_[i], a + (b - a) * f / 256);
        }
        for (; i < n; ++i) values_[i] = upper_[i] + (lower_[i] - upper_[i]) * f / 256;
    }

    const int* Row() const { return values_.data(); }

private:
    struct Column {
        int first, second;  // byte offsets of the two cells in a map row
        int fraction;       // 0..256 toward the second
    };

    void AlongX(int mapRow, std::vector<int>& out) const {
        const std::uint8_t* row = plane_.Row(mapRow);
        int* o = out.data();
        for (const Column& c : columns_)
            for (int k = 0; k < channels_; ++k) {
                const int a = row[c.first + k], b = row[c.second + k];
                *o++ = a + (b - a) * c.fraction / 256;
            }
    }

    engine::ImagePlane plane_;
    int canvasHeight_;
    int channels_;
    std::vector<Column> columns_;
    std::vector<int> upper_, lower_, values_;  // interpolated along x: map rows upperRow_, lowerRow_
    int upperRow_ = -1;
    int lowerRow_ = -1;
};

}  // namespace canvora::engine2
