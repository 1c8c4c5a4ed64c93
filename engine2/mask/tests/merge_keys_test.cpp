#include "engine2/mask/merge_keys.h"

#include <gtest/gtest.h>

namespace canvora::engine2 {
namespace {

TEST(MergeParamsOf, SizesFollowTheCanvasWithTheirFloors) {
    struct Case {
        double minPix, minSpace, maxSpace;
        int least, leastSpace, largestSpace;
    };
    // A canvas of 1,000,000 pixels: 1/10000 is 100 pixels.
    const Case cases[] = {
        {5, 0, 0, 500, 0, 0},          // 0: no space limit, whatever the least pixels
        {5, 2, 40, 500, 500, 4000},    // a space below the least pixels is raised to it
        {0, 0, 0.001, 1, 0, 1},        // at least one pixel
        {10000, 10000, 10000, 1000000, 1000000, 1000000},
    };
    for (const Case& c : cases) {
        MergeKeys keys{};
        keys.minPix = c.minPix, keys.minSpace = c.minSpace, keys.maxSpace = c.maxSpace;
        const MergeParams p = MergeParamsOf(keys, 1000000);
        EXPECT_EQ(p.leastPixels, c.least) << c.minPix;
        EXPECT_EQ(p.leastSpace, c.leastSpace) << c.minSpace;
        EXPECT_EQ(p.largestSpace, c.largestSpace) << c.maxSpace;
    }
}

}  // namespace
}  // namespace canvora::engine2
