// The passes of the painters' input steps: neighbour-weighted smoothing, the
// wedge smoothings, the half mean and the plane-steered sharpening, on small
// pictures whose answers can be worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <functional>
#include <memory>

#include "engine/curves/byte_table.h"
#include "engine1/filters/gate_filter.h"
#include "imaging/image.h"
#include "imaging/image_access.h"
#include "imaging/testing/test_pictures.h"

namespace canvora::engine1 {
namespace {

using imaging::testing::ByteAt;
using imaging::testing::PixelBytes;
using Paint = std::function<void(int x, int y, std::uint8_t* pixel)>;

std::unique_ptr<Image> Picture(int w, int h, const Paint& paint) { return imaging::testing::NewPicture(w, h, 24, paint); }

Paint Uniform(int b, int g, int r) {
    return [=](int, int, std::uint8_t* p) {
        p[0] = static_cast<std::uint8_t>(b);
        p[1] = static_cast<std::uint8_t>(g);
        p[2] = static_cast<std::uint8_t>(r);
    };
}

// A canvas and a blank work image; Run(pass) runs one canvas-to-work pass.
struct Pair {
    Pair(int w, int h, const Paint& paint) : canvas(Picture(w, h, paint)), work(Picture(w, h, Uniform(0, 0, 0))) {}
    std::unique_ptr<Image> canvas, work;
};

TEST(InputPasses, AUniformPictureStaysUniformExceptForTheWedgeMark) {
    // The wedge mark clears the lowest bits of blue and red (wedge 0 wins).
    struct Case {
        const char* name;
        std::function<void(GateFilter&)> pass;
        int blue, green, red;  // interior result of (101, 150, 203)
    };
    const engine::ByteTable wyrest = engine::LogisticTable(0.05, 0.5, 1, 0);
    const Case cases[] = {
        {"AdaptiveSmooth", [&](GateFilter& f) { f.AdaptiveSmooth(wyrest.Entries().data(), true); }, 101, 150, 203},
        {"DirectionalSmooth", [](GateFilter& f) { f.DirectionalSmooth(true); }, 100, 150, 202},
        {"MinVarianceSmooth", [](GateFilter& f) { f.MinVarianceSmooth(true); }, 101, 150, 203},
        {"Mean8", [](GateFilter& f) { f.Mean8(true); }, 101, 150, 203},
    };
    for (const Case& c : cases) {
        Pair pair(12, 10, Uniform(101, 150, 203));
        GateFilter filter(pair.canvas.get(), pair.work.get());
        c.pass(filter);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 12; ++x) {
                const bool frame = c.name == std::string("DirectionalSmooth") && (x < 3 || x > 8 || y < 3 || y > 6);
                ASSERT_EQ(ByteAt(*pair.work, x, y, 0), frame ? 101 : c.blue) << c.name << " at " << x << "," << y;
                ASSERT_EQ(ByteAt(*pair.work, x, y, 1), c.green) << c.name;
                ASSERT_EQ(ByteAt(*pair.work, x, y, 2), frame ? 203 : c.red) << c.name;
            }
    }
}

TEST(InputPasses, AdaptiveSmoothMovesFlatNeighbourhoodsFullyAndLeavesFullRangesAlone) {
    // Neighbours spanning 0..255 in blue: weight W[255] = 0, t = 1, so the
    // pixel moves by (mean - v) / 256 truncated: not at all. A flat
    // neighbourhood with W[0] = 255 takes the mean of its neighbours.
    const engine::ByteTable wyrest = engine::LogisticTable(0.05, 0.5, 1, 0);
    ASSERT_EQ(wyrest[0], 255);
    ASSERT_EQ(wyrest[255], 0);
    Pair pair(3, 3, [](int x, int y, std::uint8_t* p) {
        p[0] = static_cast<std::uint8_t>(x == 1 && y == 1 ? 100 : (x + y) % 2 ? 255 : 0);
        p[1] = p[2] = 50;
    });
    GateFilter filter(pair.canvas.get(), pair.work.get());
    filter.AdaptiveSmooth(wyrest.Entries().data(), true);
    EXPECT_EQ(ByteAt(*pair.work, 1, 1, 0), 100);

    Pair flat(3, 3, [](int x, int y, std::uint8_t* p) { p[0] = p[1] = p[2] = x == 1 && y == 1 ? 200 : 40; });
    GateFilter flatFilter(flat.canvas.get(), flat.work.get());
    flatFilter.AdaptiveSmooth(wyrest.Entries().data(), true);
    EXPECT_EQ(ByteAt(*flat.work, 1, 1, 1), 40);  // 200 + ((40 - 200) * 256) / 256
}

TEST(InputPasses, WedgesPickTheFlattestSideAndTheLowerWedgeOnEqualSpreads) {
    // Flat on the right of column 4 (dark), busy on the left: wedge 0 (+x)
    // wins at x = 4; its number 0 is marked. A pixel with all four spreads
    // equal (a symmetric cross of one colour on another) takes wedge 0 too.
    Pair pair(9, 9, [](int x, int y, std::uint8_t* p) {
        const int v = x >= 4 ? 30 : ((x * 7 + y * 13) % 5) * 50;
        p[0] = p[1] = p[2] = static_cast<std::uint8_t>(v);
    });
    GateFilter filter(pair.canvas.get(), pair.work.get());
    filter.DirectionalSmooth(true);
    EXPECT_EQ(ByteAt(*pair.work, 4, 4, 1), 30);
    EXPECT_EQ(ByteAt(*pair.work, 4, 4, 0) & 1, 0);
    EXPECT_EQ(ByteAt(*pair.work, 4, 4, 2) & 1, 0);

    Pair towardsY(9, 9, [](int x, int y, std::uint8_t* p) {
        const int v = y >= 4 ? 30 : ((x * 7 + y * 13) % 5) * 50;  // flat above stored row 4: wedge 1 (+y)
        p[0] = p[1] = p[2] = static_cast<std::uint8_t>(v);
    });
    GateFilter yFilter(towardsY.canvas.get(), towardsY.work.get());
    yFilter.DirectionalSmooth(true);
    EXPECT_EQ(ByteAt(*towardsY.work, 4, 4, 0) & 1, 1) << "wedge 1: bit 0 in blue";
    EXPECT_EQ(ByteAt(*towardsY.work, 4, 4, 2) & 1, 0) << "wedge 1: bit 1 in red is 0";

    Pair cross(9, 9, [](int x, int y, std::uint8_t* p) {
        const int v = (x == 4 || y == 4) ? 200 : 10;
        p[0] = p[1] = p[2] = static_cast<std::uint8_t>(v);
    });
    GateFilter crossFilter(cross.canvas.get(), cross.work.get());
    crossFilter.MinVarianceSmooth(true);
    // Wedge 0: the pixel, (1..3, 0) and (1..2, 0) on the arm: 200 x 4 and 10 x 4.
    EXPECT_EQ(ByteAt(*cross.work, 4, 4, 0), (4 * 200 + 4 * 10) / 8);
    crossFilter.DirectionalSmooth(true);
    EXPECT_EQ(ByteAt(*cross.work, 4, 4, 0) & 1, 0);
    EXPECT_EQ(ByteAt(*cross.work, 4, 4, 2) & 1, 0);
}

TEST(InputPasses, AWideRowSmoothsEachPixelAsItsOwnNeighbourhoodAlone) {
    // A wide row is worked many pixels at a time: each inner pixel must come
    // out as it does when its 7 x 7 neighbourhood is the whole picture.
    const Paint noisy = [](int x, int y, std::uint8_t* p) {
        for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>((x * 37 + y * 91 + c * 53 + x * y * 13) % 256);
    };
    // 7: no pixel in lanes; 14: one run of eight exactly; 29: runs and a tail.
    for (int width : {7, 14, 29}) {
        for (bool mark : {true, false}) {
            Pair wide(width, 9, noisy);
            GateFilter filter(wide.canvas.get(), wide.work.get());
            mark ? filter.DirectionalSmooth(true) : filter.MinVarianceSmooth(true);
            for (int y = 3; y < 6; ++y)
                for (int x = 3; x < width - 3; ++x) {
                    Pair alone(7, 7, [&](int ax, int ay, std::uint8_t* p) { noisy(x + ax - 3, y + ay - 3, p); });
                    GateFilter one(alone.canvas.get(), alone.work.get());
                    mark ? one.DirectionalSmooth(true) : one.MinVarianceSmooth(true);
                    for (int c = 0; c < 3; ++c)
                        ASSERT_EQ(ByteAt(*wide.work, x, y, c), ByteAt(*alone.work, 3, 3, c))
                            << width << " " << mark << " at " << x << "," << y;
                }
        }
    }
}

// The neighbour passes the plain way, one pixel and its eight at a time:
// the reference the row-at-a-time passes must match byte for byte.
enum class NeighbourPass { Adaptive, Mean8, SharpBlend };

void PlainNeighbourPass(NeighbourPass pass, const Image& from, const Image& plane, const std::uint8_t* table,
                        const std::uint8_t* sharpen, Image& to) {
    for (int y = 1; y < from.height - 1; ++y)
        for (int x = 1; x < from.width - 1; ++x) {
            int sums[3] = {}, least[3] = {255, 255, 255}, most[3] = {};
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (dx == 0 && dy == 0) continue;
                    for (int c = 0; c < 3; ++c) {
                        const int v = ByteAt(from, x + dx, y + dy, c);
                        sums[c] += v;
                        least[c] = std::min(least[c], v);
                        most[c] = std::max(most[c], v);
                    }
                }
            const int range = std::max({most[0] - least[0], most[1] - least[1], most[2] - least[2]});
            for (int c = 0; c < 3; ++c) {
                const int v = ByteAt(from, x, y, c), a = sums[c] / 8;
                int result = 0;
                if (pass == NeighbourPass::Adaptive) {
                    result = v + ((a - v) * (table[range] + 1)) / 256;
                } else if (pass == NeighbourPass::Mean8) {
                    result = (v + a) / 2;
                } else {
                    const int m = table[ByteAt(plane, x, y, 0)];
                    const int sharp = a < v ? std::min(255, v + sharpen[v - a]) : std::max(0, v - sharpen[a - v]);
                    result = a + (m * (sharp - a)) / 256;
                }
                imaging::ImageAccess<Image>(&to).Row(y, x)[c] = static_cast<std::uint8_t>(result);
            }
        }
}

TEST(InputPasses, NeighbourPassesMatchThePlainPixelByPixelWay) {
    // Noisy pictures with flat patches (ranges of 0) and full swings; widths
    // with no run of lanes, one, and runs with a tail.
    std::array<std::uint8_t, 256> table{}, sharpen{};
    for (int i = 0; i < 256; ++i) {
        table[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((i * 97 + 13) % 256);
        sharpen[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((i * 53) % 256);
    }
    const Paint noisy = [](int x, int y, std::uint8_t* p) {
        for (int c = 0; c < 3; ++c)
            p[c] = (x / 4 + y / 3) % 3 == 0 ? static_cast<std::uint8_t>(60 + c)
                                             : static_cast<std::uint8_t>((x * 37 + y * 91 + c * 53 + x * y * 13) % 256);
    };
    for (const NeighbourPass pass : {NeighbourPass::Adaptive, NeighbourPass::Mean8, NeighbourPass::SharpBlend})
        for (const int width : {3, 4, 7, 8, 23, 40})
            for (const int height : {3, 6}) {
                Pair pair(width, height, noisy);
                auto plane = imaging::testing::NewPicture(
                    width, height, 8, [](int x, int y, std::uint8_t* p) { *p = static_cast<std::uint8_t>(x * 29 + y * 71); });
                auto expected = Picture(width, height, noisy);
                PlainNeighbourPass(pass, *pair.canvas, *plane, table.data(), sharpen.data(), *expected);
                GateFilter filter(pair.canvas.get(), pair.work.get());
                if (pass == NeighbourPass::Adaptive) filter.AdaptiveSmooth(table.data(), true);
                else if (pass == NeighbourPass::Mean8) filter.Mean8(true);
                else filter.SharpBlend(plane.get(), table.data(), sharpen.data(), true);
                for (int y = 0; y < height; ++y)
                    for (int x = 0; x < width; ++x)
                        for (int c = 0; c < 3; ++c)
                            ASSERT_EQ(ByteAt(*pair.work, x, y, c), ByteAt(*expected, x, y, c))
                                << static_cast<int>(pass) << " " << width << "x" << height << " at " << x << "," << y;
            }
}

TEST(InputPasses, SharpBlendGoesFromTheNeighbourMeanToTheSharpenedValue) {
    // Centre 200 on neighbours of 40: a = 40. Blend 0 gives a; a zero
    // sharpen table with m = 255 gives a + (255 * (v - a)) / 256.
    const auto paint = [](int x, int y, std::uint8_t* p) { p[0] = p[1] = p[2] = x == 1 && y == 1 ? 200 : 40; };
    auto plane = imaging::testing::NewPicture(3, 3, 8, [](int, int, std::uint8_t* p) { *p = 0; });
    std::array<std::uint8_t, 256> zeros{}, full{};
    full.fill(255);
    struct Case {
        const std::array<std::uint8_t, 256>& blend;
        int expected;
    };
    for (const Case& c : {Case{zeros, 40}, Case{full, 40 + (255 * 160) / 256}}) {
        Pair pair(3, 3, paint);
        GateFilter filter(pair.canvas.get(), pair.work.get());
        filter.SharpBlend(plane.get(), c.blend.data(), zeros.data(), true);
        EXPECT_EQ(ByteAt(*pair.work, 1, 1, 0), c.expected);
        EXPECT_EQ(ByteAt(*pair.work, 0, 0, 0), 40) << "the frame is copied";
    }
    // A plane of another size is refused: nothing is written.
    auto small = imaging::testing::NewPicture(2, 2, 8, [](int, int, std::uint8_t* p) { *p = 0; });
    Pair pair(3, 3, paint);
    GateFilter filter(pair.canvas.get(), pair.work.get());
    filter.SharpBlend(small.get(), full.data(), zeros.data(), true);
    EXPECT_EQ(ByteAt(*pair.work, 1, 1, 0), 0);
}

TEST(InputPasses, Mean8HalvesTowardTheNeighbourMean) {
    Pair pair(3, 3, [](int x, int y, std::uint8_t* p) { p[0] = p[1] = p[2] = x == 1 && y == 1 ? 201 : 40; });
    GateFilter filter(pair.canvas.get(), pair.work.get());
    filter.Mean8(true);
    EXPECT_EQ(ByteAt(*pair.work, 1, 1, 2), (201 + 40) / 2);
}

}  // namespace
}  // namespace canvora::engine1
