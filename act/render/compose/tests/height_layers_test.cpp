// Height layers: windows that hold part of the target and grow, shadows
// softened and applied by bevel, and the layers laid over the target.
#include "act/render/compose/height_layers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "act/render/compose/tests/compose_fixture.h"

namespace canvora::act {
namespace {

using testing::MakeTarget;
using testing::Rgb;

// Pixel x of stored row y.
Rgb StoredPixel(const Image& image, int x, int y) {
    const std::uint8_t* p = image.GetRow(y, x);
    const Rgb c{p[2], p[1], p[0]};
    image.Release();
    return c;
}

TEST(TargetWindow, GrowsKeepingItsPixelsAndReadsNothingOutside) {
    TargetWindow<std::uint8_t> window;
    EXPECT_FALSE(window.Held());
    EXPECT_EQ(window.At(0, 0), nullptr);
    window.Reserve({2, 3, 4, 5});
    EXPECT_EQ(window.Bytes(), 9u);
    *window.At(3, 4) = 7;
    *window.At(2, 3) = 9;
    window.Reserve({3, 4, 3, 4});  // held already
    EXPECT_EQ(window.Bytes(), 9u);
    window.Reserve({0, 4, 1, 8});
    EXPECT_EQ(window.Box().left, 0);
    EXPECT_EQ(window.Box().bottom, 8);
    EXPECT_EQ(*window.At(3, 4), 7);
    EXPECT_EQ(*window.At(2, 3), 9);
    EXPECT_EQ(*window.At(0, 8), 0);
    EXPECT_EQ(window.At(5, 4), nullptr);
    EXPECT_EQ(window.At(3, 9), nullptr);
}

// A 9 x 9 target with layer 0 covered and raised across the middle, and one
// shadowed pixel at (4, 4).
struct ShadowScene {
    Image target;
    HeightLayers layers{9, 9, 2, {256, 512, 768}};

    ShadowScene() {
        MakeTarget(target, 9, 9, {200, 200, 200});
        HeightLayer& floor = layers.Layer(0);
        layers.ReserveLayer(0, {0, 0, 8, 8});
        floor.drawn = true;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x) *floor.pixels.At(x, y) = {100, 100, 100, 255, 10, 0};
        floor.pixels.At(4, 4)->shadow = 255;
        floor.shadowBox.Extend(4, 4);
    }
};

TEST(HeightLayers, AHardShadowDarkensOnlyItsPixel) {
    ShadowScene scene;
    scene.layers.ApplyShadows(1, scene.target);
    scene.layers.Composite(scene.target);
    EXPECT_EQ(StoredPixel(scene.target, 4, 4), (Rgb{0, 0, 0}));
    EXPECT_EQ(StoredPixel(scene.target, 5, 4), (Rgb{100, 100, 100}));
    EXPECT_EQ(StoredPixel(scene.target, 3, 3), (Rgb{100, 100, 100}));
}

TEST(HeightLayers, SofterBevelsSpreadTheShadow) {
    // Bevel 2 softens twice, 3 four times: the shadow spreads to the
    // neighbours and the centre keeps less the more it is softened.
    int centre[2] = {};
    const int bevels[] = {2, 3};
    for (int b = 0; b < 2; ++b) {
        ShadowScene scene;
        scene.layers.ApplyShadows(bevels[b], scene.target);
        const auto& pixels = scene.layers.Layer(0).pixels;
        EXPECT_GT(pixels.At(5, 4)->shadow, 0);
        EXPECT_GT(pixels.At(3, 5)->shadow, 0);
        centre[b] = pixels.At(4, 4)->shadow;
        EXPECT_EQ(StoredPixel(scene.target, 5, 4).red, 200);  // nothing composited yet
    }
    EXPECT_LT(centre[0], 255);
    EXPECT_GT(centre[0], centre[1]);
}

TEST(HeightLayers, SofteningGoesRowByRowReadingWhatItReplacedAlready) {
    // Bevel 2: two passes over the box widened by 2 and kept off the edges;
    // each pixel takes the mean of its eight neighbours, those before it in
    // the pass already replaced, so the shadow leans toward the first rows.
    Image target;
    MakeTarget(target, 7, 7, {0, 0, 0});
    HeightLayers layers(7, 7, 2, {256, 512, 768});
    layers.ReserveLayer(0, layers.Target());
    layers.Layer(0).pixels.At(3, 3)->shadow = 255;
    layers.Layer(0).shadowBox.Extend(3, 3);
    layers.ApplyShadows(2, target);
    const int expected[7][7] = {{0, 0, 0, 0, 0, 0, 0},   {0, 3, 8, 13, 11, 6, 0}, {0, 10, 16, 19, 10, 5, 0},
                                {0, 9, 11, 11, 8, 3, 0}, {0, 3, 6, 6, 4, 2, 0},   {0, 1, 2, 2, 1, 0, 0},
                                {0, 0, 0, 0, 0, 0, 0}};
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(layers.Layer(0).pixels.At(x, y)->shadow, expected[y][x]) << x << ", stored row " << y;
}

// Softening as the plain walk does it: every pixel of the box in row order,
// each the mean of its eight neighbours, whatever they hold.
std::vector<std::vector<int>> SoftenedPlainly(std::vector<std::vector<int>> s, int passes) {
    const int height = static_cast<int>(s.size()), width = static_cast<int>(s[0].size());
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 1; y + 1 < height; ++y)
            for (int x = 1; x + 1 < width; ++x)
                s[y][x] = (s[y - 1][x - 1] + s[y - 1][x] + s[y - 1][x + 1] + s[y][x - 1] + s[y][x + 1] +
                           s[y + 1][x - 1] + s[y + 1][x] + s[y + 1][x + 1]) >> 3;
    return s;
}

TEST(HeightLayers, SparseShadowsSoftenAsEveryPixelWalked) {
    // Strong lone shadows far apart in long unshadowed rows, a dense patch
    // and a run that ends at the box's edge: the walk skips the unshadowed
    // stretches but must leave every byte as the plain walk would.
    constexpr int kWidth = 48, kHeight = 12;
    std::vector<std::vector<int>> shadows(kHeight, std::vector<int>(kWidth, 0));
    shadows[3][5] = 255;
    shadows[3][30] = 200;
    shadows[8][12] = 255;
    for (int y = 5; y <= 7; ++y)
        for (int x = 38; x <= 46; ++x) shadows[y][x] = 90 + 7 * (x - 38) + y;
    for (int x = 1; x <= 6; ++x) shadows[10][x] = 250;
    for (const int bevel : {2, 3}) {
        SCOPED_TRACE(bevel);
        Image target;
        MakeTarget(target, kWidth, kHeight, {0, 0, 0});
        HeightLayers layers(kWidth, kHeight, 2, {256, 512, 768});
        layers.ReserveLayer(0, layers.Target());
        layers.ReserveGround(layers.Target());
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                if (shadows[y][x] == 0) continue;
                layers.Layer(0).pixels.At(x, y)->shadow = static_cast<std::uint8_t>(shadows[y][x]);
                layers.Layer(0).shadowBox.Extend(x, y);
                *layers.Ground().At(kWidth - 1 - x, y) = static_cast<std::uint8_t>(shadows[y][x]);
                layers.GroundBox().Extend(kWidth - 1 - x, y);
            }
        layers.ApplyShadows(bevel, target);
        // The ground holds the same shadows mirrored, so its runs end at the other edge.
        auto mirrored = shadows;
        for (auto& row : mirrored) std::reverse(row.begin(), row.end());
        const int passes = bevel == 3 ? 4 : 2;
        const auto expected = SoftenedPlainly(shadows, passes), expectedGround = SoftenedPlainly(mirrored, passes);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                ASSERT_EQ(layers.Layer(0).pixels.At(x, y)->shadow, expected[y][x]) << x << ", stored row " << y;
                ASSERT_EQ(*layers.Ground().At(x, y), expectedGround[y][x]) << x << ", stored row " << y;
            }
    }
}

TEST(HeightLayers, TheBackgroundShadowDarkensTheTargetUnderTheLayers) {
    Image target;
    MakeTarget(target, 9, 9, {200, 100, 50});
    HeightLayers layers(9, 9, 1, {256, 512, 768});
    layers.ReserveGround({4, 4, 4, 4});
    *layers.Ground().At(4, 4) = 128;
    layers.GroundBox().Extend(4, 4);
    layers.ApplyShadows(1, target);
    layers.Composite(target);
    EXPECT_EQ(StoredPixel(target, 4, 4), (Rgb{200 - 200 * 128 / 255, 100 - 100 * 128 / 255, 50 - 50 * 128 / 255}));
    EXPECT_EQ(StoredPixel(target, 4, 5), (Rgb{200, 100, 50}));
}

TEST(HeightLayers, CompositeLaysDrawnLayersInOrderByCoverage) {
    Image target;
    MakeTarget(target, 4, 1, {0, 0, 0});
    HeightLayers layers(4, 1, 2, {256, 512, 768});
    layers.ReserveLayer(0, {0, 0, 3, 0});
    layers.ReserveLayer(1, {0, 0, 3, 0});
    layers.Layer(0).drawn = layers.Layer(1).drawn = true;
    *layers.Layer(0).pixels.At(0, 0) = {0, 0, 255, 255, 0, 0};  // red, full
    *layers.Layer(0).pixels.At(1, 0) = {0, 0, 255, 255, 0, 0};
    *layers.Layer(1).pixels.At(1, 0) = {255, 0, 0, 128, 0, 0};  // blue, half over it
    *layers.Layer(1).pixels.At(2, 0) = {255, 0, 0, 0, 0, 0};    // covers nothing
    layers.Composite(target);
    EXPECT_EQ(StoredPixel(target, 0, 0), (Rgb{255, 0, 0}));
    EXPECT_EQ(StoredPixel(target, 1, 0), (Rgb{255 - 255 * 128 / 255, 0, 255 * 128 / 255}));
    EXPECT_EQ(StoredPixel(target, 2, 0), (Rgb{0, 0, 0}));
    // A layer not drawn is not laid.
    layers.Layer(0).drawn = false;
    Image again;
    MakeTarget(again, 4, 1, {0, 0, 0});
    layers.Composite(again);
    EXPECT_EQ(StoredPixel(again, 0, 0), (Rgb{0, 0, 0}));
}

}  // namespace
}  // namespace canvora::act
