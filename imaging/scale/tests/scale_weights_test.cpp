#include <gtest/gtest.h>

#include "imaging/scale/scale_kernels.h"

TEST(ScaleWeights, BicubicTableAtWorkedFractions) {
    int table[4 * 256];
    IMAGE_MakeBicubicTable(table);
    struct Case { int fraction, w[4]; };
    const Case cases[] = {{0, {0, 256, 0, 0}}, {128, {-32, 160, 160, -32}}, {64, {-36, 228, 76, -12}}};
    for (const Case& c : cases)
        for (int t = 0; t < 4; ++t) EXPECT_EQ(table[4 * c.fraction + t], c.w[t]) << "fraction " << c.fraction << " tap " << t;
}

TEST(ScaleWeights, BezierTableAtWorkedFractions) {
    int table[4 * 256];
    IMAGE_MakeBezierTable(table);
    struct Case { int fraction, w[4]; };
    const Case cases[] = {{0, {75, 113, 56, 12}}, {128, {32, 96, 96, 32}}, {255, {9, 57, 113, 77}}};
    for (const Case& c : cases)
        for (int t = 0; t < 4; ++t) EXPECT_EQ(table[4 * c.fraction + t], c.w[t]) << "fraction " << c.fraction << " tap " << t;
    for (int k = 0; k < 256; ++k) {
        EXPECT_EQ(table[4 * k] + table[4 * k + 1] + table[4 * k + 2] + table[4 * k + 3], 256);
        for (int t = 0; t < 4; ++t) EXPECT_GE(table[4 * k + t], 0);
    }
}
