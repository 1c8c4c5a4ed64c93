/*
 * Checks the slider rule on hand-worked values, then with weights that push the result out of the
 * int range or make it no number.
 */
#include "engine/frame/scale_by_slider.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

namespace canvora::engine {
namespace {

TEST(ScaleBySlider, DoublesAtTheTopHalvesAtTheBottomAndTruncates) {
    struct Case {
        int value;
        double weight;
        int scale, expected;
    };
    // At scale 25 the divisor is 25 x 0.02 + 1 = 1.5, and 6.67 is cut to 6. -9 at 0 gives -4.5,
    // cut toward zero to -4; 3 at 51 gives 3.06, cut to 3.
    const Case cases[] = {
        {10, 1.0, 50, 10}, {10, 1.0, 100, 20}, {10, 1.0, 0, 5}, {10, 1.0, 25, 6},  // 10 / 1.5
        {10, 1.0, 75, 15}, {10, 0.5, 100, 15}, {10, 0.0, 0, 10}, {-9, 1.0, 0, -4}, {3, 1.0, 51, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaleBySlider(c.value, c.weight, c.scale), c.expected)
            << c.value << " x " << c.weight << " at " << c.scale;
    EXPECT_DOUBLE_EQ(ScaleBySliderReal(10, 1.0, 25), 10 / 1.5);
}

TEST(ScaleBySlider, WeightsFromAHostileProfileStayInTheIntRange) {
    EXPECT_EQ(ScaleBySlider(1000, 1e300, 100), INT_MAX);
    EXPECT_EQ(ScaleBySlider(-1000, 1e300, 100), INT_MIN);
    EXPECT_EQ(ScaleBySlider(1000, -1e300, 100), INT_MIN);
    EXPECT_EQ(ScaleBySlider(1000, std::numeric_limits<double>::quiet_NaN(), 100), 0);
    // A weight that makes the divisor 0 at Scale 0.
    EXPECT_EQ(ScaleBySlider(0, -1.0, 0), 0);
}

}  // namespace
}  // namespace canvora::engine
