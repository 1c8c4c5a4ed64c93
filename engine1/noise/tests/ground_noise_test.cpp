// A run's ground noise repeats for the same ImageID, 0 included, and follows
// the material's falloff over the canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine1/noise/ground_noise.h"

using canvora::engine1::GroundNoise;
using canvora::engine1::PaintContext1;

namespace {

PaintContext1 Context(int imageID, const MaterialData* material) {
    PaintContext1 context;
    context.ImageID = imageID;
    context.canvasWidth = 300;
    context.canvasHeight = 200;
    context.materialData = material;
    return context;
}

bool SameGrid(const canvora::engine::NoiseField& a, const canvora::engine::NoiseField& b) {
    for (int r = 0; r < canvora::engine::NoiseField::kSide; ++r)
        for (int c = 0; c < canvora::engine::NoiseField::kSide; ++c)
            if (a.At(r, c) != b.At(r, c)) return false;
    return true;
}

// Sum of the grid values weighted by position, to pin one field down.
long long GridSum(const canvora::engine::NoiseField& field) {
    long long sum = 0;
    for (int r = 0; r < canvora::engine::NoiseField::kSide; ++r)
        for (int c = 0; c < canvora::engine::NoiseField::kSide; ++c) sum += (r * 257LL + c + 1) * field.At(r, c);
    return sum;
}

}  // namespace

TEST(GroundNoise, TheSameImageIDGivesTheSameFieldZeroIncluded) {
    MaterialData material{};
    material.noiseFalloff = 60;
    for (int id : {0, 1, 7, 2147483647}) {
        const auto first = GroundNoise(Context(id, &material));
        const auto second = GroundNoise(Context(id, &material));
        EXPECT_TRUE(SameGrid(first, second)) << "ImageID " << id;
    }
    EXPECT_FALSE(SameGrid(GroundNoise(Context(0, &material)), GroundNoise(Context(1, &material))));
    // The field of ImageID 0 is this one today and in every later run: a
    // seed from the clock could match it only by chance within one second.
    EXPECT_EQ(GridSum(GroundNoise(Context(0, &material))), 211857359566LL);
    EXPECT_FALSE(SameGrid(GroundNoise(Context(0, &material)), GroundNoise(Context(7, &material))));
}

TEST(GroundNoise, SpansTheCanvasWithTheMaterialFalloffAndAmplitude255) {
    MaterialData material{};
    material.noiseFalloff = 50;
    const auto field = GroundNoise(Context(3, &material));
    EXPECT_EQ(field.Width(), 300);
    EXPECT_EQ(field.Height(), 200);
    EXPECT_EQ(field.Amplitude(), 255);
    EXPECT_EQ(field.Octave(0), 255);
    EXPECT_EQ(field.Octave(2), static_cast<int>(std::exp(-2 * 0.5) * 255));
    int low = 255, high = 0;
    for (int y = 0; y < 200; y += 7)
        for (int x = 0; x < 300; x += 7) {
            const int v = field.Sample(x, y);
            low = std::min(low, v);
            high = std::max(high, v);
        }
    EXPECT_GE(low, 0);
    EXPECT_LE(high, 255);
    EXPECT_GT(high - low, 30) << "a field, not a flat ground";

    // Without a material the octaves do not fall off.
    const auto plain = GroundNoise(Context(3, nullptr));
    EXPECT_EQ(plain.Octave(8), 255);
}
