#include <gtest/gtest.h>

#include <vector>

#include "act/toolkit/histogram.h"
#include "imaging/testing/test_pictures.h"

using namespace canvora::act;
using canvora::imaging::testing::MakePicture;

namespace {
Histogram Hill(std::initializer_list<std::pair<int, std::int64_t>> entries) {
    Histogram h{};
    for (auto [i, v] : entries) h[i] = v;
    return h;
}
}  // namespace

TEST(SmoothHistogram, MeansInPlaceKeepingTheEnds) {
    Histogram h = Hill({{0, 100}, {1, 8}, {2, 0}, {255, 40}});
    SmoothHistogram(h, 1);
    EXPECT_EQ(h[0], 100);
    EXPECT_EQ(h[1], (8 + (100 + 0) / 2) / 2);  // 29
    EXPECT_EQ(h[2], (0 + (29 + 0) / 2) / 2);   // 7, from the updated left neighbour
    EXPECT_EQ(h[3], (0 + (7 + 0) / 2) / 2);    // 1
    EXPECT_EQ(h[254], (0 + (0 + 40) / 2) / 2);
    EXPECT_EQ(h[255], 40);

    Histogram flat;
    flat.fill(77);
    SmoothHistogram(flat, 5);
    for (std::int64_t v : flat) EXPECT_EQ(v, 77);
    Histogram none = h;
    SmoothHistogram(none, 0);
    EXPECT_EQ(none, h);
}

TEST(HistogramPercentile, FindsWhereTheRunningSumReachesTheTarget) {
    std::vector<std::int64_t> h{5, 0, 10, 5, 0};
    EXPECT_EQ(HistogramPercentile(5, 0, h), 0);
    EXPECT_EQ(HistogramPercentile(5, 5, h), 0);
    EXPECT_EQ(HistogramPercentile(5, 6, h), 2);
    EXPECT_EQ(HistogramPercentile(5, 20, h), 3);
    EXPECT_EQ(HistogramPercentile(5, 21, h), 4);  // never reached: the last index
    EXPECT_EQ(HistogramPercentile(3, 21, h), 2);
    // A count beyond the entries held reads only those held.
    EXPECT_EQ(HistogramPercentile(1000, 21, h), 4);
    EXPECT_EQ(HistogramPercentile(0, 1, h), 0);
    EXPECT_EQ(HistogramPercentile(-5, 1, h), 0);
    // A negative target clears the counted entries.
    EXPECT_EQ(HistogramPercentile(3, -1, h), 0);
    EXPECT_EQ(h, (std::vector<std::int64_t>{0, 0, 0, 5, 0}));
    EXPECT_EQ(HistogramPercentile(1000, -1, h), 0);
    EXPECT_EQ(h, (std::vector<std::int64_t>(5, 0)));
}

TEST(EqualizingTable, SpreadsTheLevels) {
    // Two levels of equal count: half way, then the top.
    Histogram two = Hill({{50, 10}, {200, 10}});
    auto t = EqualizingTable(two);
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[49], 0);
    EXPECT_EQ(t[50], 127);
    EXPECT_EQ(t[199], 127);
    EXPECT_EQ(t[200], 255);
    EXPECT_EQ(t[255], 255);
    Histogram even;
    even.fill(1);
    t = EqualizingTable(even);
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[1], 1);
    EXPECT_EQ(t[128], 128);
    EXPECT_EQ(t[255], 255);
    // Every count on level 0 leaves no range: the identity.
    t = EqualizingTable(Hill({{0, 1000}}));
    for (int i = 0; i < 256; ++i) EXPECT_EQ(t[i], i);
    t = EqualizingTable(Hill({{9, 1000}}));
    EXPECT_EQ(t[8], 0);
    EXPECT_EQ(t[9], 255);
    // Negative counts stay within bytes.
    t = EqualizingTable(Hill({{0, 5}, {10, -20}, {20, 30}}));
    EXPECT_EQ(t[10], 0);
    EXPECT_EQ(t[20], 255);
}

TEST(ChannelPeakMap, EachLevelMovesToTheTopOfItsHill) {
    // Two hills: 10..30 topped at 20, 60..100 topped at 80; the rest flat 0.
    Histogram h{};
    for (int i = 10; i <= 30; ++i) h[i] = 100 - 10 * std::abs(i - 20);
    for (int i = 60; i <= 100; ++i) h[i] = 200 - 5 * std::abs(i - 80);
    std::uint8_t map[256];
    for (int i = 0; i < 256; ++i) map[i] = static_cast<std::uint8_t>(i);
    ChannelPeakMap::PeakTable(h, map);
    // Level 0 is not below its neighbour: a peak, taking the levels up to
    // the first rise, 11 (the valley, which the next peak takes).
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(map[i], 0) << i;
    // The first hill's top is 20, its peak mark the first lower level, 21;
    // it takes 11 .. 59. The valley at 60 (where the zeros rise again) goes
    // to the later peak, 81, which takes everything above.
    for (int i = 11; i < 60; ++i) EXPECT_EQ(map[i], 21) << i;
    for (int i = 60; i <= 255; ++i) EXPECT_EQ(map[i], 81) << i;
}

TEST(ChannelPeakMap, BuildCountsMapsAndAppliesOnlyTo24Bits) {
    Image picture;
    // Red in two clusters around 40 and 200, green constant 90, blue a ramp.
    MakePicture(picture, 16, 8, 24, [](int x, int y, std::uint8_t* p) {
        p[0] = static_cast<std::uint8_t>(x * 16);
        p[1] = 90;
        p[2] = static_cast<std::uint8_t>((x + y) % 2 ? 38 + y % 3 : 198 + y % 5);
    });
    ChannelPeakMap map;
    ASSERT_EQ(map.Build(&picture, 0, 0), 1);
    EXPECT_EQ(map.greenCount[90], 16 * 8);
    std::int64_t reds = 0;
    for (std::int64_t v : map.redCount) reds += v;
    EXPECT_EQ(reds, 16 * 8);
    EXPECT_EQ(map.green[90], 91);  // the first level after the top
    // Not applied: the picture is unchanged.
    EXPECT_EQ(canvora::imaging::ImageAccess<Image>(&picture).Row(0)[1], 90);

    ASSERT_EQ(map.Build(&picture, 1, 1), 1);
    const canvora::imaging::ImageAccess<Image> access(&picture);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            const std::uint8_t* p = access.Row(y, x);
            ASSERT_EQ(p[1], map.green[90]);
            ASSERT_TRUE((p[2] >= 30 && p[2] <= 50) || (p[2] >= 190 && p[2] <= 210)) << int(p[2]);
        }

    Image grey;
    MakePicture(grey, 4, 4, 8, [](int, int, std::uint8_t* p) { p[0] = 7; });
    EXPECT_EQ(map.Build(&grey, 1, 1), 0);
    EXPECT_EQ(map.Build(nullptr, 1, 1), 0);
    Image empty;
    EXPECT_EQ(map.Build(&empty, 1, 1), 0);
}
