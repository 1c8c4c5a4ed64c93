#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine2/mask/ka_mask.h"
#include "engine2/passes/image_pass.h"
#include "engine2/passes/tests/pass_fixture.h"

namespace canvora::engine2 {
namespace {

using imaging::testing::PaintPixels;
using imaging::testing::PixelBytes;
using testing::CanvasRun;
using testing::Constant;

constexpr int kW = 48, kH = 40;

// A bevel rising straight from the border to the top at the full reach.
LevelTable Ramp() {
    LevelTable t;
    for (int i = 0; i < 256; ++i) t[i] = static_cast<std::uint8_t>(i);
    return t;
}

// Diffuse light only, at full weight, with a base that keeps a pixel lit
// straight from above unchanged.
ShadingParams Diffuse(int angleV) {
    ShadingParams p;
    p.length = 6;
    p.height = 4;
    p.smooth = 3;
    p.angleH = 30;
    p.angleV = angleV;
    p.diffusive = 256;
    p.lightBase = 256;
    p.wight = Constant(255);
    p.bevel = Ramp();
    return p;
}

// The diffuse level of flat ground: the light's cosine, in 1/256.
int FlatLight(int angleV) { return static_cast<int>(256 * std::cos(angleV * 0.017444444444444446)); }

TEST(ShadingPass, ASingleRegionIsLitTheSameEverywhere) {
    for (int angleV : {0, 35, 60, 89}) {
        CanvasRun run(kW, kH);
        const std::vector<std::uint8_t> before = PixelBytes(run.canvasA);
        KaMask mask(&run.context);  // no background: every pixel is lit
        ASSERT_EQ(ImagePass(&run.context).Shading(mask, Diffuse(angleV)), 1);
        const std::vector<std::uint8_t> after = PixelBytes(run.canvasA);
        const int k = FlatLight(angleV);
        for (std::size_t i = 0; i < before.size(); ++i)
            ASSERT_EQ(after[i], k * before[i] / 256) << "angle " << angleV << " byte " << i;
    }
}

TEST(ShadingPass, TheBackgroundRegionIsNeverLit) {
    CanvasRun run(kW, kH);
    // Index 3 on the left two thirds holds most of the border: the background.
    PaintPixels(run.region, [](int x, int, std::uint8_t* p) { *p = x < 2 * kW / 3 ? 3 : 5; });
    run.context.paletteCount = 6;
    KaMask mask(&run.context);
    ASSERT_EQ(mask.Measure(), 1);
    ASSERT_EQ(mask.BackgroundIndex(), 3);
    const std::vector<std::uint8_t> before = PixelBytes(run.canvasA);
    ShadingParams p = Diffuse(50);
    p.specular = 40;
    p.specularPow = 1;
    ASSERT_EQ(ImagePass(&run.context).Shading(mask, p), 1);
    const std::vector<std::uint8_t> after = PixelBytes(run.canvasA);
    int lit = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            for (int k = 0; k < 3; ++k) {
                const std::size_t i = std::size_t(y) * kW * 3 + 3 * x + k;
                if (x < 2 * kW / 3) {
                    ASSERT_EQ(after[i], before[i]) << x << "," << y;
                } else {
                    lit += after[i] != before[i];
                }
            }
    EXPECT_GT(lit, 0);
}

TEST(ShadingPass, TheReliefShowsOnlyNearRegionBorders) {
    // Light from straight above: flat ground keeps its colour, the slopes
    // within reach of the border between the two regions darken (the reach
    // widened by the smoothing's four runs).
    CanvasRun run(kW, kH);
    run.canvasA.Fill(200, 200, 200);
    const int border = kW / 2;
    PaintPixels(run.region, [&](int x, int, std::uint8_t* p) { *p = x < border ? 1 : 2; });
    KaMask mask(&run.context);
    ShadingParams p = Diffuse(0);
    p.length = 4;
    p.smooth = 2;
    ASSERT_EQ(ImagePass(&run.context).Shading(mask, p), 1);
    const int row = kH / 2;
    for (int x = 0; x < kW; ++x) {
        const int red = imaging::testing::ByteAt(run.canvasA, x, row, 2);
        if (std::abs(x - border) > p.length + 4 * p.smooth) {
            EXPECT_EQ(red, 200) << x;
        }
    }
    int darker = 0;
    for (int x = border - 4; x < border + 4; ++x) darker += imaging::testing::ByteAt(run.canvasA, x, row, 2) < 200;
    EXPECT_GT(darker, 0);
}

TEST(ShadingPass, NoWeightLeavesBothCanvasesAlone) {
    CanvasRun run(kW, kH);
    PaintPixels(run.region, [](int x, int y, std::uint8_t* p) { *p = static_cast<std::uint8_t>((x / 7 + y / 5) % 4); });
    const std::vector<std::uint8_t> front = PixelBytes(run.canvasA), back = PixelBytes(run.canvasB);
    KaMask mask(&run.context);
    ShadingParams p = Diffuse(40);
    p.wight = Constant(0);
    ASSERT_EQ(ImagePass(&run.context).Shading(mask, p), 1);
    EXPECT_EQ(PixelBytes(run.canvasA), front);
    EXPECT_EQ(PixelBytes(run.canvasB), back);
}

TEST(ShadingPass, OutOfFormatValuesNeitherCrashNorWrap) {
    struct Case {
        const char* name;
        int angleV, lightBase, specular, specularPow, length, height;
        int expected;  // every byte becomes this, or -1: unchanged
    } const cases[] = {
        // A zero light base would divide by zero: only the highlight acts.
        {"zero light base", 0, 0, 0, 1, 6, 4, -1},
        {"zero light base with a highlight", 0, 0, 300, 0, 6, 4, 255},
        // A relief much taller than its reach: still flat ground, lit by cos 0.
        {"tall relief", 0, 256, 0, 1, 1000, 5000, -1},
        // A strong negative highlight pulls every channel down to 0, not around to 255.
        {"negative highlight", 0, 256, -255, 1, 6, 4, 0},
        // Light from below the picture: no diffuse light, and a negative
        // power of that zero is held to what a byte takes, also times 0.
        {"light from below", 120, 256, 0, -3, 6, 4, 0},
        {"light from below with a highlight", 120, 256, 10, -3, 6, 4, 255},
    };
    for (const Case& c : cases) {
        CanvasRun run(kW, kH);
        const std::vector<std::uint8_t> before = PixelBytes(run.canvasA);
        KaMask mask(&run.context);
        ShadingParams p = Diffuse(c.angleV);
        p.lightBase = c.lightBase;
        p.specular = c.specular;
        p.specularPow = c.specularPow;
        p.length = c.length;
        p.height = c.height;
        ASSERT_EQ(ImagePass(&run.context).Shading(mask, p), 1) << c.name;
        const std::vector<std::uint8_t> after = PixelBytes(run.canvasA);
        if (c.expected < 0) {
            EXPECT_EQ(after, before) << c.name;
        } else {
            for (std::size_t i = 0; i < after.size(); ++i) ASSERT_EQ(after[i], c.expected) << c.name << " " << i;
        }
    }
}

TEST(ShadingPass, ACancelStopsAndImagesOfAnotherSizeAreRefused) {
    CanvasRun run(kW, kH);
    KaMask mask(&run.context);
    const std::vector<std::uint8_t> before = PixelBytes(run.canvasA);
    run.cancel = 1;
    EXPECT_EQ(ImagePass(&run.context).Shading(mask, Diffuse(30)), 0);
    EXPECT_EQ(PixelBytes(run.canvasA), before) << "stopped before the light";
    run.cancel = 0;
    run.context.canvasWidth = kW + 1;
    EXPECT_EQ(ImagePass(&run.context).Shading(mask, Diffuse(30)), 0);
    EXPECT_EQ(PixelBytes(run.canvasA), before);
}

}  // namespace
}  // namespace canvora::engine2
