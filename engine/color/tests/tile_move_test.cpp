/*
 * Checks that MoveHcm and MoveHcl shift lightness and chroma by the amounts asked, hold them
 * within 0..255, and, for HCL, give the same colour from channels as from a record converted
 * beforehand. Results are measured again from the moved channels.
 */
#include "engine/color/tile_move.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "imaging/color/color_hcl.h"

namespace canvora::engine {
namespace {

TEST(MoveHcm, MovesMidLightnessAndChromaWithinTheirRange) {
    int r = 200, g = 100, b = 50;  // HCM: chroma 150, mid 125
    MoveHcm(r, g, b, {10, -20});   // mid 135, chroma 130
    EXPECT_EQ(std::max({r, g, b}) - std::min({r, g, b}), 130);
    EXPECT_EQ((std::max({r, g, b}) + std::min({r, g, b}) + 1) >> 1, 135);
    int w = 250, x = 250, z = 250;
    // 250 + 400 is held at 255, which leaves a grey at white.
    MoveHcm(w, x, z, {400, 0});
    EXPECT_EQ(w, 255);
    EXPECT_EQ(z, 255);
}

TEST(MoveHcl, MovesWeightedLightnessAndChromaWithinTheirRange) {
    int r = 200, g = 100, b = 50;  // HCL: chroma 150, lightness (77 r + 151 g + 28 b) >> 8 = 124
    MoveHcl(r, g, b, {-30, 20});
    // The targets are 124 - 30 = 94 and 150 + 20 = 170; the margins allow for rounding on the way
    // back to whole channels.
    EXPECT_NEAR((77 * r + 151 * g + 28 * b) >> 8, 94, 2);
    EXPECT_NEAR(std::max({r, g, b}) - std::min({r, g, b}), 170, 7);
    EXPECT_GT(r, g) << "the hue stays orange";
    EXPECT_GT(g, b);
    int w = 10, x = 10, z = 10;
    MoveHcl(w, x, z, {-400, 0});
    EXPECT_EQ(w + x + z, 0) << "lightness is held at 0";
}

TEST(MoveHcl, AColourAlreadyConvertedMovesAsTheChannelsDo) {
    // The moves include none at all and one that drives both limits.
    for (const TileMove move : {TileMove{-30, 20}, TileMove{8, 0}, TileMove{0, 0}, TileMove{300, -300}}) {
        int r = 180, g = 90, b = 40;
        imaging::ColorHcl hcl{r, g, b, 0, 0, 0};
        imaging::RgbToHcl(&hcl);
        int r2 = 0, g2 = 0, b2 = 0;
        MoveHcl(hcl, move, r2, g2, b2);
        MoveHcl(r, g, b, move);
        EXPECT_EQ(r2, r) << move.light << " " << move.chroma;
        EXPECT_EQ(g2, g);
        EXPECT_EQ(b2, b);
    }
}

}  // namespace
}  // namespace canvora::engine
