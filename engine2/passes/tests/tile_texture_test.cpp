/*
 * Checks how a tile height becomes a light and chroma move, and which height the texture reads at
 * a canvas position. The lookup is compared with PlainHeight, which rebuilds both noise fields
 * from the same seeds and works out one pixel at a time. Whole rows, partial rows and single reads
 * must all agree, and a missing tile has to read as zero.
 */
#include "engine2/passes/tile_texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/random/noise_field.h"
#include "engine2/passes/tests/tiled_material.h"

namespace canvora::engine2 {
namespace {

TEST(TileMove, RidgesLightenAndHollowsDarkenAndSaturate) {
    const MaterialShift tiles{2, 0, -4, 4};
    struct Case {
        int height, strength, light, chroma;
    };
    // The product height x strength picks the side by its sign, and the result truncates toward
    // zero: -1 x 100 x 4 / 256 = -1.56 gives -1. A move of 400 passes unchanged, while the last
    // case would reach 1,044,480 and is held to 512.
    const Case cases[] = {
        {10, 256, 20, 0},     // 2 x 2560 / 256
        {-10, 256, -40, 40},  // 4 x -2560 / 256 and its chroma
        {0, 256, 0, 0},
        {1, 100, 0, 0},       // 2 x 100 / 256 truncates to 0
        {-1, 100, -1, 1},     // 4 x 100 / 256
        {200, 256, 400, 0},
        {-255, 65536 * 4, -512, 512},  // held where every level saturates
    };
    for (const Case& c : cases) {
        const TileMove m = MoveOf(c.height, c.strength, tiles);
        EXPECT_EQ(m.light, c.light) << c.height << " at " << c.strength;
        EXPECT_EQ(m.chroma, c.chroma) << c.height << " at " << c.strength;
    }
}

// A context with a material of a 12 x 12 tile whose heights all differ.
struct TiledRun : TiledMaterial {
    PaintContext context;

    TiledRun(int w, int h, int diagonal) {
        context.canvasWidth = w;
        context.canvasHeight = h;
        context.diagonal = diagonal;
        context.materialData = &material;
    }
};

// The tile read as its description says, with noise fields made the same way.
int PlainHeight(const TiledRun& run, int x, int y, TileTurn turn, std::uint32_t seed1, std::uint32_t seed2) {
    auto noise = [&](std::uint32_t seed) {
        engine::NoiseField f(seed);
        f.SetFalloff(run.material.noiseFalloff * 0.01, 255);
        f.Generate(run.context.canvasWidth, run.context.canvasHeight, 0, seed);
        return f.Sample(x, y);
    };
    const int t = run.material.tileSize, d = run.context.diagonal;
    // A C++ remainder keeps the sign of the dividend: -5 % 12 is -5, and adding 12 before the
    // second remainder gives 7.
    auto mod = [t](long long a) { return static_cast<int>(((a % t) + t) % t); };
    // Sine and cosine are scaled by 1000, and that division truncates before the noise is added.
    // The shift of 7 is the fixture's noiseShift written out, so change both together; the noise
    // moves a reading by at most 12 x 255 >> 7 = 23.
    const int column = mod(d + (turn.cosine * x - turn.sine * y) / 1000 + ((t * noise(seed1)) >> 7));
    const int row = mod(d + (turn.cosine * y + turn.sine * x) / 1000 + ((t * noise(seed2)) >> 7));
    return run.tile[row * t + column] - run.material.midLevel;
}

TEST(TileTexture, ReadsTheTurnedWarpedTileAsAPlainPerPixelReading) {
    struct Case {
        const char* name;
        int diagonal;
        TileTurn turn;
    };
    // 46 is the whole part of the diagonal of a 40 x 23 canvas, about 46.1. Added to both sums, it
    // outweighs the most negative turned coordinate; the cases with diagonal 0 take that margin
    // away.
    const Case cases[] = {
        {"upright", 46, TurnOf8(0)},
        {"an eighth turn", 46, TurnOf8(1)},
        {"three eighths back", 46, TurnOf8(7)},
        {"one of the 32", 46, TurnOf32(13)},
        // Sums below 0 are wrapped into the tile, not read before it.
        {"no diagonal, turned back", 0, TurnOf8(4)},
        {"no diagonal, a quarter", 0, TurnOf8(6)},
    };
    for (const Case& c : cases) {
        TiledRun run(40, 23, c.diagonal);
        const TileTexture texture(run.context, 101, 102);
        ASSERT_TRUE(texture.HasTile());
        std::vector<int> span(40);
        for (int y : {0, 9, 22}) {
            texture.Heights(y, 0, 40, c.turn, span.data());
            for (int x = 0; x < 40; x += 3) {
                const int plain = PlainHeight(run, x, y, c.turn, 101, 102);
                ASSERT_EQ(span[x], plain) << c.name << " at " << x << ", " << y;
                ASSERT_EQ(texture.Height(x, y, c.turn), plain) << c.name << " at " << x << ", " << y;
            }
        }
        // A span starting inside the row reads what the whole row reads.
        std::vector<int> part(11);
        texture.Heights(9, 17, 11, c.turn, part.data());
        // The loop above left row 22 in span, so row 9 is read again before the comparison.
        texture.Heights(9, 0, 40, c.turn, span.data());
        EXPECT_TRUE(std::equal(part.begin(), part.end(), span.begin() + 17)) << c.name;
    }
}

TEST(TileTexture, WithoutATileEveryHeightIsZero) {
    TiledRun run(20, 10, 22);
    run.material.tileSize = 0;
    const TileTexture none(run.context, 1, 2);
    EXPECT_FALSE(none.HasTile());
    // Starting from sevens shows that the zeros are written, not merely left in place.
    std::vector<int> span(20, 7);
    none.Heights(3, 0, 20, TurnOf8(1), span.data());
    EXPECT_EQ(span, std::vector<int>(20, 0));

    run.context.materialData = nullptr;
    EXPECT_FALSE(TileTexture(run.context, 1, 2).HasTile());
}

}  // namespace
}  // namespace canvora::engine2
