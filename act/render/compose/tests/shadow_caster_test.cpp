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

// Layer k's shadow byte at (x, y), -1 outside the pixels it holds.
int ShadowAt(HeightLayers& layers, int k, int x, int y) {
    const LayerPixel* p = layers.Layer(k).pixels.At(x, y);
    return p ? p->shadow : -1;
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
            ASSERT_EQ(ShadowAt(a, 0, x, y), ShadowAt(b, 0, x, y)) << x << "," << y;
            ASSERT_EQ(ShadowAt(a, 1, x, y), ShadowAt(b, 1, x, y)) << x << "," << y;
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

// Floors in patches of one height (as shapes lay them), some uncovered, so
// that whole blocks of a row hold heights a ray passes.
void PatchFloor(HeightLayers& layers, int k, std::mt19937& random, unsigned phase = 0) {
    HeightLayer& layer = layers.Layer(k);
    const PixelBox& box = layer.pixels.Box();
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x) {
            LayerPixel& p = *layer.pixels.At(x, y);
            const unsigned patch = (x / 23 + y / 17 * 7 + k * 3 + phase * 5) % 11;
            p.coverage = patch == 0 ? 0 : static_cast<std::uint8_t>(1 + random() % 255);
            p.height = static_cast<std::uint8_t>(patch * 23 + random() % 3);
        }
    ++layer.rowsDrawn;
}

// The blocks a cast passes by their heights are passed rightly: the same
// shadows as looking at every pixel, on a target wider than several blocks,
// with the lower layers drawn again and grown between casts (what the blocks
// know must follow) and casters of every height onto layers 0 and 1.
TEST(ShadowCaster, PassingBlocksByTheirHeightsShadowsAsLookingAtEveryPixel) {
    constexpr int kWidth = 300, kHeight = 90;
    for (int azimuth : {0, 40, 64, 128, 200}) {
        SCOPED_TRACE(azimuth);
        std::mt19937 random(static_cast<unsigned>(azimuth) + 11);
        HeightLayers blocked(kWidth, kHeight, 3, {256, 512, 768});
        blocked.ReserveLayer(0, {70, 10, 250, 70});
        blocked.ReserveLayer(1, {0, 0, kWidth - 1, kHeight - 1});
        blocked.ReserveGround(blocked.Target());
        PatchFloor(blocked, 0, random);
        PatchFloor(blocked, 1, random);
        HeightLayers plain = blocked;
        const LightModel light({azimuth, 40, 128, 2, 256}, kWidth, kHeight);
        ShadowCaster byBlocks(blocked, light), everyPixel(plain, light);
        everyPixel.UseHeightBlocks(false);
        for (int round = 0; round < 3; ++round) {
            for (int y = 0; y < kHeight; y += 3) {
                std::vector<ShadowCaster::Caster> casters;
                for (int x = static_cast<int>(random() % 9); x < kWidth; x += 1 + static_cast<int>(random() % 4))
                    casters.push_back({x, 1 + static_cast<std::int64_t>(random() % 400)});
                for (const auto& [k, u] : {std::pair{1, 256}, {2, 512}, {2, 768}, {2, 1024}, {1, 512}}) {
                    byBlocks.Cast(y, k, u, casters);
                    everyPixel.Cast(y, k, u, casters);
                }
            }
            ExpectSameShadows(blocked, plain);
            // Drawn again, and layer 0 grown, between the rounds.
            if (round == 0) {
                blocked.ReserveLayer(0, blocked.Target());
                plain.ReserveLayer(0, plain.Target());
            }
            std::mt19937 again(static_cast<unsigned>(round) * 5 + 1);
            PatchFloor(blocked, round % 2, again, round + 1);
            again.seed(static_cast<unsigned>(round) * 5 + 1);
            PatchFloor(plain, round % 2, again, round + 1);
        }
        EXPECT_FALSE(blocked.Layer(0).shadowBox.Empty());
        EXPECT_FALSE(blocked.Layer(1).shadowBox.Empty());
    }
}

}  // namespace
}  // namespace canvora::act
