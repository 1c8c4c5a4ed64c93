// The running line sums against the sums read pixel by pixel, along rows and
// down columns, while the band moves down past its own size.
#include "engine1/strokes/line_sums.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

#include "engine/planes/image_plane.h"
#include "imaging/image.h"
#include "imaging/testing/test_pictures.h"

namespace canvora::engine1 {
namespace {

struct Size {
    int width, height;
};

// The reference for one line: low and high are both included, and across is the row of a row line
// or the column of a column line. Squares are summed over the three channels together, so a pixel
// of 1, 2, 3 adds 14.
LineSums::Totals PlainLine(const engine::ImagePlane& source, const engine::ImagePlane& focus, bool rowLines,
                           int across, int low, int high, int minFocus, int maxFocus) {
    LineSums::Totals t;
    for (int i = low; i <= high; ++i) {
        const int x = rowLines ? i : across, y = rowLines ? across : i;
        const std::uint8_t* p = source.Row(y) + 3 * x;
        t.blue += p[0];
        t.green += p[1];
        t.red += p[2];
        t.squares += p[0] * p[0] + p[1] * p[1] + p[2] * p[2];
        const int f = focus.Row(y)[x];
        // The comparison adds 1 or 0; focus values equal to either limit count as inside.
        t.outside += f < minFocus || f > maxFocus;
    }
    return t;
}

// Rows are built in rising order and lines are read only near the newest row, as a moving band
// requires. With 40 rows and a band of 4, the storage is reused many times, so a stale or
// misplaced row would show as a wrong total.
TEST(LineSumsTest, EveryLineMatchesItsPixelsAsTheBandMoves) {
    std::mt19937 random(3);
    auto draw = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const Size sizes[] = {{1, 1}, {1, 13}, {13, 1}, {9, 7}, {31, 40}};
    struct Range {
        int low, high;
    };
    // The range 0 to 255 contains every byte, so its outside count must stay 0; 40 to 200 makes
    // the count vary.
    for (const Size& size : sizes)
        for (const bool rowLines : {true, false})
            for (const Range range : {Range{0, 255}, Range{40, 200}}) {
                auto source = imaging::testing::NewPicture(size.width, size.height, 24, [&](int, int, std::uint8_t* p) {
                    // About half of the channels are forced to 255, which keeps the sums large.
                    for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(draw(0, 1) ? 255 : draw(0, 255));
                });
                auto focus = imaging::testing::NewPicture(size.width, size.height, 8,
                                                          [&](int, int, std::uint8_t* p) { *p = static_cast<std::uint8_t>(draw(0, 255)); });
                const engine::ImagePlane s = engine::PlaneOf(source.get()), f = engine::PlaneOf(focus.get());
                // A band of 4 rows: lines reach 2 rows or entries back from the newest.
                LineSums sums(s, f, rowLines, 4, range.low, range.high);
                const int along = rowLines ? size.width : size.height;
                for (int y = 0; y < size.height; ++y) {
                    // Row lines: rows y - 2..y ready; column lines: entries up to y + 1.
                    sums.BuildTo(y + 1);
                    for (int trial = 0; trial < 20; ++trial) {
                        int across = 0, low = 0, high = 0;
                        if (rowLines) {
                            // The clamp serves the first rows: at y = 1 a draw of 2 would
                            // otherwise ask for row -1.
                            across = std::max(0, y - draw(0, 2));
                            low = draw(0, along - 1);
                            // Drawing from low upwards keeps the line at one pixel or more.
                            high = draw(low, along - 1);
                        } else {
                            across = draw(0, size.width - 1);
                            // A column line ends at the newest row and starts at most two rows
                            // above it, so it covers one to three pixels.
                            high = y;
                            low = std::max(0, y - draw(0, 2));
                        }
                        const LineSums::Totals got = sums.Line(across, low, high);
                        const LineSums::Totals want = PlainLine(s, f, rowLines, across, low, high, range.low, range.high);
                        ASSERT_EQ(got.blue, want.blue);
                        ASSERT_EQ(got.green, want.green);
                        ASSERT_EQ(got.red, want.red);
                        ASSERT_EQ(got.squares, want.squares);
                        ASSERT_EQ(got.outside, want.outside) << size.width << "x" << size.height << " row lines " << rowLines;
                    }
                }
            }
}

// The largest totals are 255 x 4096 = 1,044,480 for a channel, 3 x 255 x 255 x 4096 = 799,027,200
// for the squares and 4096 for the outside count. A field too narrow for its total would wrap or
// spill and fail here.
TEST(LineSumsTest, ALineOfTheLongestBrushSideOfWhiteFillsNoField) {
    // 4096 white pixels, every one outside the focus range: each field at its largest.
    const int side = LineSums::kMaxSamples;
    auto source = imaging::testing::NewPicture(side, 1, 24, [](int, int, std::uint8_t* p) { p[0] = p[1] = p[2] = 255; });
    auto focus = imaging::testing::NewPicture(side, 1, 8, [](int, int, std::uint8_t* p) { *p = 255; });
    // The focus range stops at 254, so each pixel of focus 255 is counted as outside.
    LineSums sums(engine::PlaneOf(source.get()), engine::PlaneOf(focus.get()), true, 1, 0, 254);
    sums.BuildTo(1);
    const LineSums::Totals t = sums.Line(0, 0, side - 1);
    EXPECT_EQ(t.blue, 255u * side);
    EXPECT_EQ(t.green, 255u * side);
    EXPECT_EQ(t.red, 255u * side);
    EXPECT_EQ(t.squares, 3u * 255 * 255 * side);
    EXPECT_EQ(t.outside, static_cast<std::uint32_t>(side));
}

}  // namespace
}  // namespace canvora::engine1
