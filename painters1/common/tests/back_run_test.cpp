// The back-run of Corvic and Ulvane, and Ulvane's border lines: the rings,
// who bleeds into whom, and where the lines fall.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <span>
#include <string>
#include <algorithm>

#include "engine/planes/image_plane.h"
#include "engine/random/random_seed.h"
#include "imaging/color/color_hcl.h"
#include "imaging/image.h"
#include "imaging/testing/test_pictures.h"
#include "painters1/common/back_run.h"
#include "painters1/corvic/corvic_expert1.h"
#include "painters1/ulvane/border_lines.h"
#include "records/material_data.h"

namespace canvora::painters1 {
namespace {

using imaging::testing::PixelBytes;

std::unique_ptr<Image> Picture(int w, int h, std::array<int, 3> centre, std::array<int, 3> around) {
    // Only the pixel at (w / 2, h / 2) takes centre: (1, 1) in a 3 x 3 picture, (0, 0) in a single
    // pixel. The three values go into the bytes as given, so a case's first number is byte 0.
    return imaging::testing::NewPicture(w, h, 24, [=](int x, int y, std::uint8_t* p) {
        const auto& c = x == w / 2 && y == h / 2 ? centre : around;
        for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(c[static_cast<std::size_t>(k)]);
    });
}

std::unique_ptr<Image> Plane(int w, int h, int v) {
    return imaging::testing::NewPicture(w, h, 8, [v](int, int, std::uint8_t* p) { *p = static_cast<std::uint8_t>(v); });
}

std::array<int, 256> Loops(int n) {
    std::array<int, 256> loops;
    loops.fill(n);
    return loops;
}

TEST(BackRun, RingsHoldEightToSixteenPointsARadiusWithinTheirRadius) {
    EXPECT_EQ(BackRunRings(43).size(), 491u);
    EXPECT_EQ(BackRunRings(1).size(), 8u);
    EXPECT_TRUE(BackRunRings(0).empty());
    // Radius 44 and beyond, which a fixed table of 500 could not hold, is built whole.
    EXPECT_GT(BackRunRings(44).size(), 499u);
    // At radius 6 each offset stays within the radius on both axes, and dx and dy are never both
    // 0, so a pixel cannot be picked as its own neighbour.
    for (const RingPoint& p : BackRunRings(6)) {
        EXPECT_LE(std::abs(p.dx), 6);
        EXPECT_LE(std::abs(p.dy), 6);
        EXPECT_GT(std::abs(p.dx) + std::abs(p.dy), 0);
    }
    const std::uint8_t grey[3] = {100, 100, 100};
    // The quotient is highest x 16 / (lowest + 16) in whole numbers, so a grey of 100 gives 1600 /
    // 116 = 13, while 255 beside two zeros gives 255.
    EXPECT_EQ(Vividness(grey), 1600 / 116);
}

TEST(BackRun, OnlyAtLeastAsVividANeighbourBleedsAndEveryChannelStaysAByte) {
    // A 3 x 3 canvas, radius 1: the centre meets one of its eight neighbours.
    const auto ring = BackRunRings(1);
    struct Case {
        const char* what;
        std::array<int, 3> centre, around;
        int loops, weight;
        std::array<int, 3> expected;
    };
    // The eight outer pixels start in one colour, so the expected centre does not depend on which
    // ring point is drawn. In the second case the pull is (200 x 64) >> 7 = 100 and (40 x 64) >> 7
    // = 20; in the first it is (255 x 255) >> 7 = 508, cut to 255.
    const Case cases[] = {
        {"a vivid neighbour at weight 255 overshoots, held to 255", {0, 0, 0}, {255, 0, 0}, 1, 255, {255, 0, 0}},
        {"a vivid neighbour at weight 64 pulls a half", {0, 0, 0}, {200, 40, 0}, 1, 64, {100, 20, 0}},
        {"a duller neighbour never changes the pixel", {250, 10, 10}, {120, 120, 120}, 1, 128, {250, 10, 10}},
        {"no loops for its focus", {0, 0, 0}, {255, 0, 0}, 0, 255, {0, 0, 0}},
        {"weight 0 for its focus", {0, 0, 0}, {255, 0, 0}, 1, 0, {0, 0, 0}},
    };
    // In the third case the centre's vividness is 250 x 16 / 26 = 153 against 14 for the grey. A
    // grey pixel visited earlier may turn into the centre's colour, since weight 128 is a whole
    // pull, but bleeding an equal colour back changes nothing.
    for (const Case& c : cases) {
        auto canvas = Picture(3, 3, c.centre, c.around);
        auto focus = Plane(3, 3, 40);
        std::array<std::uint8_t, 256> weights{};
        weights[40] = static_cast<std::uint8_t>(c.weight);
        engine::SetRandomSeed(7);
        BleedBack(engine::PlaneOf(canvas.get()), engine::PlaneOf(focus.get()), ring, 0, 0, Loops(c.loops), weights.data());
        const std::uint8_t* p = engine::PlaneOf(canvas.get()).Row(1) + 3;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(p[k], c.expected[static_cast<std::size_t>(k)]) << c.what << ", channel " << k;
    }
}

TEST(BackRun, NoRingsOrNoNeighbourInsideTheCanvasLeaveItAsItWas) {
    std::array<std::uint8_t, 256> weights;
    weights.fill(255);
    // Radius 0 passes an empty ring, radius 1 a ring whose points all miss the single pixel. With
    // ten loops, passes 0 to 9 and weight 255, nothing else holds the bleeding back.
    for (int radius : {0, 1}) {
        // A single pixel has every ring point outside it.
        auto canvas = Picture(1, 1, {3, 4, 5}, {3, 4, 5});
        auto focus = Plane(1, 1, 0);
        const auto before = PixelBytes(*canvas);
        BleedBack(engine::PlaneOf(canvas.get()), engine::PlaneOf(focus.get()), BackRunRings(radius), 0, 9, Loops(10),
                  weights.data());
        EXPECT_EQ(PixelBytes(*canvas), before) << "radius " << radius;
    }
}

TEST(BackRun, VividnessWithoutADivisionIsTheQuotientForEveryPair) {
    for (int high = 0; high < 256; ++high)
        for (int low = 0; low <= high; ++low) {
            const std::uint8_t p[3] = {static_cast<std::uint8_t>(low), static_cast<std::uint8_t>(high), static_cast<std::uint8_t>(low)};
            ASSERT_EQ(Vividness(p), high * 16 / (low + 16)) << high << " " << low;
        }
}

// The bleeding one pixel at a time, one draw per call, as it reads.
void PlainBleedBack(const engine::ImagePlane& canvas, const engine::ImagePlane& focus, std::span<const RingPoint> ring,
                    int first, int last, const std::array<int, 256>& loops, const std::uint8_t* weights) {
    // Works in place: a pixel changed earlier in the scan is what later pixels and passes read, so
    // the order of passes, rows and columns is part of the result. The ring must not be empty,
    // since a point is picked without a check.
    const auto entries = static_cast<std::uint32_t>(ring.size());
    for (int i = first; i <= last; ++i)
        for (int y = 0; y < canvas.height; ++y)
            for (int x = 0; x < canvas.width; ++x) {
                const int v = focus.Row(y)[x];
                // A loop count of 3 takes passes 0, 1 and 2; zero or less takes none. The skip
                // stands before the draw, so a pixel left out uses up no random bits.
                if (i >= loops[static_cast<std::size_t>(v)] || weights[v] == 0) continue;
                std::uint8_t* p = canvas.Row(y) + 3 * x;
                // Scales a 16-bit draw to an index from 0 to entries - 1: with 8 entries, 8191
                // gives 0, 8192 gives 1 and 65535 gives 7.
                const RingPoint& e = ring[(std::uint64_t{engine::RandomBits(16)} * entries) >> 16];
                const int nx = x + e.dx, ny = y + e.dy;
                // The draw is spent even when the neighbour lies outside; BleedBack has to spend
                // it too, or every later pick shifts.
                if (nx < 0 || ny < 0 || nx >= canvas.width || ny >= canvas.height) continue;
                const std::uint8_t* q = canvas.Row(ny) + 3 * nx;
                const int high = std::max({q[0], q[1], q[2]}), low = std::min({q[0], q[1], q[2]});
                const int mine = std::max({p[0], p[1], p[2]}) * 16 / (std::min({p[0], p[1], p[2]}) + 16);
                if (high * 16 / (low + 16) < mine) continue;
                // Weight 128 moves a channel the whole way to the neighbour and 64 half of it.
                // Beyond 128 it overshoots: from 200 towards 0 at weight 255 the step is -51000 >>
                // 7 = -399, and the clamp holds the byte at 0.
                for (int k = 0; k < 3; ++k)
                    p[k] = static_cast<std::uint8_t>(std::clamp(p[k] + (((q[k] - p[k]) * weights[v]) >> 7), 0, 255));
            }
}

TEST(BackRun, BleedsAsThePlainPixelByPixelRunOnEveryShape) {
    // Noisy canvases and focus (loops and weights by focus, some zero) on
    // widths 1, odd and even, rings reaching past every border, weights up
    // to 128 (a pull stays between the bytes) and up to 255 (held to a
    // byte); the random state must move on alike too.
    struct Shape {
        int width, height, radius, first, last;
    };
    for (const Shape s : {Shape{1, 1, 1, 0, 3}, Shape{1, 9, 2, 0, 2}, Shape{9, 1, 3, 1, 2}, Shape{7, 5, 1, 0, 4},
                          Shape{16, 12, 5, 0, 3}, Shape{33, 17, 9, 2, 5}})
        for (const int heaviest : {128, 255}) {
            const std::string what = std::to_string(s.width) + " x " + std::to_string(s.height) + ", weights to " +
                                     std::to_string(heaviest);
            std::srand(static_cast<unsigned>(s.width * 100 + s.height));
            const auto noise = [](int x, int y, std::uint8_t* p) {
                // The multiplication is unsigned and wraps, and its top byte becomes the channel,
                // so the noise depends on position alone and both canvases start alike.
                for (int k = 0; k < 3; ++k)
                    p[k] = static_cast<std::uint8_t>(((x * 7919 + y * 104729 + k * 31) * 2654435761u) >> 24);
            };
            auto mine = imaging::testing::NewPicture(s.width, s.height, 24, noise);
            auto plain = imaging::testing::NewPicture(s.width, s.height, 24, noise);
            const auto bytes = PixelBytes(*mine);
            auto focus = imaging::testing::NewPicture(s.width, s.height, 8, [](int x, int y, std::uint8_t* p) {
                *p = static_cast<std::uint8_t>(((x * 31 + y * 17) * 2246822519u) >> 24);
            });
            std::array<int, 256> loops;
            std::array<std::uint8_t, 256> weights;
            for (std::size_t v = 0; v < 256; ++v) {
                // Counts run from -1 to 5: a focus value given -1 or 0 joins no pass, and pass 5
                // of the last shape has no pixel at all.
                loops[v] = std::rand() % 7 - 1;
                // Every fifth focus value has weight 0; value 1 is pinned to the heaviest, so that
                // the upper limit is in the table whatever rand returns.
                weights[v] = static_cast<std::uint8_t>(v % 5 == 0 ? 0 : v == 1 ? heaviest : std::rand() % (heaviest + 1));
            }
            const auto ring = BackRunRings(s.radius);
            engine::SetRandomSeed(s.width);
            PlainBleedBack(engine::PlaneOf(plain.get()), engine::PlaneOf(focus.get()), ring, s.first, s.last, loops,
                           weights.data());
            // The next random number shows where the generator stands after the plain run. It has
            // to be read before the seed is set again; one draw more or less in BleedBack would
            // put the two runs out of step.
            const int plainNext = engine::RandomNext();
            engine::SetRandomSeed(s.width);
            BleedBack(engine::PlaneOf(mine.get()), engine::PlaneOf(focus.get()), ring, s.first, s.last, loops, weights.data());
            EXPECT_EQ(engine::RandomNext(), plainNext) << what;
            EXPECT_EQ(PixelBytes(*mine), PixelBytes(*plain)) << what;
            // A ring point never lies straight above or beside: a line of pixels has no neighbour.
            if (s.width > 1 && s.height > 1) {
                // Guards against an empty match, where both runs would agree because neither
                // changed a byte.
                EXPECT_NE(PixelBytes(*mine), bytes) << what << ": something bled";
            }
        }
}

TEST(BackRun, CorvicsReachFollowsColourResolutionAndMaterial) {
    // At Color 100 and 352 dpi the reach is 44: the bleeding still runs.
    EXPECT_EQ(CorvicExpert1::BackRunValues(100, 352, nullptr, 4000).radius, 44);
    EXPECT_EQ(CorvicExpert1::BackRunValues(50, 0, nullptr, 4000).radius, 1) << "no resolution reads as 1 dpi";
    MaterialData material{};
    material.lengthPercent = 1000;
    EXPECT_EQ(CorvicExpert1::BackRunValues(100, 400, &material, 30).radius, 30) << "never wider than the canvas";
    material.lengthPercent = 0;
    EXPECT_EQ(CorvicExpert1::BackRunValues(50, 300, &material, 4000).count, 0) << "a material of 0 % runs no loops";
    const CorvicBackRunValues plain = CorvicExpert1::BackRunValues(50, 300, nullptr, 4000);
    EXPECT_GT(plain.count, 0);
    EXPECT_LE(plain.count, 13);
}

TEST(BorderLines, ThePenCoversADiscOfItsWidth) {
    int n = 0;
    std::vector<int> cells = PenCells(1.0, &n);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(cells.size(), 1u);
    cells = PenCells(6.0, &n);
    EXPECT_EQ(n, 7);
    EXPECT_EQ(cells[3 * 7 + 3], 256) << "the centre is covered whole";
    EXPECT_EQ(cells[0], 0) << "a corner lies outside the disc";
    for (int c : cells) EXPECT_LE(c, 256);
    // 256 stands for a fully covered cell, so a disc of radius 3 adds up to about 7238; the
    // tolerance of 400 is roughly one and a half cells.
    const int area = std::accumulate(cells.begin(), cells.end(), 0);
    EXPECT_NEAR(area, 3.14159 * 9 * 256, 400);
}

TEST(BorderLines, LinesFallOnTheDarkerSideOfABorderOnly) {
    // Label 0 (lightness 60) on columns 0-4, label 1 (lightness 200) on 5-9.
    auto canvas = imaging::testing::NewPicture(10, 4, 24, [](int x, int, std::uint8_t* p) {
        p[0] = p[1] = p[2] = static_cast<std::uint8_t>(x < 5 ? 90 : 220);
        if (x == 0) p[0] = p[1] = p[2] = 20;  // a dark pixel
    });
    auto labels = imaging::testing::NewPicture(10, 4, 8, [](int x, int, std::uint8_t* p) { *p = x < 5 ? 0 : 1; });
    auto focus = Plane(10, 4, 0);
    engine1::LowColor palette[256] = {};
    palette[0].lightness = 60, palette[1].lightness = 200;
    std::array<std::uint8_t, 256> strong, fail{};
    strong.fill(100);
    const auto before = PixelBytes(*canvas);
    DrawBorderLines(engine::PlaneOf(canvas.get()), engine::PlaneOf(labels.get()), engine::PlaneOf(focus.get()), palette,
                    strong.data(), fail.data(), 1.0);
    const engine::ImagePlane c = engine::PlaneOf(canvas.get());
    // Bytes lie blue, green, red, so column 4 is read from offsets 14, 13 and 12 to give ColorHcl
    // its red first.
    imaging::ColorHcl line{c.Row(2)[14], c.Row(2)[13], c.Row(2)[12], 0, 0, 0};
    imaging::RgbToHcl(&line);
    EXPECT_LT(line.lightness, 80) << "the dark side's border column darkens";
    for (int x : {3, 5, 6}) EXPECT_EQ(c.Row(2)[3 * x], before[(2 * 10 + x) * 3]) << "column " << x << " stays";

    // A step the focus lets pass (140 = 200 - 60) draws nothing.
    auto again = imaging::testing::NewPicture(10, 4, 24, [](int x, int, std::uint8_t* p) { p[0] = p[1] = p[2] = x < 5 ? 90 : 220; });
    // The limit equals the step exactly, so this pins the edge: a difference of 140 against 140
    // still draws nothing, even with the wide pen.
    fail.fill(140);
    const auto plain = PixelBytes(*again);
    DrawBorderLines(engine::PlaneOf(again.get()), engine::PlaneOf(labels.get()), engine::PlaneOf(focus.get()), palette,
                    strong.data(), fail.data(), 6.0);
    EXPECT_EQ(PixelBytes(*again), plain);
}

TEST(BorderLines, ADarkPixelKeepsItsLightnessAndOnlyGainsChroma) {
    // One dark reddish pixel of label 0 beside a light label 1.
    auto canvas = imaging::testing::NewPicture(2, 1, 24, [](int x, int, std::uint8_t* p) {
        p[0] = 10, p[1] = 10, p[2] = static_cast<std::uint8_t>(x == 0 ? 40 : 250);
    });
    auto labels = imaging::testing::NewPicture(2, 1, 8, [](int x, int, std::uint8_t* p) { *p = static_cast<std::uint8_t>(x); });
    auto focus = Plane(2, 1, 0);
    engine1::LowColor palette[256] = {};
    palette[0].lightness = 20, palette[1].lightness = 200;
    std::array<std::uint8_t, 256> strong, fail{};
    strong.fill(60);
    const engine::ImagePlane c = engine::PlaneOf(canvas.get());
    imaging::ColorHcl before{c.Row(0)[2], c.Row(0)[1], c.Row(0)[0], 0, 0, 0};
    imaging::RgbToHcl(&before);
    // The rule under test is for dark pixels, so a start above lightness 32 would make the checks
    // below meaningless, and the test stops here.
    ASSERT_LE(before.lightness, 32);
    DrawBorderLines(c, engine::PlaneOf(labels.get()), engine::PlaneOf(focus.get()), palette, strong.data(), fail.data(), 1.0);
    imaging::ColorHcl after{c.Row(0)[2], c.Row(0)[1], c.Row(0)[0], 0, 0, 0};
    imaging::RgbToHcl(&after);
    EXPECT_NEAR(after.lightness, before.lightness, 2);
    EXPECT_GT(after.chroma, before.chroma);
}

}  // namespace
}  // namespace canvora::painters1
