/*
 * Checks the material pass by texturing a small canvas in place and comparing its bytes before and
 * after. A MaterialRun adds a tile, filled from a height function, to the canvas, focus plane and
 * region map; a test then alters material, context or images, applies the pass and reads the
 * pixels back. Expected colours come from Moved, or from the old bytes where both moves are zero.
 * The pass returns 1 when it finishes, even if nothing changed, and 0 when its inputs do not fit
 * or a cancel is seen.
 */
#include "engine2/passes/material_pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <vector>

#include "engine/color/color_models.h"
#include "engine/random/noise_field.h"
#include "engine2/passes/tests/pass_fixture.h"

namespace canvora::engine2 {
namespace {

using testing::CanvasRun;
using testing::Constant;
using imaging::testing::CreatePicture;
using imaging::testing::PixelBytes;

// A row takes 48 x 3 = 144 bytes, a multiple of 4, so the index 3 x (y x kW + x) used below holds
// even where rows are padded to four bytes.
constexpr int kW = 48, kH = 40;

// A canvas run with a material of tileSize whose heights come from height(tx, ty).
struct MaterialRun : CanvasRun {
    // Heights row by row, at tileSize x ty + tx. The context points at material and material at
    // this buffer, so do not copy a run or resize the tile once it is built.
    std::vector<std::uint8_t> tile;
    MaterialData material{};

    MaterialRun(int tileSize, const std::function<int(int, int)>& height) : CanvasRun(kW, kH) {
        for (int ty = 0; ty < tileSize; ++ty)
            for (int tx = 0; tx < tileSize; ++tx) tile.push_back(static_cast<std::uint8_t>(height(tx, ty)));
        material.tileSize = tileSize;
        material.midLevel = 128;
        // The falloff is in hundredths. The shift limits the displacement: a 16-wide tile moves by
        // at most 16 x 255 >> 9 = 7 pixels.
        material.noiseFalloff = 80;
        material.noiseShift = 9;
        material.tilePixels = tile.data();
        context.materialData = &material;
        context.ImageID = 7;
    }
    int Apply(const LevelTable& weight, const MaterialShift& shift) {
        MaterialPass pass(&context);
        return pass.Apply(&canvasA, &canvasA, weight, shift);
    }
};

// A weave-like tile with every height somewhere.
int Weave(int tx, int ty) { return (tx * 37 + ty * 91 + (tx ^ ty) * 13) % 256; }

// In order: light up, saturation up, light down, saturation down. Below the middle level h is
// negative and the product is divided by -256, so negative down values darken and dull.
const MaterialShift kShift{40, 20, -40, -20};

TEST(MaterialPass, ZeroWeightsAFlatTileOrZeroShiftsLeaveThePictureAlone) {
    struct Case {
        const char* name;
        std::function<int(int, int)> height;
        int weight;
        MaterialShift shift;
    };
    const Case cases[] = {
        {"zero weights", Weave, 0, kShift},
        {"flat tile at the middle level", [](int, int) { return 128; }, 255, kShift},
        {"zero shifts", Weave, 255, MaterialShift{}},
    };
    for (const Case& c : cases) {
        MaterialRun run(16, c.height);
        const auto before = PixelBytes(run.canvasA);
        EXPECT_EQ(run.Apply(Constant(c.weight), c.shift), 1) << c.name;
        EXPECT_EQ(PixelBytes(run.canvasA), before) << c.name;
    }
}

TEST(MaterialPass, WithoutATextureOrWithImagesOfAnotherSizeNothingChanges) {
    struct Case {
        const char* name;
        std::function<void(MaterialRun&)> spoil;
    };
    // Each case breaks one precondition of a run that otherwise works. The last raises
    // canvasHeight to 48 while the images keep 40 rows.
    const Case cases[] = {
        {"tile size 0", [](MaterialRun& r) { r.material.tileSize = 0; }},
        {"a tile size but no pixels", [](MaterialRun& r) { r.material.tilePixels = nullptr; }},
        {"no material record", [](MaterialRun& r) { r.context.materialData = nullptr; }},
        {"a smaller focus plane", [](MaterialRun& r) { CreatePicture(r.focus, kW - 1, kH, 8); }},
        {"a 24-bit focus plane", [](MaterialRun& r) { CreatePicture(r.focus, kW, kH, 24); }},
        {"a canvas of another size", [](MaterialRun& r) { r.context.canvasHeight = kH + 8; }},
    };
    for (const Case& c : cases) {
        MaterialRun run(16, Weave);
        c.spoil(run);
        const auto before = PixelBytes(run.canvasA);
        EXPECT_EQ(run.Apply(Constant(255), kShift), 0) << c.name;
        EXPECT_EQ(PixelBytes(run.canvasA), before) << c.name;
    }
}

// What one pixel becomes when its lightness moves by dL and its saturation by dS.
std::array<int, 3> Moved(const std::uint8_t* bgr, int dL, int dS) {
    // Pixels are stored blue first but the record starts with red, hence the reversed indexes here
    // and the blue, green, red order of the result.
    imaging::ColorHcl c{bgr[2], bgr[1], bgr[0], 0, 0, 0};
    engine::RgbToHls(&c);
    c.lightness = std::clamp(c.lightness + dL, 0, 255);
    c.chroma = std::clamp(c.chroma + dS, 0, 255);
    engine::HlsToRgb(&c);
    return {c.blue, c.green, c.red};
}

TEST(MaterialPass, TheSideOfTheMiddleLevelChoosesTheUpOrDownValues) {
    // Every tile height is 10 from the middle and every weight full, so
    // h = +-2550 everywhere and the moves are h x value / +-256.
    struct Case {
        int height;
        MaterialShift shift;
        int dL, dS;
    };
    // Division truncates toward zero: 2550 x 10 / 256 = 99.6 gives 99 and 2550 x 5 / 256 = 49.8
    // gives 49. Below the middle, -2550 x -10 / -256 gives -99.
    const Case cases[] = {
        {138, {10, 5, 0, 0}, 99, 49},     // above: up values
        {138, {0, 0, 10, 5}, 0, 0},       // above: down values unused
        {118, {0, 0, -10, -5}, -99, -49},  // below, negative down: darker, duller
        {118, {0, 0, 10, 5}, 99, 49},     // below, positive down: lighter too
        {118, {10, 5, 0, 0}, 0, 0},       // below: up values unused
    };
    for (const Case& c : cases) {
        // With one height throughout, the noise displacement cannot affect the result, so only the
        // choice of side is tested.
        MaterialRun run(8, [&](int, int) { return c.height; });
        const auto before = PixelBytes(run.canvasA);
        run.Apply(Constant(255), c.shift);
        const auto after = PixelBytes(run.canvasA);
        for (std::size_t i = 0; i < before.size(); i += 3) {
            // A pixel that does not move is not written (a round trip through
            // HLS would shift it).
            const auto expected = c.dL || c.dS ? Moved(&before[i], c.dL, c.dS)
                                               : std::array<int, 3>{before[i], before[i + 1], before[i + 2]};
            ASSERT_EQ((std::array<int, 3>{after[i], after[i + 1], after[i + 2]}), expected)
                << "height " << c.height << " pixel " << i / 3;
        }
    }
}

TEST(MaterialPass, TheImageIdPlacesTheTexture) {
    auto paint = [](int imageId) {
        MaterialRun run(16, Weave);
        run.canvasA.Fill(120, 120, 120);
        run.context.ImageID = imageId;
        run.Apply(Constant(255), kShift);
        return PixelBytes(run.canvasA);
    };
    const auto first = paint(7);
    EXPECT_EQ(paint(7), first);
    EXPECT_NE(paint(8), first);
    // The noise seeds add 13 and 14 to the ID, which here goes past the range of int.
    EXPECT_NE(paint(2147483647), first) << "the largest ImageID seeds as well";
}

// The pass against the arithmetic written out per pixel with the noise
// fields' own samples: a tile smaller than its displacement (so positions
// wrap more than once) and a focus plane with every weight.
TEST(MaterialPass, EveryPixelFollowsTheDisplacedTile) {
    MaterialRun run(13, Weave);
    run.material.noiseShift = 6;  // displacements up to 13 x 255 >> 6 = 51
    run.material.midLevel = 100;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) *run.focus.GetRow(y, x) = static_cast<std::uint8_t>((x * 5 + y * 7) % 256);
    LevelTable weight;
    // The falling table keeps weight and focus apart: focus 0 weighs 255 and focus 255 weighs 0,
    // so using the focus value directly would fail.
    for (int i = 0; i < 256; ++i) weight[i] = static_cast<std::uint8_t>(255 - i);
    const MaterialShift shift{30, -12, -25, 9};
    const auto before = PixelBytes(run.canvasA);
    run.Apply(weight, shift);
    const auto after = PixelBytes(run.canvasA);

    // The seeds are ImageID 7 plus 13 for columns and plus 14 for rows; 0.8 is the fixture's
    // noiseFalloff of 80 in hundredths. Falloff is set before Generate, and the fields span the
    // canvas because they are sampled at canvas positions.
    engine::NoiseField nx(7 + 13), ny(7 + 14);
    for (engine::NoiseField* n : {&nx, &ny}) n->SetFalloff(0.8, 255);
    nx.Generate(kW, kH, 0, 7 + 13);
    ny.Generate(kW, kH, 0, 7 + 14);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const std::size_t i = 3 * (std::size_t(y) * kW + x);
            const int w = weight[*run.focus.GetRow(y, x)];
            // The shift applies to the product and the remainder comes last: at x = 47 a sample of
            // 255 gives 47 + 51 = 98, which lands on column 98 - 7 x 13 = 7.
            const int tx = (x + (13 * nx.Sample(x, y) >> 6)) % 13;
            const int ty = (y + (13 * ny.Sample(x, y) >> 6)) % 13;
            const int h = (run.tile[13 * ty + tx] - 100) * w;
            // With h = -1000, lightDown -25 gives 25000 / -256 = -97 and cromaDown 9 gives -9000 /
            // -256 = 35. An h of zero takes the down branch and yields no move.
            const int dL = h > 0 ? h * shift.lightUp / 256 : h * shift.lightDown / -256;
            const int dS = h > 0 ? h * shift.cromaUp / 256 : h * shift.cromaDown / -256;
            const std::array<int, 3> expected =
                dL || dS ? Moved(&before[i], dL, dS) : std::array<int, 3>{before[i], before[i + 1], before[i + 2]};
            ASSERT_EQ((std::array<int, 3>{after[i], after[i + 1], after[i + 2]}), expected) << x << "," << y;
        }
    }
}

TEST(MaterialPass, ApplyMaskedTexturesOnlyItsRegion) {
    auto paint = [](std::function<int(MaterialPass&, MaterialRun&)> apply) {
        MaterialRun run(16, Weave);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) *run.region.GetRow(y, x) = x < kW / 2 ? 3 : 5;
        MaterialPass pass(&run.context);
        EXPECT_EQ(apply(pass, run), 1);
        return PixelBytes(run.canvasA);
    };
    const auto untouched = paint([](MaterialPass&, MaterialRun&) { return 1; });
    const auto whole = paint([](MaterialPass& p, MaterialRun& r) {
        return p.Apply(&r.canvasA, &r.canvasA, Constant(255), kShift);
    });
    const auto left = paint([](MaterialPass& p, MaterialRun& r) {
        return p.ApplyMasked(&r.canvasA, &r.canvasA, Constant(255), kShift, 3);
    });
    // Region 9 occurs nowhere in the map; a mask that matches no pixel still counts as a finished
    // pass.
    const auto nobody = paint([](MaterialPass& p, MaterialRun& r) {
        return p.ApplyMasked(&r.canvasA, &r.canvasA, Constant(255), kShift, 9);
    });
    EXPECT_EQ(nobody, untouched);
    // If the texture changed nothing, the comparison below would hold even with the mask ignored.
    ASSERT_NE(whole, untouched);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const std::size_t i = 3 * (std::size_t(y) * kW + x);
            const auto& expected = x < kW / 2 ? whole : untouched;
            ASSERT_TRUE(std::equal(&left[i], &left[i] + 3, &expected[i])) << x << "," << y;
        }
    }
}

TEST(MaterialPass, ExtremeMaterialValuesStayWithinThePicture) {
    // Shifts far beyond a byte, a middle level outside the heights and noise
    // shifts outside a word saturate or fall back; nothing overflows.
    struct Case {
        int midLevel, noiseShift, lightUp;
        int expectedLightness;
    };
    // Height 128 over middle level 127 gives h = 255, and 255 x INT_MAX does not fit in 32 bits;
    // lightness must still end at 255, which is white. With middle level 1000, h = -872 x 255 =
    // -222360, and INT_MIN over -256 drives lightness to 0.
    const Case cases[] = {
        {127, 40, INT_MAX, 255},
        {127, -3, INT_MAX, 255},
        {-1000, 9, INT_MAX, 255},
        {1000, 9, 0, -1},  // below the middle with LightDown INT_MIN: black
    };
    for (const Case& c : cases) {
        MaterialRun run(16, [](int, int) { return 128; });
        run.material.midLevel = c.midLevel;
        run.material.noiseShift = c.noiseShift;
        run.context.ImageID = INT_MAX;
        const MaterialShift shift{c.lightUp, 0, INT_MIN, 0};
        EXPECT_EQ(run.Apply(Constant(255), shift), 1);
        const auto after = PixelBytes(run.canvasA);
        const int value = c.expectedLightness < 0 ? 0 : 255;
        for (std::uint8_t v : after) ASSERT_EQ(v, value) << "mid " << c.midLevel << " shift " << c.noiseShift;
    }
}

TEST(MaterialPass, ACancelStopsAfterTheRowUnderWay) {
    MaterialRun run(16, Weave);
    const auto before = PixelBytes(run.canvasA);
    // The flag is set before the pass starts, yet row 0 is still textured: the cancel takes effect
    // after a row, not before the first.
    run.cancel = 1;
    EXPECT_EQ(run.Apply(Constant(255), kShift), 0);
    const auto after = PixelBytes(run.canvasA);
    const std::size_t row = 3 * kW;
    EXPECT_FALSE(std::equal(after.begin(), after.begin() + row, before.begin())) << "row 0 is textured";
    EXPECT_TRUE(std::equal(after.begin() + row, after.end(), before.begin() + row)) << "the rest is not";
}

}  // namespace
}  // namespace canvora::engine2
