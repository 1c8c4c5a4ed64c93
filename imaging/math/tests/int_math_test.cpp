// The integer square root and the tangent table against their definitions.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "imaging/math/int_sqrt.h"
#include "imaging/math/tangent_table.h"

namespace canvora::imaging {
namespace {

TEST(IntSqrt, IsTheFloorOfTheRoot) {
    EXPECT_EQ(IntSqrt(0), 0);
    EXPECT_EQ(IntSqrt(-4), 0);
    EXPECT_EQ(IntSqrt(15), 3);
    EXPECT_EQ(IntSqrt(16), 4);
    for (int a = 1; a < 200000; ++a) {
        const int r = IntSqrt(a);
        // These two bounds together admit only the floor, so no floating-point root is needed as a
        // reference.
        ASSERT_LE(static_cast<long long>(r) * r, a) << a;
        ASSERT_GT(static_cast<long long>(r + 1) * (r + 1), a) << a;
    }
    // Squares and their neighbours up to the largest int.
    for (long long r = 1000; r <= 46340; r += 331) {
        // 46340 is the largest root whose square, 2147395600, fits an int, so the cast loses
        // nothing.
        const int s = static_cast<int>(r * r);
        EXPECT_EQ(IntSqrt(s), r);
        EXPECT_EQ(IntSqrt(s - 1), r - 1);
    }
    EXPECT_EQ(IntSqrt(INT_MAX), 46340);
}

TEST(TangentTable, HoldsTheScaledTangents) {
    const TangentTable table;
    EXPECT_EQ(table[0], 245);
    EXPECT_EQ(table[1], 491);
    EXPECT_EQ(table[2], 737);
    EXPECT_EQ(table[30], 9520);
    // The table's angle step is slightly under 2 * pi / 256, so the last tangent falls just short
    // of 1 and truncates to 9999.
    EXPECT_EQ(table[31], 9999);
    // VectorAngle stops at the first entry that reaches the ratio, which is only right while the
    // entries rise.
    for (int i = 1; i < TangentTable::kEntries; ++i) EXPECT_GT(table[i], table[i - 1]);
}

TEST(TangentTable, VectorAngleGivesTheDirectionInTurnsOf256) {
    const TangentTable table;
    struct Case {
        int dx, dy, angle;
    };
    // (100, 1) has ratio 100, below the first entry 245, and stays on the axis; (100, 3) has ratio
    // 300, passes it and gives 1.
    const Case cases[] = {{0, 0, 0},   {1, 0, 0},     {0, 1, 64},    {-1, 0, 128},  {0, -1, 192},
                          {1, 1, 32},  {-1, 1, 96},   {-1, -1, 160}, {1, -1, 224},  {5, 0, 0},
                          {100, 1, 0}, {-100, 1, 128}, {1, -100, 192}, {100, 3, 1}};
    for (const Case& c : cases) EXPECT_EQ(table.VectorAngle(c.dx, c.dy), c.angle) << c.dx << "," << c.dy;
    // Within one step of the true direction everywhere on a ring.
    for (int a = 0; a < 256; ++a) {
        const double t = a * 2 * M_PI / 256;
        const int dx = static_cast<int>(std::lround(1000 * std::cos(t)));
        const int dy = static_cast<int>(std::lround(1000 * std::sin(t)));
        const int got = table.VectorAngle(dx, dy);
        // Wraps the difference into -128..127 so that 255 and 0 count as neighbours: 255 + 384 =
        // 639, 639 % 256 = 127, and 127 - 128 = -1.
        const int diff = std::abs(((got - a) % 256 + 384) % 256 - 128);
        EXPECT_LE(diff, 1) << a;
    }
}

}  // namespace
}  // namespace canvora::imaging
