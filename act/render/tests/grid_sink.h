// A coverage sink for the tests: the coverage of every finished row summed in
// a grid of display rows, with each row checked to stay inside the target.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "act/render/scan_converter.h"

namespace canvora::act {

class GridSink : public CoverageSink {
public:
    GridSink(int width, int height) : width_(width), height_(height), grid_(std::size_t(width) * height, 0) {}
    void ShadeRow(const CoverageRow& row) override {
        EXPECT_LE(0, row.left);
        EXPECT_LE(row.left, row.right);
        EXPECT_LT(row.right, width_);
        ASSERT_GE(row.storedRow, 0);
        ASSERT_LT(row.storedRow, height_);
        const int display = height_ - 1 - row.storedRow;
        for (int x = row.left; x <= row.right; ++x) At(x, display) += row.coverage[x];
        if (row.edges)
            for (int x = row.left; x <= row.right; ++x) {
                EXPECT_GE(row.edges->count[x], 0);
                EXPECT_GE(row.edges->relative[x], 0);
                edgePixels_ += row.edges->count[x] > 0;
            }
        ++rows_;
    }
    int& At(int x, int y) { return grid_[std::size_t(y) * width_ + x]; }
    int Total() const {
        int total = 0;
        for (int v : grid_) total += v;
        return total;
    }
    int rows_ = 0;
    int edgePixels_ = 0;

private:
    int width_, height_;
    std::vector<int> grid_;
};

}  // namespace canvora::act
