#include "engine2/mask/textured_mask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/random/noise_field.h"
#include "engine2/mask/tests/mask_canvas.h"
#include "engine2/passes/tests/tiled_material.h"
#include "records/material_data.h"

namespace canvora::engine2 {
namespace {

// A region mask over a material of a 12 x 12 tile whose heights all differ.
class TexturedMaskTest : public MaskCanvasTest, protected TiledMaterial {
protected:
    TexturedMaskTest() {
        context.materialData = &material;
        context.ImageID = 7;
    }

    // Index 1 on the left, 2 on the right; each half one flat colour.
    void TwoRegions(int w, int h, Bgr left, Bgr right) {
        SetUpCanvas(w, h);
        context.diagonal = 46;
        context.paletteCount = 4;
        PaintPixels(region, [w](int x, int, std::uint8_t* p) { *p = x < w / 2 ? 1 : 2; });
        PaintPixels(canvasA, [&](int x, int, std::uint8_t* p) {
            const Bgr c = x < w / 2 ? left : right;
            p[0] = static_cast<std::uint8_t>(c.b);
            p[1] = static_cast<std::uint8_t>(c.g);
            p[2] = static_cast<std::uint8_t>(c.r);
        });
    }

    // The tile height under (x, y) as the texture's description reads it:
    // noise seeded ImageID + 15 and + 16, and a remainder that is never negative.
    int PlainHeight(int x, int y, TileTurn turn) {
        const auto id = static_cast<std::uint32_t>(context.ImageID);
        auto noise = [&](std::unique_ptr<engine::NoiseField>& field, std::uint32_t seed) {
            if (!field) {
                field = std::make_unique<engine::NoiseField>(seed);
                field->SetFalloff(material.noiseFalloff * 0.01, 255);
                field->Generate(context.canvasWidth, context.canvasHeight, 0, seed);
            }
            return field->Sample(x, y);
        };
        const long long t = material.tileSize, d = context.diagonal;
        auto wrap = [t](long long a) { return static_cast<int>(((a % t) + t) % t); };
        const int column = wrap(d + (turn.cosine * x - turn.sine * y) / 1000 + ((t * noise(noise1, id + 15)) >> 7));
        const int row = wrap(d + (turn.cosine * y + turn.sine * x) / 1000 + ((t * noise(noise2, id + 16)) >> 7));
        return tile[static_cast<std::size_t>(row * t + column)] - material.midLevel;
    }

    // A flat colour moved by the tile at strength and shift, in HCL.
    Bgr Textured(Bgr mean, int x, int y, int strength, const MaterialShift& shift) {
        const TileTurn turn = TurnOf32((mean.r + mean.g + mean.b) % 32);
        const TileMove move = MoveOf(PlainHeight(x, y, turn), strength, shift);
        if (move.light == 0 && move.chroma == 0) return mean;
        int r = mean.r, g = mean.g, b = mean.b;
        MoveHcl(r, g, b, move);
        return {b, g, r};
    }

    std::unique_ptr<engine::NoiseField> noise1, noise2;  // made for the case's canvas and ImageID
};

TEST_F(TexturedMaskTest, EachRegionCarriesItsOwnTurnOfTheWarpedTile) {
    struct Case {
        const char* name;
        int diagonal, imageId;
        Bgr left, right;
    };
    // Sums 480 (turn 0) and 400 (turn 16, cosine -999): with no diagonal to
    // lift it, the turned-back column goes below 0 and must wrap into the tile.
    const Case cases[] = {
        {"beside a diagonal", 46, 7, {200, 150, 130}, {100, 120, 180}},
        {"no diagonal, turned back", 0, 7, {200, 150, 130}, {100, 120, 180}},
        {"the largest image id", 0, INT_MAX, {10, 60, 90}, {240, 20, 201}},
    };
    const MaterialShift shift{4, 0, -4, 0};
    for (const Case& c : cases) {
        TwoRegions(20, 14, c.left, c.right);
        context.diagonal = c.diagonal;
        context.ImageID = c.imageId;
        noise1.reset();
        noise2.reset();
        auto mask = FillOnly<TexturedMask>();
        ASSERT_TRUE(mask->HasTile());
        mask->SetParams(200, shift);
        ASSERT_EQ(mask->FillRegions(0, nullptr, nullptr, nullptr), 1) << c.name;
        int moved = 0;
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 20; ++x) {
                const Bgr mean = x < 10 ? c.left : c.right;
                const Bgr want = Textured(mean, x, y, 200, shift);
                ASSERT_EQ(PixelOf(canvasB, x, y), want) << c.name << " at " << x << "," << y;
                moved += !(want == mean);
            }
        EXPECT_GT(moved, 100) << c.name << ": the grain shows";
    }
}

TEST_F(TexturedMaskTest, WithoutStrengthOrTileTheRegionsAreFlat) {
    const Bgr left{200, 150, 130}, right{100, 120, 180};
    for (const bool withTile : {true, false}) {
        TwoRegions(16, 8, left, right);
        if (!withTile) material.tileSize = 0;
        auto mask = FillOnly<TexturedMask>();
        EXPECT_EQ(mask->HasTile(), withTile);
        mask->SetParams(0, MaterialShift{4, 0, -4, 0});
        ASSERT_EQ(mask->FillRegions(0, nullptr, nullptr, nullptr), 1);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x) ASSERT_EQ(PixelOf(canvasB, x, y), x < 8 ? left : right) << x << "," << y;
        // Shading needs a filled canvas, not a tile: it runs either way.
        EXPECT_EQ(mask->Shade(3, {-30, 10}), 1);
    }
}

// The band as its description walks it: from each pixel toward the lower
// right (one column right, one stored row lower per step) up to reach
// cells, stopping at the first cell of another index.
std::vector<bool> PlainBand(const std::vector<std::string>& rows, const std::vector<int>& focusOf, int reach) {
    const int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
    std::vector<bool> band(static_cast<std::size_t>(w * h), false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int l = 1; l <= reach && x + l < w && y - l >= 0; ++l) {
                const char other = rows[y - l][x + l];
                if (other == rows[y][x]) continue;
                band[static_cast<std::size_t>(y * w + x)] = focusOf[other - '0'] < focusOf[rows[y][x] - '0'];
                break;
            }
    return band;
}

TEST_F(TexturedMaskTest, ShadeMarksTheSharperSideOfEachBorderWithinReach) {
    // Index 1 sharp, 2 soft, 3 middling: 1 is shaded toward 2 and 3, 3 toward
    // 2, 2 never; cells whose diagonal leaves the picture first are not.
    const std::vector<std::string> rows = {
        "22222222222",
        "22111112222",
        "22111111222",
        "22113311222",
        "22113333222",
        "22111333322",
        "22222233322",
        "22222222222",
        "11111111111",
    };
    const std::vector<int> focusOf = {0, 200, 40, 120};
    for (const int reach : {0, 1, 2, 5, 30}) {
        SetIndex(rows);
        context.paletteCount = 4;
        PaintPixels(focus, [&](int x, int y, std::uint8_t* p) { *p = static_cast<std::uint8_t>(focusOf[rows[y][x] - '0']); });
        PaintPixels(canvasB, [](int x, int y, std::uint8_t* p) {
            p[0] = static_cast<std::uint8_t>(60 + 9 * x);
            p[1] = static_cast<std::uint8_t>(90 + 7 * y);
            p[2] = 170;
        });
        std::vector<Bgr> before;
        for (int y = 0; y < static_cast<int>(rows.size()); ++y)
            for (int x = 0; x < static_cast<int>(rows[0].size()); ++x) before.push_back(PixelOf(canvasB, x, y));
        auto mask = FillOnly<TexturedMask>();
        ASSERT_EQ(mask->Measure(), 1);
        ASSERT_EQ(mask->MeanFocus(1), 200);
        const TileMove move{-40, 12};
        ASSERT_EQ(mask->Shade(reach, move), 1);
        const auto band = PlainBand(rows, focusOf, std::clamp(reach, 1, 20));
        int shaded = 0;
        for (int y = 0; y < static_cast<int>(rows.size()); ++y)
            for (int x = 0; x < static_cast<int>(rows[0].size()); ++x) {
                const std::size_t at = static_cast<std::size_t>(y) * rows[0].size() + static_cast<std::size_t>(x);
                Bgr want = before[at];
                if (band[at]) {
                    MoveHcl(want.r, want.g, want.b, move);
                    ++shaded;
                }
                ASSERT_EQ(PixelOf(canvasB, x, y), want) << "reach " << reach << " at " << x << "," << y;
            }
        EXPECT_GT(shaded, 0) << reach;
    }
}

TEST_F(TexturedMaskTest, ACancelledShadeStopsAndSaysSo) {
    TwoRegions(8, 6, {200, 150, 130}, {100, 120, 180});
    auto mask = FillOnly<TexturedMask>();
    cancel = 1;
    EXPECT_EQ(mask->Shade(4, {-40, 12}), 0);
}

TEST(BorderBand, ReachAndMoveHoldHostileValuesToTheirRanges) {
    EXPECT_EQ(BorderReach(1600, 0.004), 6);
    EXPECT_EQ(BorderReach(200, 0.004), 1) << "a reach that truncates to 0 still shades one pixel";
    EXPECT_EQ(BorderReach(1600, 0.5), 20);
    EXPECT_EQ(BorderReach(1600, -3.0), 1);
    EXPECT_EQ(BorderReach(1600, std::nan("")), 1);
    EXPECT_EQ(BorderReach(INT_MAX, 1e300), 20);

    MaterialData wood{};
    wood.lowLevel = 79;
    wood.highLevel = 220;
    wood.bevelPercent = 50;
    // A = 141 x 64 = 9024: lightness 9024 / -256 = -35 (x 50 / 50), chroma 50 x 17 / 50.
    EXPECT_EQ(BorderMove(wood, 64).light, -35);
    EXPECT_EQ(BorderMove(wood, 64).chroma, 17);
    EXPECT_EQ(BorderMove(wood, 0).light, 0);
    MaterialData hostile{};
    hostile.lowLevel = -100000;
    hostile.highLevel = INT_MAX;
    hostile.bevelPercent = INT_MAX;
    // Held to levels 0..255, bevel 100, depth 255: A = 65025.
    EXPECT_EQ(BorderMove(hostile, INT_MAX).light, 65025 / -256 * 100 / 50);
    EXPECT_EQ(BorderMove(hostile, INT_MAX).chroma, 100 * (65025 / 512) / 50);
}

}  // namespace
}  // namespace canvora::engine2
