/*
 * Checks the turn tables and the tile index computed from a turned coordinate. The expected sines
 * and cosines are truncated thousandths of a turn of 6.28, slightly short of a full circle, so
 * opposite directions need not mirror each other. The index cases cover truncation, wrapping and
 * sums beyond an int.
 */
#include "engine/raster/tile_turn.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace canvora::engine {
namespace {

TEST(TileTurn, TheThirtyTwoDirectionsTruncateAFullTurnOf628) {
    EXPECT_EQ(TurnOf32(0).sine, 0);
    EXPECT_EQ(TurnOf32(0).cosine, 1000);
    // Direction 8 is the angle 1.57, whose sine is just under 1, so truncation gives 999 rather
    // than 1000.
    EXPECT_EQ(TurnOf32(8).sine, 999);
    EXPECT_EQ(TurnOf32(16).cosine, -999);
    EXPECT_EQ(TurnOf32(16).sine, 1);
    EXPECT_EQ(TurnOf32(24).sine, -999);
    EXPECT_EQ(TurnOf32(24).cosine, -2);
    EXPECT_EQ(TurnOf32(35).sine, TurnOf32(3).sine) << "k is taken modulo 32";
}

TEST(TileTurn, TheEightStepsAreEveryFourthDirectionWithExactQuarterTurns) {
    const int sine[8] = {0, 706, 1000, 707, 0, -705, -1000, -709};
    const int cosine[8] = {1000, 707, 0, -706, -1000, -708, 0, 705};
    for (int j = 0; j < 8; ++j) {
        EXPECT_EQ(TurnOf8(j).sine, sine[j]) << j;
        EXPECT_EQ(TurnOf8(j).cosine, cosine[j]) << j;
        // Only odd steps match the table; the even ones are exact, as with 1000 at j = 2 against
        // 999 at k = 8.
        if (j % 2) {
            EXPECT_EQ(TurnOf8(j).sine, TurnOf32(4 * j).sine);
            EXPECT_EQ(TurnOf8(j).cosine, TurnOf32(4 * j).cosine);
        }
    }
    EXPECT_EQ(TurnOf8(-1).sine, -709) << "j is taken modulo 8";
}

TEST(TileTurn, TileIndicesHoldOnCanvasesWiderThanAnIntOfThousandths) {
    struct Case {
        int diagonal;
        std::int64_t rotated, displacement;
        int tile, expected;
    } cases[] = {
        {28, 5000, 0, 8, (28 + 5) % 8},
        {28, 5999, 3, 8, (28 + 5 + 3) % 8},
        {0, -1500, 0, 8, 7},                             // truncated to -1, then wrapped into the tile
        {0, -999, 0, 8, 0},                              // truncated toward zero
        {3000000, 1000LL * 2999999, 0, 7, (3000000LL + 2999999) % 7},
        {3000000, -1000LL * 2999999, 255LL * 4096, 64, (3000000LL - 2999999 + 255LL * 4096) % 64},
        {10, 12345, 0, 0, 0},                            // no tile
    };
    // In the sixth case the sum is 3000000 - 2999999 + 1044480 = 1044481, which is 1 modulo 64.
    for (const Case& c : cases)
        EXPECT_EQ(TurnedTileIndex(c.diagonal, c.rotated, c.displacement, c.tile), c.expected)
            << c.diagonal << " " << c.rotated << " " << c.displacement;
}

}  // namespace
}  // namespace canvora::engine
