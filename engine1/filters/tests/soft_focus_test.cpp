// Zolan's soft focus: the two-scale blur pulled toward the centre, and the
// blend of the blur back into the canvas by focus.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

#include "engine1/filters/gate_filter.h"
#include "engine1/filters/shrink_blur.h"
#include "engine1/regions/tests/working_images.h"
#include "imaging/image.h"
#include "imaging/testing/test_pictures.h"

namespace canvora::engine1 {
namespace {

using imaging::testing::BusyByte;
using imaging::testing::ByteAt;
using imaging::testing::PixelBytes;
using Table = std::array<std::uint8_t, 256>;

Table Filled(int v) { return testing::FilledTable(v); }

// Dark on the left, light on the right, with a busy band, so both blurs differ.
std::unique_ptr<Image> Scene(int w, int h) {
    return imaging::testing::NewPicture(w, h, 24, [](int x, int y, std::uint8_t* p) {
        for (int k = 0; k < 3; ++k) p[k] = y % 7 == 3 ? BusyByte(x, y, k, 5) : static_cast<std::uint8_t>(x < 20 ? 30 : 220);
    });
}

std::unique_ptr<Image> Plane(int w, int h, int v) {
    return imaging::testing::NewPicture(w, h, 8, [v](int, int, std::uint8_t* p) { *p = static_cast<std::uint8_t>(v); });
}

std::unique_ptr<Image> Blank(int w, int h) {
    return imaging::testing::NewPicture(w, h, 24, [](int, int, std::uint8_t* p) { p[0] = p[1] = p[2] = 77; });
}

std::vector<std::uint8_t> FirstBlur(Image* source, int factor) {
    Image g(VMEM_VIRTUAL);
    ShrinkBlur(source, factor, 4, &g);
    return PixelBytes(g);
}

TEST(SoftFocusTest, WithoutMixOrBalanceThePixelTakesTheFirstBlurWhereverTheSampleMoves) {
    // Neither a move (when the balance is 0) nor the sample's own bytes enter:
    // the work image is the first blur, and a factor below 2 blurs as 2.
    struct Case {
        int shrinkG, distance, balance, expectedFactor;
    };
    for (const Case& c : {Case{5, 0, 0, 5}, Case{5, 255, 0, 5}, Case{5, 0, 255, 5}, Case{0, 0, 0, 2}, Case{1, 0, 0, 2}}) {
        auto canvas = Scene(48, 36);
        auto work = Blank(48, 36);
        auto plane = Plane(48, 36, 0);
        GateFilter filter(canvas.get(), work.get());
        const Table mix = Filled(0), distance = Filled(c.distance), balance = Filled(c.balance);
        filter.MultiBlur(plane.get(), c.shrinkG, 12, mix.data(), distance.data(), balance.data(), true);
        EXPECT_EQ(PixelBytes(*work), FirstBlur(canvas.get(), c.expectedFactor))
            << "shrink " << c.shrinkG << ", distance " << c.distance << ", balance " << c.balance;
    }
}

TEST(SoftFocusTest, TheSampleMovesTowardTheCentreByTheDistance) {
    // A full balance and the largest distance take the blur of a point
    // 255/256 of the way to the centre: the dark left edge turns as light as
    // the light middle, while a pixel at the centre stays.
    auto canvas = imaging::testing::NewPicture(64, 40, 24, [](int x, int, std::uint8_t* p) {
        p[0] = p[1] = p[2] = static_cast<std::uint8_t>(x < 16 ? 0 : 240);
    });
    auto work = Blank(64, 40);
    auto plane = Plane(64, 40, 9);
    Table mix = Filled(0), distance = Filled(0), balance = Filled(0);
    distance[9] = 255, balance[9] = 255;
    GateFilter filter(canvas.get(), work.get());
    filter.MultiBlur(plane.get(), 2, 8, mix.data(), distance.data(), balance.data(), true);
    const std::vector<std::uint8_t> g = FirstBlur(canvas.get(), 2);
    EXPECT_LT(g[3 * (20 * 64 + 0)], 20) << "the first blur keeps the left edge dark";
    EXPECT_GT(ByteAt(*work, 0, 20), 220) << "the left edge shows the light middle";
    EXPECT_EQ(ByteAt(*work, 32, 20), g[3 * (20 * 64 + 32)]) << "the centre has nowhere to move";
}

TEST(SoftFocusTest, TinyPicturesAndHugeFactorsBlurWithoutFailing) {
    // The small copies never go below 4 and 8 pixels a side, even above the
    // picture's own size; a flat picture stays flat.
    for (int factor : {2, 7, 1 << 16}) {
        auto canvas = imaging::testing::NewPicture(5, 3, 24, [](int, int, std::uint8_t* p) { p[0] = 10, p[1] = 100, p[2] = 200; });
        auto work = Blank(5, 3);
        auto plane = Plane(5, 3, 0);
        const Table half = Filled(128);
        GateFilter filter(canvas.get(), work.get());
        filter.MultiBlur(plane.get(), factor, factor, half.data(), half.data(), half.data(), true);
        EXPECT_EQ(PixelBytes(*work), PixelBytes(*canvas)) << "factor " << factor;
    }
}

TEST(SoftFocusTest, APlaneOfAnotherSizeChangesNothing) {
    auto canvas = Scene(40, 30);
    auto work = Blank(40, 30);
    auto plane = Plane(40, 29, 0);
    const std::vector<std::uint8_t> before = PixelBytes(*work);
    const Table full = Filled(255);
    GateFilter filter(canvas.get(), work.get());
    filter.MultiBlur(plane.get(), 4, 8, full.data(), full.data(), full.data(), true);
    filter.MaskedBlend(plane.get(), full.data(), true);
    EXPECT_EQ(PixelBytes(*work), before);
}

TEST(SoftFocusTest, MaskedBlendMovesTowardTheSourceByTheWeightOfEachFocusLevel) {
    // Levels 0, 1, 2, 3 in columns (the filter wants 3 x 3 at least):
    // weight 255 copies, 0 keeps, 128 goes a half way, truncating toward zero
    // either way.
    struct Case {
        int weight, source, destination, expected;
    };
    const Case cases[] = {{255, 10, 250, 10}, {0, 10, 250, 250}, {128, 0, 200, 100}, {128, 200, 0, 100}};
    auto work = imaging::testing::NewPicture(4, 3, 24, [&](int x, int, std::uint8_t* p) {
        p[0] = p[1] = p[2] = static_cast<std::uint8_t>(cases[x].source);
    });
    auto canvas = imaging::testing::NewPicture(4, 3, 24, [&](int x, int, std::uint8_t* p) {
        p[0] = p[1] = p[2] = static_cast<std::uint8_t>(cases[x].destination);
    });
    auto plane = imaging::testing::NewPicture(4, 3, 8, [](int x, int, std::uint8_t* p) { *p = static_cast<std::uint8_t>(x); });
    Table weights = Filled(0);
    for (int x = 0; x < 4; ++x) weights[x] = static_cast<std::uint8_t>(cases[x].weight);
    GateFilter filter(canvas.get(), work.get());
    filter.MaskedBlend(plane.get(), weights.data(), false);
    for (int x = 0; x < 4; ++x)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(ByteAt(*canvas, x, 1, k), cases[x].expected) << "weight " << cases[x].weight;
}

}  // namespace
}  // namespace canvora::engine1
