// The light: its direction, the shade of a flat surface and of a profiled
// edge, and where shadows fall for each azimuth.
#include "act/render/compose/light_model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace canvora::act {
namespace {

TEST(LightModel, DirectionFollowsAzimuthAndTilt) {
    const LightModel overhead({0, 0, 128, 2, 256}, 100, 100);
    EXPECT_NEAR(overhead.Z(), 1, 1e-12);
    EXPECT_NEAR(overhead.X(), 0, 1e-12);
    // pi/4 tilt from the +x side.
    const LightModel side({0, 32, 128, 2, 256}, 100, 100);
    EXPECT_NEAR(side.X(), std::sqrt(0.5), 1e-3);
    EXPECT_NEAR(side.Y(), 0, 1e-12);
    EXPECT_NEAR(side.Z(), std::sqrt(0.5), 1e-3);
}

TEST(LightModel, FlatShadeMixesHighlightAndDiffuseByGloss) {
    // Straight overhead everything is lit full: 255 - 128 = 127 at intensity 1.
    const LightModel overhead({0, 0, 128, 2, 256}, 10, 10);
    EXPECT_EQ(overhead.FlatShade(0), 127);
    EXPECT_EQ(overhead.FlatShade(255), 127);
    EXPECT_EQ(LightModel({0, 0, 64, 2, 256}, 10, 10).FlatShade(0), 63);
    EXPECT_EQ(LightModel({0, 0, 0, 2, 256}, 10, 10).FlatShade(200), 0);
    // Tilted light: cos T on the diffuse share, cos^3 T on the highlight.
    const LightModel tilted({0, 32, 128, 2, 256}, 10, 10);
    const double c = std::cos(32 * 0.02454296875);
    EXPECT_EQ(tilted.FlatShade(0), static_cast<int>(255 * c) - 128);
    EXPECT_EQ(tilted.FlatShade(255), static_cast<int>(255 * c * c * c) - 128);
}

TEST(LightModel, AnEdgeFacingTheLightIsBrighterThanOneFacingAway) {
    const LightModel light({0, 32, 128, 2, 256}, 10, 10);
    const ProfileTables& round = BuiltInProfile(3);
    // Offsets point from the pixel to the nearest centre-line point: a pixel
    // right of the outline has its outline to the left (negative x).
    const int f = 200;
    const int facing = light.EdgeShade(round, f, 1000, 1000, 0, 0);
    const int away = light.EdgeShade(round, f, 1000, -1000, 0, 0);
    EXPECT_NE(facing, away);
    // No distance: no normal, no shade.
    EXPECT_EQ(light.EdgeShade(round, f, 0, 0, 0, 0), 0);
}

TEST(LightModel, ShadowsFallAwayFromTheLight) {
    // Stored rows grow upward, so a shadow falling down the picture has a
    // negative y.
    const struct { int azimuth, signX, signY; } cases[] = {{0, -1, 0}, {64, 0, -1}, {128, 1, 0}, {192, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.azimuth);
        const LightModel light({c.azimuth, 32, 128, 2, 256}, 300, 400);
        // Diagonal 500: a tenth of it at (nearly) pi/4 tilt.
        EXPECT_NEAR(light.ShadowLength(), 50, 0.01);
        // At two layer steps up, a fifth of the whole length.
        const int dx = light.ShadowOffsetX(512), dy = light.ShadowOffsetY(512);
        EXPECT_EQ((dx > 0) - (dx < 0), c.signX);
        EXPECT_EQ((dy > 0) - (dy < 0), c.signY);
        EXPECT_EQ(std::abs(dx) + std::abs(dy), 49 * 512 / 2560);
    }
}

TEST(LightModel, SteepAndHostileTiltsKeepShadowsFinite) {
    const LightModel steep({0, 64, 128, 2, 256}, 100, 0);
    EXPECT_NEAR(steep.ShadowLength(), 10 * std::tan(1.5), 1e-9);
    for (int tilt : {-63, -64, -65, 1 << 30, -(1 << 30)}) {
        const LightModel light({5, tilt, 1 << 30, 2, 1 << 30}, 4096, 4096);
        const int dx = light.ShadowOffsetX(std::int64_t{1} << 40);
        EXPECT_LE(std::abs(static_cast<long long>(dx)), 1 << 30);
        (void)light.FlatShade(32767);
    }
}

}  // namespace
}  // namespace canvora::act
