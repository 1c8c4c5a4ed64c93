// The strips main asks for and the parameters' length-prefixed text.
#include <gtest/gtest.h>

#include <string>

#include "host/filter/filter_params.h"
#include "host/filter/filter_strips.h"

namespace canvora::host::filter {
namespace {

TEST(StripPlan, RowsGrowByTenWhileTheyFitATenthOfTheSpace) {
    struct Case {
        int stored;
        std::int64_t width, height;
        int planes;
        std::int32_t maxSpace;
        StripPlan plan;
    } cases[] = {
        {1, 10, 50, 3, 900, {11, 770}},          // 70 bytes a row; 11 x 70 is not below 90
        {1, 10, 50, 3, 0, {1, 70}},              // no space: one row
        {1, 10, 5, 3, 1 << 30, {5, 350}},        // never more than the height
        {1, 1, 100000, 3, 1 << 30, {32767, 229369}},  // nor than a 16-bit count
        {0, 10, 50, 3, 900, {11, 770}},          // a stored 0 counts as 1
        {-5, 10, 50, 4, 900, {1, 90}},           // 90 bytes a row fill a tenth already
        {21, 10, 50, 3, 900, {21, 1470}},        // an earlier plan is kept
        {1, 0, 50, 3, 900, {50, 0}},             // an empty rectangle plans no bytes
        {1, 1 << 20, 1 << 20, 4, 1 << 30, {21, 198180864}},  // sizes in 64 bits
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlanStrips(c.stored, c.width, c.height, c.planes, c.maxSpace), c.plan)
            << c.stored << ", " << c.width << " x " << c.height << ", space " << c.maxSpace;
}

TEST(FilterParams, FocusLoopKeepsAtMost254CharactersWhateverItsLengthSays) {
    FilterParams params = FreshFilterParams(false);
    EXPECT_EQ(params.skill, 2);
    EXPECT_EQ(params.outputSize, 1);
    EXPECT_EQ(params.rowsPerStrip, 1);
    EXPECT_EQ(FocusLoopText(params), "");
    SetFocusLoopText(params, "Focus Loop: 1");
    EXPECT_EQ(params.focusLoop[0], 13);
    EXPECT_EQ(FocusLoopText(params), "Focus Loop: 1");
    SetFocusLoopText(params, std::string(300, 'a'));
    EXPECT_EQ(params.focusLoop[0], 254);
    EXPECT_EQ(params.focusLoop[255], 0) << "the terminator stays";
    params.focusLoop[0] = 255;  // as a damaged handle might say
    EXPECT_EQ(FocusLoopText(params).size(), 254u);
    EXPECT_TRUE(FreshFilterParams(true).hostIsPremiere);
}

}  // namespace
}  // namespace canvora::host::filter
