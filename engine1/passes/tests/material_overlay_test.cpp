// The material overlay: what leaves the canvas alone, which way the tile
// moves lightness and chroma, and a hostile material record.
#include "engine1/passes/material_overlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "engine1/noise/ground_noise.h"
#include "imaging/color/color_hcl.h"
#include "imaging/image.h"
#include "imaging/testing/test_pictures.h"

namespace canvora::engine1 {
namespace {

using imaging::testing::NewPicture;
using imaging::testing::PixelBytes;

constexpr engine::MaterialShift kDefaultGains{4, -4, -4, 4};

// An 8 x 8 tile: the left half 100 above the middle level 128, the right
// half 100 below it.
struct Material {
    std::array<std::uint8_t, 64> tile{};
    MaterialData data{};
    explicit Material(int noiseShift = 31, int tileSize = 8) {
        for (int i = 0; i < 64; ++i) tile[static_cast<std::size_t>(i)] = (i % 8) < 4 ? 228 : 28;
        data.tileSize = tileSize;
        data.lowLevel = 28;
        data.midLevel = 128;
        data.highLevel = 228;
        data.noiseFalloff = 50;
        data.noiseShift = noiseShift;
        data.tilePixels = tile.data();
    }
};

struct Pictures {
    std::unique_ptr<Image> canvas = NewPicture(40, 24, 24, [](int x, int y, std::uint8_t* p) {
        p[0] = std::uint8_t(60 + x);  // blue
        p[1] = std::uint8_t(90 + 2 * y);
        p[2] = std::uint8_t(170 - x);
    });
    std::unique_ptr<Image> work = NewPicture(40, 24, 24, [](int, int, std::uint8_t* p) { p[0] = p[1] = p[2] = 0; });
    // Focus 200 on the left half of the canvas, 10 on the right.
    std::unique_ptr<Image> focus = NewPicture(40, 24, 8, [](int x, int, std::uint8_t* p) { *p = x < 20 ? 200 : 10; });

    std::vector<std::uint8_t> Overlaid(const MaterialData* material, const std::uint8_t* weight,
                                       engine::MaterialShift gains = kDefaultGains, std::uint32_t seed = 5) {
        MaterialOverlay overlay(canvas.get(), work.get(), focus.get(), material, seed);
        overlay.Apply(weight, gains);
        return PixelBytes(*canvas);
    }
};

std::array<std::uint8_t, 256> Weights(int value) {
    std::array<std::uint8_t, 256> w{};
    w.fill(static_cast<std::uint8_t>(value));
    return w;
}

TEST(MaterialOverlay, LeavesTheCanvasAloneWhenThereIsNothingToLay) {
    Material material, flat;
    flat.tile.fill(128);
    MaterialData noTile = material.data, noPixels = material.data;
    noTile.tileSize = 0;
    noPixels.tilePixels = nullptr;
    const auto full = Weights(255), none = Weights(0);
    struct Case {
        const char* what;
        const MaterialData* material;
        const std::uint8_t* weight;
        engine::MaterialShift gains;
    } cases[] = {
        {"weights all 0", &material.data, none.data(), kDefaultGains},
        {"tile flat at the middle", &flat.data, full.data(), kDefaultGains},
        {"gains 0", &material.data, full.data(), {}},
        {"tile size 0", &noTile, full.data(), kDefaultGains},
        {"no tile pixels", &noPixels, full.data(), kDefaultGains},
        {"no material record", nullptr, full.data(), kDefaultGains},
    };
    for (const Case& c : cases) {
        Pictures p;
        const auto before = PixelBytes(*p.canvas);
        EXPECT_EQ(p.Overlaid(c.material, c.weight, c.gains), before) << c.what;
    }
    EXPECT_EQ(MaterialOverlay(nullptr, nullptr, nullptr, nullptr, 1).TileSize(), 0);
}

// High points get lighter and greyer, low points darker and more saturated;
// the weight table, by focus, decides where.
TEST(MaterialOverlay, RaisesTheRidgesAndDeepensTheHollowsWhereTheWeightAllows) {
    Material material;  // shift 31: no displacement, the tile lies upright
    std::array<std::uint8_t, 256> weight{};
    weight[10] = 16;  // only the background (right half of the canvas)
    Pictures p, original;
    p.Overlaid(&material.data, weight.data());
    auto hcl = [](const Image& image, int x, int y) {
        imaging::ColorHcl c{imaging::testing::ByteAt(image, x, y, 2), imaging::testing::ByteAt(image, x, y, 1),
                            imaging::testing::ByteAt(image, x, y, 0), 0, 0, 0};
        imaging::RgbToHcl(&c);
        return c;
    };
    for (int y : {0, 11, 23}) {
        for (int x : {2, 13}) EXPECT_EQ(imaging::testing::ByteAt(*p.canvas, x, y), imaging::testing::ByteAt(*original.canvas, x, y));
        const auto ridge = hcl(*p.canvas, 25, y), ridgeBefore = hcl(*original.canvas, 25, y);  // tile column 1
        const auto hollow = hcl(*p.canvas, 30, y), hollowBefore = hcl(*original.canvas, 30, y);  // tile column 6
        EXPECT_GT(ridge.lightness, ridgeBefore.lightness + 20) << y;
        EXPECT_LT(ridge.chroma, ridgeBefore.chroma) << y;
        EXPECT_LT(hollow.lightness, hollowBefore.lightness - 20) << y;
        EXPECT_GT(hollow.chroma, hollowBefore.chroma) << y;
    }
}

// The noise shift is a shift count from base's record: held to 0..31, so a
// count of 32 or more leaves the tile undisplaced and a negative one
// displaces it fully, never an undefined shift.
TEST(MaterialOverlay, HoldsTheNoiseShiftToZeroThroughThirtyOne) {
    const auto full = Weights(255);
    auto paint = [&](int shift) {
        Material material(shift);
        Pictures p;
        return p.Overlaid(&material.data, full.data());
    };
    const auto upright = paint(31);
    for (int shift : {40, 64, 200}) EXPECT_EQ(paint(shift), upright) << shift;
    EXPECT_EQ(paint(-3), paint(0));
    EXPECT_NE(paint(8), upright) << "a usable shift displaces the tile";
}

TEST(MaterialOverlay, TheSameSeedLaysTheSameBytes) {
    Material material(8);
    const auto full = Weights(128);
    Pictures a, b, c;
    const auto first = a.Overlaid(&material.data, full.data(), kDefaultGains, 7);
    EXPECT_EQ(b.Overlaid(&material.data, full.data(), kDefaultGains, 7), first);
    EXPECT_NE(c.Overlaid(&material.data, full.data(), kDefaultGains, 8), first);
}

// Apply against a plain per-pixel round trip: widths of 1 and odd sizes
// across tile borders, weights 0 and 255 beside middle ones, rows with no
// weighted pixel, and enough colours (some repeated, many not) that
// remembered conversions meet one another.
TEST(MaterialOverlay, AgreesWithAPlainRoundTripPerPixel) {
    struct Case {
        int width, height, tileSize, noiseShift;
        std::uint32_t colours;  // size of the palette the pixels are drawn from
    } cases[] = {{1, 9, 8, 31, 5}, {1, 13, 5, 8, 1u << 24}, {13, 7, 8, 31, 3},   {17, 11, 5, 6, 40},
                 {9, 1, 3, 10, 1u << 24}, {67, 45, 8, 8, 1u << 24}, {64, 40, 7, 12, 200}};
    std::array<std::uint8_t, 256> weight{};
    for (int i = 0; i < 256; ++i) weight[static_cast<std::size_t>(i)] = std::uint8_t(i % 3 == 0 ? 0 : i % 3 == 1 ? 255 : i);
    const engine::MaterialShift gains{5, -3, -6, 7};
    for (const Case& c : cases) {
        Material material(c.noiseShift, c.tileSize);
        for (int i = 0; i < 64; ++i) material.tile[static_cast<std::size_t>(i)] = std::uint8_t(i * 37 % 256);
        std::uint32_t state = 12345;
        auto next = [&state] { return state = state * 1664525u + 1013904223u; };
        auto canvas = NewPicture(c.width, c.height, 24, [&](int, int, std::uint8_t* p) {
            const std::uint32_t colour = ((next() >> 8) % c.colours) * 2654435761u;
            p[0] = std::uint8_t(colour), p[1] = std::uint8_t(colour >> 8), p[2] = std::uint8_t(colour >> 16);
        });
        auto work = NewPicture(c.width, c.height, 24, [](int, int, std::uint8_t* p) { p[0] = p[1] = p[2] = 0; });
        // Every fourth row weighs nothing.
        auto focus = NewPicture(c.width, c.height, 8, [&](int, int y, std::uint8_t* p) {
            *p = y % 4 == 3 ? 0 : std::uint8_t(next() >> 24);
        });
        std::vector<std::uint8_t> expected = PixelBytes(*canvas);
        const engine::NoiseField noise = GroundNoise(&material.data, c.width, c.height, 9);
        std::vector<int> row(static_cast<std::size_t>(c.width));
        for (int y = 0; y < c.height; ++y) {
            noise.SampleRow(y, row.data(), c.width);
            for (int x = 0; x < c.width; ++x) {
                const int g = weight[imaging::testing::ByteAt(*focus, x, y)];
                if (g == 0) continue;
                const std::int64_t d = (std::int64_t{c.tileSize} * row[static_cast<std::size_t>(x)]) >> c.noiseShift;
                const int tx = int((x % c.tileSize + d) % c.tileSize), ty = int((y % c.tileSize + d) % c.tileSize);
                const auto move = engine::MoveOf(material.tile[static_cast<std::size_t>(ty * c.tileSize + tx)] - 128, g, gains);
                if (move.light == 0 && move.chroma == 0) continue;
                std::uint8_t* p = &expected[(static_cast<std::size_t>(y) * static_cast<std::size_t>(c.width) + static_cast<std::size_t>(x)) * 3];
                imaging::ColorHcl hcl{p[2], p[1], p[0], 0, 0, 0};
                imaging::RgbToHcl(&hcl);
                hcl.lightness = std::clamp(hcl.lightness + move.light, 0, 255);
                hcl.chroma = std::clamp(hcl.chroma + move.chroma, 0, 255);
                imaging::HclToRgb(&hcl);
                p[0] = std::uint8_t(hcl.blue), p[1] = std::uint8_t(hcl.green), p[2] = std::uint8_t(hcl.red);
            }
        }
        ASSERT_NE(expected, PixelBytes(*canvas)) << c.width << "x" << c.height;
        MaterialOverlay overlay(canvas.get(), work.get(), focus.get(), &material.data, 9);
        EXPECT_EQ(overlay.Apply(weight.data(), gains), 1);
        EXPECT_EQ(PixelBytes(*canvas), expected) << c.width << "x" << c.height << " tile " << c.tileSize;
    }
}

// Tint: weight 255 gives the paper shaded by the tile (noise shift 31: no
// displacement), weight 0 leaves a pixel, and no texture leaves the picture.
TEST(MaterialOverlayTint, LaysThePaperShadedByTheTile) {
    Material material;
    material.data.red = 240, material.data.green = 220, material.data.blue = 200;
    std::array<std::uint8_t, 256> weight{};
    weight[200] = 255;  // the left half of the canvas
    Pictures p;
    const auto before = PixelBytes(*p.canvas);
    MaterialOverlay(p.canvas.get(), p.work.get(), p.focus.get(), &material.data, 5).Tint(weight.data());
    const auto after = PixelBytes(*p.canvas);
    auto at = [](const std::vector<std::uint8_t>& bytes, int x, int y, int k) {
        return bytes[(static_cast<std::size_t>(y) * 40 + static_cast<std::size_t>(x)) * 3 + static_cast<std::size_t>(k)];
    };
    const int paper[3] = {200, 220, 240};
    for (int k = 0; k < 3; ++k) {
        const int c = at(before, 1, 3, k);
        EXPECT_EQ(at(after, 1, 3, k), c + (paper[k] * 229 / 256 - c) * 256 / 256) << "raised texel";
        const int d = at(before, 5, 3, k);
        EXPECT_EQ(at(after, 5, 3, k), d + (paper[k] * 29 / 256 - d) * 256 / 256) << "sunk texel";
        EXPECT_EQ(at(after, 30, 3, k), at(before, 30, 3, k)) << "weight 0";
    }
    Pictures plain;
    const auto untouched = PixelBytes(*plain.canvas);
    MaterialOverlay(plain.canvas.get(), plain.work.get(), plain.focus.get(), nullptr, 5).Tint(weight.data());
    EXPECT_EQ(PixelBytes(*plain.canvas), untouched);
}

}  // namespace
}  // namespace canvora::engine1
