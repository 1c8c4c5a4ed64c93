#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/random/noise_field.h"

using namespace canvora::engine;

namespace {
constexpr int N = NoiseField::kCells;
}

TEST(NoiseField, SetFalloffOctaves) {
    NoiseField f(1);
    EXPECT_EQ(f.SetFalloff(0.8, 255), 1);
    const int expected[] = {255, 114, 51, 23, 10, 4, 2, 0, 0};
    for (int i = 0; i < NoiseField::kLevels; ++i) EXPECT_EQ(f.Octave(i), expected[i]) << i;

    f.SetFalloff(0.0, 100);
    for (int i = 0; i < NoiseField::kLevels; ++i) EXPECT_EQ(f.Octave(i), 100);
    // A growing falloff saturates instead of overflowing; a negative amplitude is none.
    f.SetFalloff(-100.0, 1000);
    EXPECT_EQ(f.Octave(8), INT_MAX);
    f.SetFalloff(0.5, -5);
    EXPECT_EQ(f.Amplitude(), 0);
    EXPECT_EQ(f.Octave(0), 0);
}

TEST(NoiseField, CubicWeightsSumTo256) {
    NoiseField f(1);
    EXPECT_EQ(f.CubicWeight(0, 0), 256);  // fraction 0 is the sample itself
    EXPECT_EQ(f.CubicWeight(-1, 0), 0);
    EXPECT_EQ(f.CubicWeight(1, 0), 0);
    EXPECT_EQ(f.CubicWeight(2, 0), 0);
    EXPECT_EQ(f.CubicWeight(0, 128), f.CubicWeight(1, 128));  // halfway is symmetric
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(f.CubicWeight(-1, i) + f.CubicWeight(0, i) + f.CubicWeight(1, i) + f.CubicWeight(2, i), 256);
}

TEST(NoiseField, GridStaysWithinAmplitude) {
    for (int amplitude : {0, 1, 255, 100000}) {
        NoiseField f(7);
        f.SetFalloff(0.3, amplitude);
        f.Generate(640, 480, 0, 99);
        int lo = INT_MAX, hi = INT_MIN;
        for (int r = 0; r <= N; ++r)
            for (int c = 0; c <= N; ++c) {
                lo = std::min(lo, f.At(r, c));
                hi = std::max(hi, f.At(r, c));
            }
        EXPECT_GE(lo, 0);
        EXPECT_LE(hi, amplitude);
        if (amplitude == 0) {
            EXPECT_EQ(hi, 0);
        }
        if (amplitude >= 255) {
            EXPECT_GT(hi, lo);  // it is noise, not a constant
        }
    }
}

TEST(NoiseField, SameSeedSameFieldNextSeedDifferent) {
    auto grid = [](std::uint32_t seed) {
        NoiseField f(1);
        f.SetFalloff(0.5, 255);
        f.Generate(300, 200, 0, seed);
        std::vector<int> g;
        for (int r = 0; r <= N; ++r)
            for (int c = 0; c <= N; ++c) g.push_back(f.At(r, c));
        return g;
    };
    EXPECT_EQ(grid(20), grid(20));
    EXPECT_NE(grid(20), grid(21));

    // Seed 0 continues the generator: the same as seeding the object itself.
    NoiseField a(20), b(1);
    a.SetFalloff(0.5, 255);
    b.SetFalloff(0.5, 255);
    a.Generate(300, 200, 0, 0);
    b.Generate(300, 200, 0, 20);
    for (int r = 0; r <= N; r += 17)
        for (int c = 0; c <= N; c += 13) EXPECT_EQ(a.At(r, c), b.At(r, c));
}

TEST(NoiseField, TiledFieldMatchesAtItsSeams) {
    for (std::uint32_t seed : {1u, 2u, 777u}) {
        NoiseField f(1);
        f.SetFalloff(0.2, 255);
        f.Generate(512, 512, 1, seed);
        for (int j = 0; j <= N; ++j) {
            ASSERT_EQ(f.At(j, N), f.At(j, 0)) << "row " << j;
            ASSERT_EQ(f.At(N, j), f.At(0, j)) << "column " << j;
        }
        // So sampling across the picture's edge is continuous.
        EXPECT_EQ(f.Sample(512, 100), f.Sample(0, 100));
        EXPECT_EQ(f.Sample(100, 512), f.Sample(100, 0));
    }
}

TEST(NoiseField, SampleHitsGridPointsAndEdges) {
    NoiseField f(3);
    f.SetFalloff(0.4, 255);
    f.Generate(N, N, 0, 11);
    // With the picture as wide as the grid, whole positions are grid points.
    for (int r : {0, 1, 100, 255})
        for (int c : {0, 7, 128, 255}) EXPECT_EQ(f.Sample(c, r), f.At(r, c));
    // x = width and y = height use column / row 256 with full weight.
    EXPECT_EQ(f.Sample(N, 40), f.At(40, N));
    EXPECT_EQ(f.Sample(40, N), f.At(N, 40));
    EXPECT_EQ(f.Sample(N, N), f.At(N, N));
}

TEST(NoiseField, SampleRowEqualsSampleAlongTheRow) {
    // Widths that divide the grid, that do not, that are wider than it, and a
    // row longer than the picture (its end reads the edge).
    for (int width : {1, 3, 100, 256, 257, 1000, 4099}) {
        NoiseField f(5);
        f.SetFalloff(0.6, 255);
        f.Generate(width, 77, 0, 21);
        std::vector<int> row(width + 5);
        for (int y : {0, 1, 38, 76, 77}) {
            f.SampleRow(y, row.data(), static_cast<int>(row.size()));
            for (int x = 0; x < static_cast<int>(row.size()); ++x)
                ASSERT_EQ(row[x], f.Sample(x, y)) << "width " << width << " at " << x << "," << y;
        }
    }
}

TEST(NoiseField, SampleSpanEqualsSampleFromAnyStart) {
    NoiseField f(8);
    f.SetFalloff(0.5, 255);
    f.Generate(333, 41, 0, 9);
    std::vector<int> span(60);
    for (int x0 : {-70, -3, 0, 1, 150, 300, 400})
        for (int y : {0, 20, 40}) {
            f.SampleSpan(y, x0, static_cast<int>(span.size()), span.data());
            for (int i = 0; i < static_cast<int>(span.size()); ++i)
                ASSERT_EQ(span[i], f.Sample(x0 + i, y)) << "from " << x0 << " at " << i << "," << y;
        }
}

TEST(NoiseField, SampleOutsideThePictureReadsTheEdge) {
    NoiseField f(3);
    f.SetFalloff(0.4, 255);
    f.Generate(100, 50, 0, 12);
    struct Case {
        int x, y, edgeX, edgeY;
    };
    const Case cases[] = {
        {-1, 10, 0, 10},        {-100000, 10, 0, 10}, {INT_MIN, INT_MIN, 0, 0},
        {100, 10, 100, 10},     {5000, 10, 100, 10},  {INT_MAX, INT_MAX, 100, 50},
        {30, -7, 30, 0},        {30, 70000, 30, 50},  {INT_MAX, 20, 100, 20},
        {0x1000000, 20, 100, 20},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f.Sample(c.x, c.y), f.Sample(c.edgeX, c.edgeY)) << c.x << "," << c.y;
        // The cubic sample once indexed before the grid for a negative row and
        // overflowed x * 65536 for a large column.
        EXPECT_EQ(f.SampleCubic(c.x, c.y), f.SampleCubic(c.edgeX, c.edgeY)) << c.x << "," << c.y;
        // The jittered sample draws once either way: compare two fields in step.
        NoiseField a(3), b(3);
        a.SetFalloff(0.4, 255);
        b.SetFalloff(0.4, 255);
        a.Generate(100, 50, 0, 12);
        b.Generate(100, 50, 0, 12);
        EXPECT_EQ(a.SampleJitter(c.x, c.y), b.SampleJitter(c.edgeX, c.edgeY)) << c.x << "," << c.y;
    }
}

TEST(NoiseField, SampleJitterStaysNearTheGrid) {
    NoiseField f(8);
    f.SetFalloff(0.1, 255);
    f.Generate(N, N, 0, 13);
    EXPECT_EQ(f.Jitter(), f.Octave(8));
    for (int i = 0; i < 2000; ++i) {
        const int x = (i * 37) % N, y = (i * 91) % N;
        const int v = f.SampleJitter(x, y);
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 255);
        EXPECT_LE(std::abs(v - f.At(y, x)), f.Jitter());
    }
}

TEST(NoiseField, SizesBelowOneCountAsOne) {
    NoiseField f(1);
    f.SetFalloff(0.5, 255);
    f.Generate(0, -5, 0, 1);
    EXPECT_EQ(f.Width(), 1);
    EXPECT_EQ(f.Height(), 1);
    EXPECT_EQ(f.Sample(0, 0), f.At(0, 0));
    EXPECT_EQ(f.Sample(1, 1), f.At(N, N));
}

namespace {
std::vector<int> GridOf(const NoiseField& f) {
    std::vector<int> g;
    for (int r = 0; r <= N; ++r)
        for (int c = 0; c <= N; ++c) g.push_back(f.At(r, c));
    return g;
}
}  // namespace

TEST(NoiseField, SmoothingKeepsAConstantGrid) {
    for (int v : {0, 1, 200, 255, 100000}) {
        NoiseField f(1);
        f.Fill(v);
        const auto flat = GridOf(f);
        f.Smooth(3);
        EXPECT_EQ(GridOf(f), flat) << v;
        f.SmoothTiled(3);
        EXPECT_EQ(GridOf(f), flat) << v;
    }
}

TEST(NoiseField, SmoothingWithoutPassesChangesNothing) {
    NoiseField f(1);
    f.SetFalloff(0.3, 255);
    f.Generate(100, 100, 0, 5);
    const auto before = GridOf(f);
    for (int passes : {0, -1, -1000}) {
        f.Smooth(passes);
        f.SmoothTiled(passes);
        EXPECT_EQ(GridOf(f), before);
    }
}

// One raised point, smoothed by hand: each point takes the mean of the
// neighbours inside the grid, those already visited in this round with their
// new values.
TEST(NoiseField, SmoothVisitsInPlaceWithTheNeighboursInside) {
    NoiseField f(1);
    f.Fill(0);
    f.Set(0, 1, 80);
    f.Smooth(1);
    EXPECT_EQ(f.At(0, 0), 26);  // 80 / 3 (a corner has three neighbours)
    EXPECT_EQ(f.At(0, 1), 5);   // 26 / 5, its old value not counted
    EXPECT_EQ(f.At(0, 2), 1);   // 5 / 5
    EXPECT_EQ(f.At(0, 3), 0);
    EXPECT_EQ(f.At(1, 0), 6);   // (5 + 26) / 5
    EXPECT_EQ(f.At(1, 1), 4);   // (1 + 5 + 26 + 6) / 8
    EXPECT_EQ(f.At(1, 2), 1);   // (1 + 5 + 4) / 8
    EXPECT_EQ(f.At(N, N), 0);
}

TEST(NoiseField, SmoothTiledWrapsAroundTheEdges) {
    NoiseField f(1);
    f.Fill(0);
    f.Set(0, 1, 80);
    f.SmoothTiled(1);
    EXPECT_EQ(f.At(0, 0), 10);  // 80 / 8
    EXPECT_EQ(f.At(0, 1), 1);   // 10 / 8
    EXPECT_EQ(f.At(1, 0), 1);   // (10 + 1) / 8
    // The last row and column see row 0 and column 0 as neighbours.
    EXPECT_EQ(f.At(N, 0), 1);  // (10 + 1) / 8
    EXPECT_EQ(f.At(0, N), 1);  // 10 / 8, row 0's old value 80 already replaced
}

TEST(NoiseField, SmoothingFlattensNoise) {
    auto roughness = [](const NoiseField& f) {
        std::int64_t sum = 0;
        for (int r = 0; r < N; ++r)
            for (int c = 0; c < N; ++c) sum += std::abs(f.At(r, c) - f.At(r, c + 1)) + std::abs(f.At(r, c) - f.At(r + 1, c));
        return sum;
    };
    for (bool tiled : {false, true}) {
        NoiseField f(1);
        f.SetFalloff(0.1, 255);
        f.Generate(200, 200, tiled, 31);
        const std::int64_t before = roughness(f);
        tiled ? f.SmoothTiled(2) : f.Smooth(2);
        EXPECT_LT(roughness(f) * 2, before) << tiled;
        for (int v : GridOf(f)) {
            ASSERT_GE(v, 0);
            ASSERT_LE(v, 255);
        }
    }
}

TEST(NoiseField, SampleCubicOfAConstantFieldIsTheConstant) {
    NoiseField f(1);
    f.SetFalloff(0.5, 255);
    f.Generate(333, 101, 0, 4);
    for (int v = 0; v <= 255; ++v) {
        f.Fill(v);
        ASSERT_EQ(f.SampleCubic(0, 0), v);
        for (int x : {1, 17, 166, 332, 333})
            for (int y : {3, 50, 101}) ASSERT_EQ(f.SampleCubic(x, y), v) << v << " at " << x << "," << y;
    }
}

TEST(NoiseField, SampleCubicHitsGridPointsAndStaysInBytes) {
    NoiseField f(3);
    f.SetFalloff(0.05, 255);  // rough: the cubic overshoots between points
    f.Generate(N, N, 0, 17);
    // With the picture as wide as the grid, whole positions are grid points;
    // column and row 256 are read as 255.
    for (int r : {0, 1, 100, 255})
        for (int c : {0, 7, 128, 255}) EXPECT_EQ(f.SampleCubic(c, r), f.At(r, c));
    EXPECT_EQ(f.SampleCubic(N, 40), f.At(40, N - 1));
    EXPECT_EQ(f.SampleCubic(N, N), f.At(N - 1, N - 1));

    f.Generate(1000, 700, 0, 17);
    for (int y = 0; y <= 700; y += 7)
        for (int x = 0; x <= 1000; x += 3) {
            const int v = f.SampleCubic(x, y);
            ASSERT_GE(v, 0);
            ASSERT_LE(v, 255);
        }
}

// Values of one fixed field at a few points, pinned so that every build and
// machine paints the same textures (a change here changes every picture that
// uses them).
TEST(NoiseField, FixedSeedValuesArePinned) {
    NoiseField f(1);
    f.SetFalloff(0.5, 255);
    f.Generate(640, 480, 0, 12345);
    struct Case {
        int x, y, sample, cubic;
    };
    const Case cases[] = {{0, 0, 48, 48},       {1, 1, 45, 44},       {100, 200, 61, 60},
                          {333, 17, 59, 58},    {639, 479, 174, 173}, {640, 480, 178, 173}};
    for (const Case& c : cases) {
        EXPECT_EQ(f.Sample(c.x, c.y), c.sample) << c.x << "," << c.y;
        EXPECT_EQ(f.SampleCubic(c.x, c.y), c.cubic) << c.x << "," << c.y;
    }
    NoiseField tiled = f;
    tiled.SmoothTiled(2);
    EXPECT_EQ((std::vector<int>{tiled.At(0, 0), tiled.At(128, 77), tiled.At(N, N)}), (std::vector<int>{131, 66, 156}));
    f.Smooth(2);
    EXPECT_EQ((std::vector<int>{f.At(0, 0), f.At(128, 77), f.At(N, N)}), (std::vector<int>{44, 66, 169}));
}
