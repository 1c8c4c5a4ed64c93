// Wyrest's shaded ground: the grain's direction by the mean colour, how a
// texel moves the mean colour, flat regions without a material, the shadow
// along the borders towards regions less in focus, and the step's values.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/planes/image_plane.h"
#include "engine1/regions/tests/working_images.h"
#include "imaging/color/color_hcl.h"
#include "imaging/testing/test_pictures.h"
#include "painters1/wyrest/shaded_ground_painter.h"
#include "painters1/wyrest/wyrest_ground.h"

namespace canvora::painters1 {
namespace {

using engine1::testing::WorkingImages;
using imaging::testing::ByteAt;

constexpr int kTile = 8;
constexpr int kMiddle = 128;

// A material whose 8 x 8 tile is texel(column, row); no noise displacement
// (shift 31 turns 8 x 255 into 0), so the tile is laid as it stands.
struct Material {
    std::array<std::uint8_t, kTile * kTile> tile{};
    MaterialData data{};

    explicit Material(const std::function<int(int, int)>& texel) {
        for (int r = 0; r < kTile; ++r)
            for (int c = 0; c < kTile; ++c) tile[static_cast<std::size_t>(r * kTile + c)] = static_cast<std::uint8_t>(texel(c, r));
        data.tileSize = kTile;
        data.lowLevel = 40;
        data.midLevel = kMiddle;
        data.highLevel = 220;
        data.noiseFalloff = 60;
        data.noiseShift = 31;
        data.tilePixels = tile.data();
    }
};

// One region (label 0) of one colour over a width x height canvas, painted
// by a ShadedGroundPainter into the work image.
struct OneRegion {
    WorkingImages run;
    explicit OneRegion(int red, int green, int blue, const MaterialData* material, int width = 24, int height = 16)
        : run(width, height,
              [=](int, int, std::uint8_t* p) {
                  p[0] = static_cast<std::uint8_t>(blue);
                  p[1] = static_cast<std::uint8_t>(green);
                  p[2] = static_cast<std::uint8_t>(red);
              },
              [](int, int) { return 100; }, [](int, int) { return 0; }) {
        run.context.materialData = material;
        run.context.diagonal = 28;
        run.context.paletteCount = 1;
        ShadedGroundPainter ground(run.context);
        ground.LabelStats();
        EXPECT_EQ(ground.PaintRegions(), 1);
    }
    int Work(int x, int y, int k) const { return ByteAt(*run.work, x, y, k); }
    imaging::ColorHcl Hcl(int x, int y) const {
        imaging::ColorHcl c{Work(x, y, 2), Work(x, y, 1), Work(x, y, 0), 0, 0, 0};
        imaging::RgbToHcl(&c);
        return c;
    }
};

TEST(ShadedGround, MeanColoursWhoseSumsLie32ApartShareAGrainDirection) {
    EXPECT_EQ(GrainDirection(100, 100, 100), GrainDirection(132, 132, 132));
    EXPECT_EQ(GrainDirection(10, 20, 2), GrainDirection(0, 0, 0));
    EXPECT_NE(GrainDirection(100, 100, 100), GrainDirection(101, 101, 101));

    // Stripes of bright and dark texels: the sign of each pixel's change
    // draws the grain, the same for greys 100 and 132 (sums 96 apart) and
    // turned for grey 101.
    Material stripes([](int c, int) { return c < kTile / 2 ? 200 : 60; });
    auto grain = [&](int grey) {
        OneRegion region(grey, grey, grey, &stripes.data);
        std::vector<int> signs;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 24; ++x) signs.push_back(region.Work(x, y, 1) > grey ? 1 : -1);
        return signs;
    };
    const std::vector<int> at100 = grain(100);
    EXPECT_EQ(at100, grain(132));
    EXPECT_NE(at100, grain(101)) << "the fixture tells two directions apart";
}

TEST(ShadedGround, ATexelMovesTheMeanColourByItsHeightAgainstTheMiddleLevel) {
    // Default shading (weight 256; bright +2 lightness; dark -4 lightness and
    // +4 chroma per level): the change is the texel's height times the gain.
    struct Case {
        const char* name;
        int texel, lightness, chroma;
    } cases[] = {
        {"the middle level keeps the mean colour", kMiddle, 0, 0},
        {"10 above the middle: lightness only", kMiddle + 10, 20, 0},
        {"10 below the middle: twice as dark, more vivid", kMiddle - 10, -40, 40},
    };
    const int red = 150, green = 120, blue = 90;
    imaging::ColorHcl mean{red, green, blue, 0, 0, 0};
    imaging::RgbToHcl(&mean);
    for (const Case& c : cases) {
        Material flat([&](int, int) { return c.texel; });
        OneRegion region(red, green, blue, &flat.data);
        if (c.lightness == 0 && c.chroma == 0) {
            for (int x = 0; x < 24; ++x) {
                EXPECT_EQ(region.Work(x, 5, 0), blue) << c.name;
                EXPECT_EQ(region.Work(x, 5, 2), red) << c.name;
            }
            continue;
        }
        const imaging::ColorHcl got = region.Hcl(7, 5);
        // HclToRgb is no exact inverse: a few levels of slack.
        EXPECT_NEAR(got.lightness, std::clamp(mean.lightness + c.lightness, 0, 255), 3) << c.name;
        EXPECT_NEAR(got.chroma, std::clamp(mean.chroma + c.chroma, 0, 255), 8) << c.name;
        EXPECT_EQ(region.Work(7, 5, 1), region.Work(20, 11, 1)) << c.name << ": one texel, one colour";
    }
}

TEST(ShadedGround, WithoutATextureTheRegionsArePaintedFlat) {
    struct Case {
        const char* name;
        std::function<void(MaterialData&)> change;
        bool none;
    } cases[] = {
        {"no material record", [](MaterialData&) {}, true},
        {"tile size 0", [](MaterialData& m) { m.tileSize = 0; }, false},
        {"a tile size but no pixels", [](MaterialData& m) { m.tilePixels = nullptr; }, false},
    };
    for (const Case& c : cases) {
        Material material([](int, int) { return 255; });
        c.change(material.data);
        OneRegion region(150, 120, 90, c.none ? nullptr : &material.data);
        for (int y = 0; y < 16; y += 5)
            for (int x = 0; x < 24; x += 3) {
                ASSERT_EQ(region.Work(x, y, 0), 90) << c.name;
                ASSERT_EQ(region.Work(x, y, 2), 150) << c.name;
            }
    }
}

TEST(ShadedGround, AnyNoiseShiftOfTheRecordPaintsTheGrain) {
    // Shifts a record may hold: out of a shift count's range they are held
    // to 0..31 (0: the tile displaced by up to 255 tiles), never undefined.
    for (int shift : {-3, 0, 9, 31, 40, 1000}) {
        Material stripes([](int c, int) { return c % 2 ? 200 : 60; });
        stripes.data.noiseShift = shift;
        OneRegion region(100, 100, 100, &stripes.data);
        bool lighter = false, darker = false;
        for (int x = 0; x < 24; ++x) {
            lighter = lighter || region.Work(x, 3, 1) > 100;
            darker = darker || region.Work(x, 3, 1) < 100;
        }
        EXPECT_TRUE(lighter && darker) << "shift " << shift;
    }
}

// A vertical band of label 1 (focus 200) across a ground of label 0 (focus
// 20), both grey 120 in the work image.
struct Band {
    WorkingImages run{30, 30, engine1::testing::Grey(120), [](int x, int) { return x >= 10 && x < 20 ? 200 : 20; },
                      [](int x, int) { return x >= 10 && x < 20 ? 1 : 0; }};
    Band() {
        run.context.paletteCount = 2;
        run.work->Fill(120, 120, 120);
    }
    int Grey(int x, int y) const { return ByteAt(*run.work, x, y, 1); }
};

TEST(ShadedGround, BordersTowardsRegionsLessInFocusAreDarkenedWithinTheLength) {
    for (int length : {1, 3, 20}) {
        Band band;
        ShadedGroundPainter ground(band.run.context);
        ground.LabelStats();
        ground.DarkenEdges(length, -50, 10);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) {
                // Steps go right and one storage row down; the first row has none.
                const int toBorder = 20 - x;
                const bool dark = x >= 10 && x < 20 && toBorder <= length && toBorder <= y;
                ASSERT_EQ(band.Grey(x, y) < 120, dark) << "length " << length << " at " << x << ", " << y;
                if (!dark) {
                    ASSERT_EQ(band.Grey(x, y), 120) << "the ground borders only regions more in focus";
                }
            }
    }
}

TEST(ShadedGround, NoLengthOrNoChangeDarkensNothing) {
    for (const std::array<int, 3>& c : {std::array<int, 3>{0, -50, 10}, {-4, -50, 10}, {5, 0, 0}}) {
        Band band;
        ShadedGroundPainter ground(band.run.context);
        ground.LabelStats();
        ground.DarkenEdges(c[0], c[1], c[2]);
        for (int x = 0; x < 30; ++x) ASSERT_EQ(band.Grey(x, 15), 120) << c[0] << " " << c[1] << " " << c[2];
    }
}

TEST(ShadedGround, CopyWorkLaysTheWorkImageOnTheCanvas) {
    Band band;
    band.run.work->Fill(1, 2, 3);
    ShadedGroundPainter ground(band.run.context);
    ground.CopyWork();
    EXPECT_EQ(imaging::testing::PixelBytes(*band.run.canvas), imaging::testing::PixelBytes(*band.run.work));
}

TEST(ShadedGround, StepValuesFollowTheSliders) {
    const WyrestGroundValues mid = WyrestGroundAt(50, 50);
    EXPECT_EQ(mid.colours, (std::array<int, 3>{6, 6, 8}));
    EXPECT_EQ(mid.merges, (std::array<int, 3>{20, 10, 5}));
    EXPECT_EQ(mid.weight, 180);
    EXPECT_EQ(mid.edgeStrength, 80);
    EXPECT_DOUBLE_EQ(mid.edgeFactor, 0.004);
    EXPECT_EQ(WyrestGroundAt(50, 100).weight, 255) << "the weight is held to a byte";
    EXPECT_GE(WyrestGroundAt(0, 0).edgeStrength, 0);
    EXPECT_GE(WyrestGroundAt(100, 50).colours[0], 1);

    struct Case {
        int diagonal;
        double factor;
        int expected;
    } lengths[] = {
        {750, 0.004, 2},       // 600 x 450: 7.3 x 0.4
        {0, 0.004, 1},         // at least one step
        {1 << 30, 0.005, 20},  // at most 20
        {750, -1, 1},
    };
    for (const Case& c : lengths) EXPECT_EQ(WyrestShadowLength(c.diagonal, c.factor), c.expected) << c.diagonal;
}

}  // namespace
}  // namespace canvora::painters1
