// Sampling the picture under a shape: fully covered pixels summed once each,
// whatever their bytes, and the picture left as it was.
#include <gtest/gtest.h>

#include <vector>

#include "act/render/target_average.h"

namespace canvora::act {
namespace {

// Document square 10..20 on a 40 x 30 target at one document unit a pixel.
ActShape Square() {
    ActShape shape;
    shape.subpaths = {{ActPoint::Make(10, 10, 1, kCornerPoint), ActPoint::Make(20, 10, 1, kCornerPoint),
                       ActPoint::Make(20, 20, 1, kCornerPoint), ActPoint::Make(10, 20, 1, kCornerPoint)}};
    return shape;
}

std::vector<std::uint8_t> BytesOf(const Image& image) {
    const std::uint8_t* bits = image.MapBits();
    std::vector<std::uint8_t> bytes(bits, bits + image.pixelBytes);
    image.Release();
    return bytes;
}

TEST(TargetAverage, SumsEachFullyCoveredPixelOnceAndLeavesTheTargetAlone) {
    Image target;
    ASSERT_EQ(target.Create(40, 30, 24), 1);
    // An odd blue byte: every pixel must count, not only those with an even one.
    ASSERT_EQ(target.Fill(200, 100, 51), 1);
    const std::vector<std::uint8_t> before = BytesOf(target);
    const ColourSums sums = SumTargetUnder(Square(), kInteriorOnly, {0, 0, 40, 30}, {0, 0, 40, 30}, target);
    // Columns 10..19 and rows 10..18 are covered by all four subsamples.
    EXPECT_EQ(sums.count, 90);
    EXPECT_EQ(sums.blue, 51 * sums.count);
    EXPECT_EQ(sums.green, 100 * sums.count);
    EXPECT_EQ(sums.red, 200 * sums.count);
    EXPECT_EQ(BytesOf(target), before);
    // A second sample of the same picture gives the same sums.
    EXPECT_EQ(SumTargetUnder(Square(), kInteriorOnly, {0, 0, 40, 30}, {0, 0, 40, 30}, target).count, 90);
}

TEST(TargetAverage, NothingIsSummedFromATargetThatIsNotA24BitPicture) {
    Image none;
    EXPECT_EQ(SumTargetUnder(Square(), kInteriorOnly, {0, 0, 40, 30}, {0, 0, 40, 30}, none).count, 0);
    Image grey;
    ASSERT_EQ(grey.Create(40, 30, 8), 1);
    EXPECT_EQ(SumTargetUnder(Square(), kInteriorOnly, {0, 0, 40, 30}, {0, 0, 40, 30}, grey).count, 0);
    // A shape wholly off the target sums nothing.
    Image target;
    ASSERT_EQ(target.Create(40, 30, 24), 1);
    ActShape away = Square();
    away.translateX = -500;
    EXPECT_EQ(SumTargetUnder(away, kInteriorOnly, {0, 0, 40, 30}, {0, 0, 40, 30}, target).count, 0);
}

}  // namespace
}  // namespace canvora::act
