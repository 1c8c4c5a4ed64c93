#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>

#include "imaging/color/color_hcl.h"

using canvora::imaging::ColorHcl;
using canvora::imaging::HclToRgb;
using canvora::imaging::RgbToHcl;

namespace {

int LightnessOf(int r, int g, int b) { return (77 * r + 151 * g + 28 * b) >> 8; }

struct RoundTripCase {
    int r, g, b;
    int hue, chroma, lightness;
    int backR, backG, backB;
    int result;
};

void PrintTo(const RoundTripCase& k, std::ostream* os) {
    *os << "(" << k.r << "," << k.g << "," << k.b << ")";
}

class HclKnownColours : public testing::TestWithParam<RoundTripCase> {};

TEST_P(HclKnownColours, ConvertsBothWays) {
    const RoundTripCase& k = GetParam();
    ColorHcl c{k.r, k.g, k.b, -1, -1, -1};
    RgbToHcl(&c);
    EXPECT_EQ(c.hue, k.hue);
    EXPECT_EQ(c.chroma, k.chroma);
    EXPECT_EQ(c.lightness, k.lightness);
    c.red = c.green = c.blue = -1;
    EXPECT_EQ(HclToRgb(&c), k.result);
    EXPECT_EQ(c.red, k.backR);
    EXPECT_EQ(c.green, k.backG);
    EXPECT_EQ(c.blue, k.backB);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HclKnownColours,
    testing::Values(
        // Pure red loses a step in red and would need -1 in green and blue: clamped.
        RoundTripCase{255, 0, 0, 0, 255, 76, 254, 0, 0, 0},
        RoundTripCase{200, 100, 50, 14, 150, 124, 199, 99, 49, 1},
        // Greys: hue is half the lightness plus 168, wrapped, and they return exactly.
        RoundTripCase{255, 255, 255, 43, 0, 255, 255, 255, 255, 1},
        RoundTripCase{128, 128, 128, 232, 0, 128, 128, 128, 128, 1},
        RoundTripCase{0, 0, 0, 168, 0, 0, 0, 0, 0, 1},
        RoundTripCase{167, 167, 167, 251, 0, 167, 167, 167, 167, 1},
        RoundTripCase{168, 168, 168, 0, 0, 168, 168, 168, 168, 1}));

struct ForwardCase {
    int r, g, b;
    int hue, chroma, lightness;
};

void PrintTo(const ForwardCase& k, std::ostream* os) {
    *os << "(" << k.r << "," << k.g << "," << k.b << ")";
}

class HclForward : public testing::TestWithParam<ForwardCase> {};

TEST_P(HclForward, HueChromaLightness) {
    const ForwardCase& k = GetParam();
    ColorHcl c{k.r, k.g, k.b, 0, 0, 0};
    RgbToHcl(&c);
    EXPECT_EQ(c.hue, k.hue);
    EXPECT_EQ(c.chroma, k.chroma);
    EXPECT_EQ(c.lightness, k.lightness);
    EXPECT_EQ(c.red, k.r);
    EXPECT_EQ(c.green, k.g);
    EXPECT_EQ(c.blue, k.b);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HclForward,
    testing::Values(ForwardCase{0, 255, 0, 84, 255, 150}, ForwardCase{0, 0, 255, 168, 255, 27},
                    // Tie for the maximum: red's branch wins, so hue is (G - B) x 42 / C.
                    ForwardCase{255, 255, 0, 42, 255, 227},
                    // Tie green = blue: green's branch wins, (B - R) x 42 / C + 84.
                    ForwardCase{0, 255, 255, 126, 255, 178},
                    // Negative hue wraps: (0 - 255) x 42 / 255 + 252.
                    ForwardCase{255, 0, 255, 210, 255, 104},
                    // Truncation toward zero of a negative quotient: -41.something -> -41.
                    ForwardCase{255, 1, 250, 211, 254, 104}));

TEST(HclToRgb, HueOutsideTheCircleGivesBlack) {
    for (int hue : {252, 300, -1, -100}) {
        ColorHcl c{9, 9, 9, hue, 100, 100};
        EXPECT_EQ(HclToRgb(&c), 1) << hue;
        EXPECT_EQ(c.red, 0);
        EXPECT_EQ(c.green, 0);
        EXPECT_EQ(c.blue, 0);
    }
}

TEST(HclToRgb, OutOfRangeChromaAndLightnessAreClampedNotOverflowed) {
    ColorHcl c{0, 0, 0, 100, 2000000000, 2000000000};
    EXPECT_EQ(HclToRgb(&c), 0);
    for (int v : {c.red, c.green, c.blue}) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 255);
    }
}

TEST(HclConversions, NullRecordIsIgnored) {
    RgbToHcl(nullptr);
    EXPECT_EQ(HclToRgb(nullptr), 0);
}

// Over every 24-bit colour: the round trip stays within the measured bound
// (7 steps per channel), never raises the lightness and loses at most 1 step
// of it (2 when a channel had to be clamped).
TEST(HclRoundTrip, EveryColourStaysWithinTheBoundAndKeepsLightness) {
    int worstChannel = 0;
    int worstLightness = 0;
    int worstClampedLightness = 0;
    for (int r = 0; r < 256; ++r) {
        for (int g = 0; g < 256; ++g) {
            for (int b = 0; b < 256; ++b) {
                ColorHcl c{r, g, b, 0, 0, 0};
                RgbToHcl(&c);
                const int lightness = c.lightness;
                const int result = HclToRgb(&c);
                worstChannel = std::max({worstChannel, std::abs(c.red - r), std::abs(c.green - g),
                                         std::abs(c.blue - b)});
                const int drift = LightnessOf(c.red, c.green, c.blue) - lightness;
                ASSERT_LE(drift, 0) << r << "," << g << "," << b;
                if (result) {
                    worstLightness = std::max(worstLightness, -drift);
                } else {
                    worstClampedLightness = std::max(worstClampedLightness, -drift);
                }
            }
        }
    }
    EXPECT_LE(worstChannel, 7);
    EXPECT_LE(worstLightness, 1);
    EXPECT_LE(worstClampedLightness, 2);
}

}  // namespace
