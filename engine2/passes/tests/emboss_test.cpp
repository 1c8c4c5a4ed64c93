/*
 * Checks EmbossCanvas, which shifts a pixel's lightness according to its difference from a
 * diagonal neighbour, against a slow reference that redoes the arithmetic pixel by pixel. The pass
 * works in place, so the tests take their expected bytes or a copy of the picture before calling
 * it. The remaining tests cover the borders and even areas that must stay as they are, and the
 * inputs and cancel flag that make the call return 0.
 */
#include "engine2/passes/emboss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/color/color_models.h"
#include "engine2/passes/tests/pass_fixture.h"
#include "imaging/testing/test_pictures.h"

namespace canvora::engine2 {
namespace {

using imaging::testing::ByteAt;
using imaging::testing::CreatePicture;
using imaging::testing::MakeBusyPicture;
using imaging::testing::MakePicture;
using imaging::testing::PixelBytes;
using testing::Constant;

LevelTable Ramp() {
    LevelTable t;
    // Runs from 3 at index 0 to 130 at index 255, so looking up a wrong difference usually gives a
    // different shift.
    for (int i = 0; i < 256; ++i) t[i] = std::uint8_t(std::min(255, i / 2 + 3));
    return t;
}

// The relief as described: rows in increasing order, each pixel against its
// neighbour one column left and one stored row up, in HLS.
std::vector<std::uint8_t> Reference(const Image& picture, const LevelTable& contrast) {
    const int w = picture.width, h = picture.height;
    std::vector<std::vector<int>> px(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[std::size_t(y) * w + x] = {ByteAt(picture, x, y, 0), ByteAt(picture, x, y, 1), ByteAt(picture, x, y, 2)};
    auto hls = [](const std::vector<int>& p) {
        imaging::ColorHcl c{p[2], p[1], p[0], 0, 0, 0};
        engine::RgbToHls(&c);
        return c;
    };
    // The neighbour lies in row y + 1, which is still unchanged while row y is worked on, so px
    // can be written in place. With decreasing rows the comparison would be against finished
    // results.
    for (int y = 0; y + 1 < h; ++y) {
        for (int x = 1; x < w; ++x) {
            imaging::ColorHcl c = hls(px[std::size_t(y) * w + x]);
            const imaging::ColorHcl n = hls(px[std::size_t(y + 1) * w + x - 1]);
            // Skipping keeps the bytes exactly, with no trip through HLS that could round them,
            // and means contrast[0] is never read.
            if (c.lightness == n.lightness) continue;
            const int d = c.lightness - n.lightness;
            // With Ramp, lightness 100 against 60 gives d = 40 and a shift of 23, so 123; 60
            // against 100 drops to 37.
            c.lightness = d > 0 ? std::min(255, c.lightness + contrast[d]) : std::max(0, c.lightness - contrast[-d]);
            engine::HlsToRgb(&c);
            px[std::size_t(y) * w + x] = {c.blue, c.green, c.red};
        }
    }
    std::vector<std::uint8_t> out;
    for (const auto& p : px)
        for (int v : p) out.push_back(std::uint8_t(v));
    return out;
}

TEST(EmbossCanvas, LightensAndDarkensAgainstTheDiagonalNeighbourAsDescribed) {
    for (const LevelTable& contrast : {Ramp(), Constant(0), Constant(40)}) {
        Image picture;
        MakeBusyPicture(picture, 21, 15, 24, 5);
        const auto expected = Reference(picture, contrast);
        EXPECT_EQ(EmbossCanvas(&picture, contrast, nullptr), 1);
        EXPECT_EQ(PixelBytes(picture), expected);
    }
}

TEST(EmbossCanvas, KeepsTheLastStoredRowTheFirstColumnAndEvenGround) {
    Image picture;
    MakeBusyPicture(picture, 16, 12, 24, 2);
    Image before;
    before.Copy(&picture);
    ASSERT_EQ(EmbossCanvas(&picture, Constant(60), nullptr), 1);
    // Row 11 has no row y + 1 and column 0 has no column x - 1, so neither has a neighbour to
    // compare with.
    for (int x = 0; x < 16; ++x)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(ByteAt(picture, x, 11, c), ByteAt(before, x, 11, c)) << "last row";
    for (int y = 0; y < 12; ++y)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(ByteAt(picture, 0, y, c), ByteAt(before, 0, y, c)) << "first column";

    Image flat;
    MakePicture(flat, 10, 8, 24, [](int, int, std::uint8_t* p) { p[0] = 30, p[1] = 90, p[2] = 200; });
    const auto flatBefore = PixelBytes(flat);
    ASSERT_EQ(EmbossCanvas(&flat, Constant(60), nullptr), 1);
    EXPECT_EQ(PixelBytes(flat), flatBefore) << "equal lightness changes nothing";
}

TEST(EmbossCanvas, RefusesOtherDepthsAndStopsOnCancel) {
    Image grey;
    CreatePicture(grey, 8, 8, 8);
    EXPECT_EQ(EmbossCanvas(&grey, Constant(9), nullptr), 0);
    EXPECT_EQ(EmbossCanvas(nullptr, Constant(9), nullptr), 0);

    Image picture;
    MakeBusyPicture(picture, 12, 9, 24, 4);
    Image untouched;
    untouched.Copy(&picture);
    int cancel = 1;
    EXPECT_EQ(EmbossCanvas(&picture, Constant(50), &cancel), 0);
    // Row 0 is left out of the comparison, so the pass may finish one row before it notices the
    // cancel.
    for (int y = 1; y < 9; ++y)
        for (int x = 0; x < 12; ++x)
            for (int c = 0; c < 3; ++c) ASSERT_EQ(ByteAt(picture, x, y, c), ByteAt(untouched, x, y, c));
}

}  // namespace
}  // namespace canvora::engine2
