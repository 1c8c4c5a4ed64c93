// Shadow casting: the casts of a row made together reach the same shadow
// bytes and boxes as each pixel cast alone, whatever the light's direction.
#include "act/render/compose/shadow_caster.h"

#include <gtest/gtest.h>

#include <random>

namespace canvora::act {
namespace {

HeightLayers RandomFloors(int width, int height, unsigned seed) {
    HeightLayers layers(width, height, 3, {256, 512, 768});
    std::mt19937 random(seed);
    for (int k = 0; k < 2; ++k) {
        layers.ReserveLayer(k, layers.Target());
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                LayerPixel& p = *layers.Layer(k).pixels.At(x, y);
                p.coverage = random() % 3 ? static_cast<std::uint8_t>(random()) : 0;
                p.height = static_cast<std::uint8_t>(random());
            }
    }
    layers.ReserveGround(layers.Target());
    return layers;
}

void ExpectSameShadows(HeightLayers& a, HeightLayers& b) {
    for (int k = 0; k < 2; ++k) {
        const PixelBox& boxA = a.Layer(k).shadowBox;
        const PixelBox& boxB = b.Layer(k).shadowBox;
        EXPECT_EQ(std::tie(boxA.left, boxA.top, boxA.right, boxA.bottom),
                  std::tie(boxB.left, boxB.top, boxB.right, boxB.bottom));
    }
    EXPECT_EQ(a.GroundBox().left, b.GroundBox().left);
    EXPECT_EQ(a.GroundBox().bottom, b.GroundBox().bottom);
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            ASSERT_EQ(a.Layer(0).pixels.At(x, y)->shadow, b.Layer(0).pixels.At(x, y)->shadow) << x << "," << y;
            ASSERT_EQ(a.Layer(1).pixels.At(x, y)->shadow, b.Layer(1).pixels.At(x, y)->shadow) << x << "," << y;
            ASSERT_EQ(*a.Ground().At(x, y), *b.Ground().At(x, y)) << x << "," << y;
        }
}

TEST(ShadowCaster, ARowCastTogetherShadowsAsEachPixelAlone) {
    for (int azimuth : {0, 20, 64, 100, 128, 170, 192, 240}) {
        SCOPED_TRACE(azimuth);
        HeightLayers together = RandomFloors(60, 40, 7);
        HeightLayers alone = together;
        const LightModel light({azimuth, 50, 128, 2, 256}, 60, 40);
        std::vector<ShadowCaster::Caster> casters;
        for (int x = 0; x < 60; x += 1 + x % 3) casters.push_back({x, 20 + x * 3});
        for (const std::int64_t u : {256, 512, 768}) {
            ShadowCaster(together, light).Cast(20, 2, u, casters);
            ShadowCaster single(alone, light);
            for (const ShadowCaster::Caster& caster : casters) single.Cast(20, 2, u, {&caster, 1});
        }
        ExpectSameShadows(together, alone);
        EXPECT_FALSE(together.Layer(0).shadowBox.Empty());
        EXPECT_FALSE(together.GroundBox().Empty());
    }
}

}  // namespace
}  // namespace canvora::act
