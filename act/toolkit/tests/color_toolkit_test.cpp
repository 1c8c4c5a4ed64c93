#include <gtest/gtest.h>

#include <climits>

#include "act/toolkit/color_distances.h"
#include "act/toolkit/color_models.h"

using namespace canvora::act;

namespace {
ColorHcl Rgb(int r, int g, int b) { return ColorHcl{r, g, b, 0, 0, 0}; }
}  // namespace

// act's colour models are the library's and the engine's; these are the
// cases act's renderer relies on.
TEST(ActColorModels, HclRoundTripsAndClamps) {
    ColorHcl c = Rgb(200, 100, 50);
    RgbToHcl(&c);
    EXPECT_EQ(c.hue, 14);
    EXPECT_EQ(c.chroma, 150);
    EXPECT_EQ(c.lightness, 124);
    EXPECT_EQ(HclToRgb(&c), 1);
    EXPECT_EQ((std::tuple{c.red, c.green, c.blue}), (std::tuple{199, 99, 49}));

    c = Rgb(255, 255, 0);
    RgbToHcl(&c);
    EXPECT_EQ((std::tuple{c.hue, c.chroma, c.lightness}), (std::tuple{42, 255, 227}));
    EXPECT_EQ(HclToRgb(&c), 0);  // blue comes out as -1
    EXPECT_EQ((std::tuple{c.red, c.green, c.blue}), (std::tuple{254, 254, 0}));

    c = Rgb(0, 0, 0);
    RgbToHcl(&c);
    EXPECT_EQ(c.hue, 168);
    c = Rgb(255, 255, 255);
    RgbToHcl(&c);
    EXPECT_EQ(c.hue, 43);

    c = ColorHcl{9, 9, 9, 252, 10, 100};
    EXPECT_EQ(HclToRgb(&c), 1);
    EXPECT_EQ((std::tuple{c.red, c.green, c.blue}), (std::tuple{0, 0, 0}));
    c = ColorHcl{0, 0, 0, 100, 255, 20};
    EXPECT_EQ(HclToRgb(&c), 0);
}

TEST(ActColorModels, HlsRoundTrips) {
    ColorHcl c = Rgb(200, 100, 50);
    RgbToHls(&c);
    EXPECT_EQ((std::tuple{c.hue, c.chroma, c.lightness}), (std::tuple{14, 153, 125}));
    HlsToRgb(&c);
    EXPECT_EQ((std::tuple{c.red, c.green, c.blue}), (std::tuple{200, 100, 50}));
    c = Rgb(0, 0, 255);
    RgbToHls(&c);
    EXPECT_EQ((std::tuple{c.hue, c.chroma, c.lightness}), (std::tuple{168, 255, 128}));
    HlsToRgb(&c);
    EXPECT_EQ((std::tuple{c.red, c.green, c.blue}), (std::tuple{1, 1, 255}));
}

TEST(ActColorModels, CmyIsTheComplement) {
    ColorCmy c{};
    c.red = 0, c.green = 100, c.blue = 255;
    RgbToCmy(&c);
    EXPECT_EQ((std::tuple{c.cyan, c.magenta, c.yellow}), (std::tuple{255, 155, 0}));
    c.red = c.green = c.blue = -1;
    CmyToRgb(&c);
    EXPECT_EQ((std::tuple{c.red, c.green, c.blue}), (std::tuple{0, 100, 255}));
    RgbToCmy(nullptr);
    CmyToRgb(nullptr);
}

TEST(HueWeightedDistance, CountsBluesLeast) {
    // Greys: weight 0, a sixth of the channel differences.
    EXPECT_EQ(HueWeightedDistance(0, 0, 0, 60, 60, 60), 126 * 180 / 756);
    EXPECT_EQ(HueWeightedDistance(10, 20, 15, 10, 20, 15), 0);
    // Yellows (hue 42, farthest from blue): a third.
    EXPECT_EQ(HueWeightedDistance(255, 255, 0, 200, 200, 0), 252 * 110 / 756);
    // Blues: weight 0 too.
    EXPECT_EQ(HueWeightedDistance(0, 0, 255, 0, 0, 195), 126 * 60 / 756);
    // The larger weight of the two counts; symmetric.
    EXPECT_EQ(HueWeightedDistance(0, 0, 255, 255, 255, 0), HueWeightedDistance(255, 255, 0, 0, 0, 255));
    EXPECT_EQ(HueWeightedDistance(0, 0, 255, 255, 255, 0), 252 * 765 / 756);
    // A red whose hue is negative before folding: 255, 0, 128 lies 63 from blue.
    EXPECT_EQ(HueWeightedDistance(255, 0, 128, 255, 0, 128 - 42), (63 + 126) * 42 / 756);
    // Channels outside bytes are clamped.
    EXPECT_EQ(HueWeightedDistance(INT_MIN, -5, 0, INT_MAX, 900, 255), HueWeightedDistance(0, 0, 0, 255, 255, 255));
}

TEST(MagentaWeightedDistance, CountsMagentasLikeReds) {
    MagentaWeightedDistance act;
    canvora::engine::ColorDistance engine;
    EXPECT_EQ(act.Distance(10, 10, 10, 10, 10, 10), 0);
    EXPECT_EQ(act.Distance(0, 0, 0, 255, 255, 255), 150);
    EXPECT_EQ(act.ready, 1);
    engine.Build();
    for (int hue = 0; hue < 168; ++hue) EXPECT_EQ(act.hueWeight[hue], engine.hueWeight[hue]) << hue;
    const std::pair<int, int> knots[] = {{168, 100}, {189, 150}, {209, 197}, {210, 200}, {231, 200}, {255, 200}};
    for (auto [hue, weight] : knots) EXPECT_EQ(act.hueWeight[hue], weight) << hue;
    // Two magentas: act counts their difference twice what the engine does.
    const int a = act.Distance(220, 30, 220, 180, 30, 180), e = engine.Distance(220, 30, 220, 180, 30, 180);
    EXPECT_EQ(a, 2 * e);
    // Prepared colours are weighed the same way.
    MagentaWeightedDistance prepared;
    EXPECT_EQ(MagentaWeightedDistance::Between(prepared.Prepare(220, 30, 220), prepared.Prepare(180, 30, 180)), a);
}
