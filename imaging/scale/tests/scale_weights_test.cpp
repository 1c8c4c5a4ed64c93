/*
 * Pins the integer arithmetic under the scaling kernels to worked numbers. The two table tests
 * fill 256 rows of four weights, indexed as 4 x fraction + tap, and compare chosen rows. The
 * divider test compares FastDivider with the built-in 64-bit division at values where a rounding
 * slip would show.
 */
#include <gtest/gtest.h>

#include "imaging/scale/fast_divider.h"
#include "imaging/scale/scale_kernels.h"

TEST(ScaleWeights, BicubicTableAtWorkedFractions) {
    int table[4 * 256];
    IMAGE_MakeBicubicTable(table);
    struct Case { int fraction, w[4]; };
    // Each of these rows adds up to 256, so flat areas keep their value: at 64 it is -36 + 228 +
    // 76 - 12.
    const Case cases[] = {{0, {0, 256, 0, 0}}, {128, {-32, 160, 160, -32}}, {64, {-36, 228, 76, -12}}};
    for (const Case& c : cases)
        for (int t = 0; t < 4; ++t) EXPECT_EQ(table[4 * c.fraction + t], c.w[t]) << "fraction " << c.fraction << " tap " << t;
}

TEST(ScaleWeights, BezierTableAtWorkedFractions) {
    int table[4 * 256];
    IMAGE_MakeBezierTable(table);
    struct Case { int fraction, w[4]; };
    // The values fit cubic Bernstein weights at (1 + fraction / 256) / 3, the first three
    // truncated and the last taking the rest: at 0, 75 + 113 + 56 leaves 12 of 256.
    const Case cases[] = {{0, {75, 113, 56, 12}}, {128, {32, 96, 96, 32}}, {255, {9, 57, 113, 77}}};
    for (const Case& c : cases)
        for (int t = 0; t < 4; ++t) EXPECT_EQ(table[4 * c.fraction + t], c.w[t]) << "fraction " << c.fraction << " tap " << t;
    for (int k = 0; k < 256; ++k) {
        EXPECT_EQ(table[4 * k] + table[4 * k + 1] + table[4 * k + 2] + table[4 * k + 3], 256);
        for (int t = 0; t < 4; ++t) EXPECT_GE(table[4 * k + t], 0);
    }
}

TEST(ScaleWeights, FastDividerEqualsTruncatingDivision) {
    const std::uint64_t divisors[] = {1, 2, 3, 7, 65, 4225, 65536, 99991, (1ull << 32) - 1, 1ull << 32,
                                      (1ull << 32) + 1, (1ull << 40) + 17};
    const std::uint64_t totals[] = {0, 1, 2, 64, 65, 4224, 4225, 4226, 255ull * 4225, 255ull * 4225 - 1,
                                    (1ull << 32) - 1, 1ull << 32, (1ull << 53) + 1, (1ull << 62) + 12345};
    for (const std::uint64_t divisor : divisors) {
        const FastDivider divider(divisor);
        for (const std::uint64_t total : totals) EXPECT_EQ(divider.Divide(total), total / divisor) << total << " / " << divisor;
        // Multiples and their neighbours, where a rounded reciprocal would slip.
        for (const std::uint64_t q : {1ull, 17ull, 255ull, 256ull, 65537ull}) {
            const std::uint64_t m = q * divisor;
            for (const std::uint64_t t : {m - 1, m, m + 1}) EXPECT_EQ(divider.Divide(t), t / divisor) << t << " / " << divisor;
        }
    }
    // Every 32-bit numerator near the multiples of a few odd divisors.
    for (const std::uint64_t divisor : {3ull, 641ull, 6700417ull}) {
        const FastDivider divider(divisor);
        // Spans 3 x divisor numerators, so each remainder turns up three times at the top of the
        // 32-bit range.
        for (std::uint64_t t = 0xFFFFFFFFull; t > 0xFFFFFFFFull - 3 * divisor; --t)
            ASSERT_EQ(divider.Divide(t), t / divisor) << t;
    }
}
