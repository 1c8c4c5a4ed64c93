// The colour ramp: stops blended at their positions, and a ramp that stays
// between its stops' colours whatever the stop list holds.
#include <gtest/gtest.h>

#include <algorithm>

#include "act/render/paint/color_ramp.h"

namespace canvora::act {
namespace {

ActGradient Stops(std::initializer_list<std::array<int, 5>> stops) {
    ActGradient g;
    g.stopCount = static_cast<std::int16_t>(stops.size());
    std::size_t i = 0;
    for (const auto& s : stops) {
        g.position[i] = std::uint8_t(s[0]);
        g.colours.red[i] = std::uint8_t(s[1]);
        g.colours.green[i] = std::uint8_t(s[2]);
        g.colours.blue[i] = std::uint8_t(s[3]);
        g.colours.alpha[i] = std::uint8_t(s[4]);
        ++i;
    }
    return g;
}

TEST(ColorRamp, BlendsBetweenTheStopsAroundEachEntry) {
    ColorRamp ramp;
    ramp.Build(Stops({{0, 255, 0, 0, 255}, {128, 0, 255, 0, 128}, {255, 0, 0, 255, 0}}), 255);
    EXPECT_EQ(ramp.Length(), 255);
    EXPECT_EQ(ramp.At(0).red, 255);
    EXPECT_EQ(ramp.At(64).red, 255 - 255 * 64 / 128);
    EXPECT_EQ(ramp.At(64).green, 255 * 64 / 128);
    EXPECT_EQ(ramp.At(128).green, 255);
    EXPECT_EQ(ramp.At(128).alpha, 128);
    EXPECT_EQ(ramp.At(255).blue, 255);
    EXPECT_EQ(ramp.At(255).alpha, 0);
    // Indices outside the ramp read its ends.
    EXPECT_EQ(ramp.At(-5).red, 255);
    EXPECT_EQ(ramp.At(9999).blue, 255);
}

TEST(ColorRamp, ALengthOfNoneHoldsTheFirstColourAndALongOneIsCut) {
    ColorRamp ramp;
    ramp.Build(Stops({{0, 10, 20, 30, 40}, {255, 0, 0, 0, 0}}), 0);
    EXPECT_EQ(ramp.Length(), 0);
    EXPECT_EQ(ramp.At(0).red, 10);
    EXPECT_EQ(ramp.At(0).alpha, 40);
    ramp.Build(Stops({{0, 0, 0, 0, 0}, {255, 200, 0, 0, 0}}), 100000);
    EXPECT_EQ(ramp.Length(), ColorRamp::kMaxLength);
    EXPECT_EQ(ramp.At(ColorRamp::kMaxLength).red, 200);
}

// Stop lists no writer makes: every entry stays inside the range of the
// stops' own channels, and only the named stops are read.
TEST(ColorRamp, HostileStopListsStayBetweenTheirColours) {
    struct Case {
        const char* what;
        ActGradient gradient;
    };
    ActGradient backwards = Stops({{200, 100, 0, 0, 255}, {50, 150, 255, 0, 0}, {100, 200, 0, 255, 100}});
    ActGradient lateStart = Stops({{120, 40, 40, 40, 40}, {200, 220, 220, 220, 220}});
    ActGradient earlyEnd = Stops({{0, 40, 40, 40, 40}, {100, 220, 220, 220, 220}});
    // Sixteen stops ending below 255: the search stops at the last one
    // instead of reading the slot after it.
    ActGradient sixteen;
    sixteen.stopCount = 16;
    for (std::size_t i = 0; i < 16; ++i) {
        sixteen.position[i] = std::uint8_t(i * 10);
        sixteen.colours.red[i] = sixteen.colours.green[i] = sixteen.colours.blue[i] = sixteen.colours.alpha[i] =
            std::uint8_t(100 + i);
    }
    ActGradient tooMany = sixteen;
    tooMany.stopCount = 32767;
    for (const Case& c : {Case{"backwards", backwards}, Case{"late start", lateStart}, Case{"early end", earlyEnd},
                          Case{"sixteen short", sixteen}, Case{"count 32767", tooMany}}) {
        SCOPED_TRACE(c.what);
        const int count = std::min<int>(c.gradient.stopCount, 16);
        const auto& red = c.gradient.colours.red;
        const int low = *std::min_element(red.begin(), red.begin() + count);
        const int high = *std::max_element(red.begin(), red.begin() + count);
        ColorRamp ramp;
        ramp.Build(c.gradient, 300);
        for (int k = 0; k <= 300; ++k) {
            EXPECT_GE(ramp.At(k).red, low) << k;
            EXPECT_LE(ramp.At(k).red, high) << k;
        }
    }
    ColorRamp ramp;
    ramp.Build(sixteen, 255);
    EXPECT_EQ(ramp.At(255).red, 115);  // the last stop, not a byte beyond it
    ramp.Build(lateStart, 255);
    EXPECT_EQ(ramp.At(0).red, 40);
}

TEST(ColorRamp, OneStopPaintsItsColourAndNoneIsTransparent) {
    ColorRamp ramp;
    ActGradient one = Stops({{90, 1, 2, 3, 4}, {255, 200, 200, 200, 200}});
    one.stopCount = 1;
    ramp.Build(one, 50);
    for (int k : {0, 25, 50}) {
        EXPECT_EQ(ramp.At(k).red, 1);
        EXPECT_EQ(ramp.At(k).alpha, 4);
    }
    one.stopCount = -3;
    ramp.Build(one, 50);
    EXPECT_EQ(ramp.At(25).red, 0);
    EXPECT_EQ(ramp.At(25).alpha, 0);
}

}  // namespace
}  // namespace canvora::act
