// The supersampled reduction against a plain box filter. When the source
// size is a whole multiple of the destination size every source pixel of a
// cell has the same share, so the cell's value is the mean of its block. The
// pictures differ from a constant only in the last row and the last column,
// the pixels a short share would shift.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "imaging/scale/image_scale.h"
#include "imaging/testing/test_pictures.h"

using canvora::imaging::testing::ByteAt;
using canvora::imaging::testing::MakePicture;

namespace {

// 8 bits: the last row adds 200 and the last column 55 to a ground of 0.
// 24 bits: B marks the last row, G the last column, R either.
void EdgePixel(int x, int y, int width, int height, int bytes, std::uint8_t* p) {
    const bool lastRow = y == height - 1, lastColumn = x == width - 1;
    if (bytes == 1) {
        p[0] = static_cast<std::uint8_t>((lastRow ? 200 : 0) + (lastColumn ? 55 : 0));
        return;
    }
    p[0] = lastRow ? 255 : 10;
    p[1] = lastColumn ? 255 : 20;
    p[2] = lastRow || lastColumn ? 128 : 30;
}

// The truncated mean of the kx x ky block at (x0, y0), read from the picture.
int BoxMean(Image& source, int x0, int y0, int kx, int ky, int channel) {
    int sum = 0;
    for (int y = y0; y < y0 + ky; ++y)
        for (int x = x0; x < x0 + kx; ++x) sum += ByteAt(source, x, y, channel);
    return sum / (kx * ky);
}

struct Reduction {
    int srcW, srcH, dstW, dstH;
};
void PrintTo(const Reduction& r, std::ostream* os) {
    *os << r.srcW << " x " << r.srcH << " to " << r.dstW << " x " << r.dstH;
}

class SupersampledReduction : public ::testing::TestWithParam<Reduction> {};

TEST_P(SupersampledReduction, EveryCellIsTheMeanOfItsBlock) {
    const Reduction r = GetParam();
    const int kx = r.srcW / r.dstW, ky = r.srcH / r.dstH;
    for (const int bits : {8, 24}) {
        Image src, dst;
        MakePicture(src, r.srcW, r.srcH, bits, [&](int x, int y, std::uint8_t* p) {
            EdgePixel(x, y, r.srcW, r.srcH, bits / 8, p);
        });
        MakePicture(dst, r.dstW, r.dstH, bits, [](int, int, std::uint8_t*) {});
        ASSERT_EQ(IMAGE_Scale(&dst, &src, nullptr, nullptr, IMAGE_SCALE_BICUBIC | IMAGE_SCALE_MASKED, BOUND_CLAMP), 1);
        for (int i = 0; i < r.dstH; ++i)
            for (int j = 0; j < r.dstW; ++j)
                for (int ch = 0; ch < bits / 8; ++ch)
                    ASSERT_EQ(ByteAt(dst, j, i, ch), BoxMean(src, j * kx, i * ky, kx, ky, ch))
                        << bits << " bits, cell (" << j << ", " << i << ") channel " << ch;
    }
}

INSTANTIATE_TEST_SUITE_P(WholeMultiples, SupersampledReduction,
                         ::testing::Values(Reduction{1, 4, 1, 2}, Reduction{4, 4, 2, 2}, Reduction{12, 9, 4, 3},
                                           Reduction{30, 20, 5, 4}, Reduction{64, 48, 16, 12},
                                           Reduction{160, 160, 10, 10}, Reduction{40, 40, 1, 1},
                                           Reduction{90, 6, 3, 2}),
                         [](const auto& info) {
                             const Reduction& r = info.param;
                             return std::to_string(r.srcW) + "x" + std::to_string(r.srcH) + "to" +
                                    std::to_string(r.dstW) + "x" + std::to_string(r.dstH);
                         });

// The case that showed the fault: four rows to two, the last one white. The
// bottom cell is the mean of two rows, not a sixteenth of the white one.
TEST(SupersampledReductionWorked, FourRowsToTwoWithAWhiteLastRow) {
    Image src, dst;
    MakePicture(src, 1, 4, 8, [](int, int y, std::uint8_t* p) { *p = y == 3 ? 255 : 0; });
    MakePicture(dst, 1, 2, 8, [](int, int, std::uint8_t*) {});
    ASSERT_EQ(IMAGE_Scale(&dst, &src, nullptr, nullptr, 0x12, BOUND_CLAMP), 1);
    EXPECT_EQ(ByteAt(dst, 0, 0), 0);
    EXPECT_EQ(ByteAt(dst, 0, 1), 127);
}

}  // namespace
