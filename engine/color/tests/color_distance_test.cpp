/*
 * Checks ColorDistance through its hue weight table, its transfer curve and the distances it
 * returns. The tables can be built by an explicit Build or by the first call to Distance, and
 * ready reads 1 after either. A test that reads a table directly must have one of those calls
 * before it.
 */
#include "engine/color/color_distance.h"

#include <gtest/gtest.h>

#include <random>

namespace canvora::engine {
namespace {

TEST(ColorDistanceTest, HueWeightsFollowTheKnots) {
    ColorDistance d;
    d.Build();
    // The values between knots lie on straight lines, truncated: hue 10 is 200 + 55 x 10 / 21 =
    // 226, and hue 251 is 100 + 100 x 41 / 42 = 197.
    const std::pair<int, int> expected[] = {
        {0, 200}, {10, 226}, {21, 255}, {42, 200}, {63, 100}, {84, 100}, {150, 100},
        {210, 100}, {231, 150}, {251, 197}, {252, 200}, {255, 200},
    };
    for (auto [hue, weight] : expected) EXPECT_EQ(d.hueWeight[hue], weight) << "hue " << hue;
    EXPECT_EQ(d.ready, 1);
}

TEST(ColorDistanceTest, BlackAndWhiteAreAbout150Apart) {
    ColorDistance d;
    EXPECT_EQ(d.Distance(0, 0, 0, 255, 255, 255), 150);
    EXPECT_EQ(d.ready, 1) << "built on first use";
    EXPECT_EQ(d.transfer[0], 0);
    EXPECT_EQ(d.transfer[255], 255);
}

TEST(ColorDistanceTest, ABluePairCountsAHundredOf255OfItsBlueDifference) {
    ColorDistance d;
    d.Build();
    // This reads transfer before any call to Distance, so the Build above is needed.
    const int expected = 100 * (d.transfer[250] - d.transfer[200]) / 255;
    EXPECT_EQ(d.Distance(0, 0, 200, 0, 0, 250), expected);
    EXPECT_GT(expected, 0);
}

TEST(ColorDistanceTest, CloseMiddleGreysCanBeZeroApart) {
    ColorDistance d;
    EXPECT_EQ(d.Distance(128, 128, 128, 131, 131, 131), 0);
}

TEST(ColorDistanceTest, OrangeIsMoreSensitiveThanGreen) {
    ColorDistance d;
    const int orange = d.Distance(255, 128, 0, 235, 108, 0);
    const int green = d.Distance(0, 255, 0, 0, 235, 0);
    EXPECT_GT(orange, green);
}

TEST(ColorDistanceTest, SymmetricZeroOnTheDiagonalAndInRange) {
    ColorDistance d;
    // The fixed seed repeats the same colour pairs on every run, so a failure can be reproduced.
    std::mt19937 random(3);
    for (int i = 0; i < 5000; ++i) {
        int c[6];
        for (int& v : c) v = static_cast<int>(random() % 256);
        const int ab = d.Distance(c[0], c[1], c[2], c[3], c[4], c[5]);
        ASSERT_EQ(ab, d.Distance(c[3], c[4], c[5], c[0], c[1], c[2]));
        ASSERT_GE(ab, 0);
        ASSERT_LE(ab, 255);
        ASSERT_EQ(d.Distance(c[0], c[1], c[2], c[0], c[1], c[2]), 0);
    }
    EXPECT_EQ(d.Distance(-50, 0, 0, 300, 255, 255), d.Distance(0, 0, 0, 255, 255, 255)) << "clamped";
}

}  // namespace
}  // namespace canvora::engine
