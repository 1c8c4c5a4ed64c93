// Shading coverage rows into a layer: the height each pixel gets from its
// edge distance, for an interior-only paint with the round profile.
#include "act/render/compose/shade_sink.h"

#include <gtest/gtest.h>

#include <cmath>

#include "act/render/compose/tests/compose_fixture.h"

namespace canvora::act {
namespace {

TEST(ShadeSink, InteriorOnlyRoundProfileRisesFromTheOutlineToThePlateau) {
    Image target;
    testing::MakeTarget(target, 4, 1, {0, 0, 0});
    HeightLayers layers(4, 1, 1, {0, 0, 0});
    const LightModel light({0, 32, 0, 0, 256}, 4, 1);  // intensity 0: colours unlit
    PaintSampler sampler;
    TextureSet textures;
    ActPaint paint;
    paint.mode = kInteriorOnly;
    paint.kind = kFlat;
    paint.data = Encode(ActFlatPaint{10, 20, 30, 255});
    ActShape shape;
    sampler.Prepare(paint, kInteriorOnly, shape, ShapeFrame{{}, {}, {}, 0, 4, 1});
    ShadeSink sink(target, sampler, textures, layers, light, {256, 0, 256, 0});
    ShapeShading shading;
    shading.layer = 0;
    shading.profiled = true;
    shading.interiorOnly = true;
    shading.tables = &BuiltInProfile(3);
    sink.Begin(shading);

    // Column 0 has no edge data (the plateau); 1 lies on the outline, 2 half
    // way to the band's edge, 3 at its edge.
    const std::uint8_t coverage[4] = {255, 255, 255, 255};
    const int count[4] = {0, 1, 1, 1};
    const std::int64_t relative[4] = {0, 0, 5000, 10000};
    const std::int64_t zero[4] = {};
    const EdgeDistanceSums sums{count, relative, zero, zero, zero};
    sink.ShadeRow({0, 3, 0, coverage, &sums});

    const auto& pixels = layers.Layer(0).pixels;
    EXPECT_TRUE(layers.Layer(0).drawn);
    EXPECT_EQ(pixels.At(0, 0)->height, 127);  // height[0] = 255, halved
    EXPECT_EQ(pixels.At(1, 0)->height, 0);    // height[255]
    EXPECT_EQ(pixels.At(2, 0)->height, static_cast<int>(std::sqrt(65025.0 - 128 * 128)) / 2);
    EXPECT_EQ(pixels.At(3, 0)->height, 127);
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(pixels.At(x, 0)->coverage, 255);
        EXPECT_EQ(pixels.At(x, 0)->red, 10);
    }
    // The layer holds the pixels; the target waits for the composite.
    EXPECT_EQ(testing::PixelAt(target, 0, 0), (testing::Rgb{0, 0, 0}));
}

}  // namespace
}  // namespace canvora::act
