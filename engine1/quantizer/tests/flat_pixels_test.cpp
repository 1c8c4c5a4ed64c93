#include "engine1/quantizer/flat_pixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace canvora::engine1 {
namespace {

TEST(FlatPixels, RowsMarkedManyAtATimeMatchThePlainTest) {
    // Three rows whose channel steps straddle the edge distance: single
    // steps of 27 and 28, and pairs of steps whose squares sum near 768
    // (16^2 x 3 = 768 exactly, 15^2 + 16^2 + 16^2 = 737). Widths with no run
    // of lanes, one run, and runs with a tail.
    const int steps[] = {0, 27, 28, 16, 15, 3, 40, 255};
    for (const int width : {3, 4, 17, 18, 35, 50}) {
        std::vector<std::uint8_t> rows[3];
        for (int r = 0; r < 3; ++r) {
            rows[r].resize(3 * static_cast<std::size_t>(width));
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < 3; ++c) {
                    const int step = steps[(x * 3 + r * 5 + c * (x % 3)) % 8];
                    rows[r][static_cast<std::size_t>(3 * x + c)] =
                        static_cast<std::uint8_t>(100 + ((x + r) % 2 ? step : 0) - (c == 2 && x % 4 == 0 ? step / 2 : 0));
                }
        }
        FlatRows flat(width);
        std::vector<std::uint8_t> flags(static_cast<std::size_t>(width), 7);
        flat.Mark(rows[0].data(), rows[1].data(), rows[2].data(), flags.data());
        int flats = 0;
        for (int x = 1; x < width - 1; ++x) {
            const std::uint8_t* p = rows[1].data() + 3 * x;
            const bool expected = FlatPixel(p, p - 3, p + 3, rows[0].data() + 3 * x, rows[2].data() + 3 * x);
            ASSERT_EQ(flags[static_cast<std::size_t>(x)], expected ? 1 : 0) << width << " at " << x;
            flats += expected;
        }
        if (width > 30) {
            EXPECT_GT(flats, 0) << "the fixture has flat pixels";
            EXPECT_LT(flats, width - 2) << "and edge pixels";
        }
        EXPECT_EQ(flags[0], 7) << "the first pixel is not marked";
        EXPECT_EQ(flags[static_cast<std::size_t>(width - 1)], 7) << "the last pixel is not marked";
    }
}

}  // namespace
}  // namespace canvora::engine1
