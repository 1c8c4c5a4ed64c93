// The Resize dialog's rules: the side that follows the aspect, what OK does
// with a size against the limits (six-digit sizes included), the recent list.
#include <gtest/gtest.h>

#include "launcher/core/resize_choice.h"

namespace canvora::launcher {
namespace {

// Checks the arithmetic behind the Resize dialog. ResizeAspect gives the ratio by which one side
// follows the other, CheckResize judges the final size against the limits and proposes a fitted
// one, and the remembered sizes are made, shown and listed by three further functions. Sides can
// have six digits, so products of two sides need more than 32 bits.
TEST(ResizeChoice, TheOtherSideFollowsTheAspectTruncatedAndHeldToSixDigits) {
    // The aspect is 1.5. A width of 1000 gives 666.67, cut to 666, and going back gives 999, so a
    // round trip may lose a pixel.
    const double aspect = ResizeAspect(3000, 2000);
    EXPECT_EQ(ResizeHeightFor(1000, aspect), 666);
    EXPECT_EQ(ResizeWidthFor(666, aspect), 999);
    EXPECT_EQ(ResizeHeightFor(1, aspect), 1) << "never below 1";
    EXPECT_EQ(ResizeWidthFor(999999, ResizeAspect(50000, 1)), 999999) << "never beyond what an edit holds";
    // A picture without a width has no usable ratio, so the aspect falls back to 1.
    EXPECT_EQ(ResizeAspect(0, 10), 1.0);
    EXPECT_EQ(ResizeBytes(999999, 999999), std::int64_t{999999} * 999999 * 3);
}

TEST(ResizeChoice, OkAgainstTheLimits) {
    struct Case {
        int w, h, min, max;
        ResizeVerdict verdict;
        PictureSize fitted;
    };
    // A size too large gets its longer side set to the maximum, one too small its shorter side set
    // to the minimum, and the other side is scaled and truncated: 999998 x 30000 / 999999 gives
    // 29999. For 999999 x 1 the scaled side would be 0 and is held to 1. For 0 x 50 the divisor
    // counts as 1, so 50 x 16 / 1 gives 800.
    const Case cases[] = {
        {300, 200, 16, 2000, ResizeVerdict::kUnchanged, {}},  // the picture's own size
        {4000, 1000, 16, 2000, ResizeVerdict::kTooLarge, {2000, 500}},
        {1000, 4000, 16, 2000, ResizeVerdict::kTooLarge, {500, 2000}},
        // Six digits each way: w x MAX / h in 64 bits.
        {999999, 999998, 16, 30000, ResizeVerdict::kTooLarge, {30000, 29999}},
        {999999, 1, 16, 10000, ResizeVerdict::kTooLarge, {10000, 1}},
        {40, 8, 16, 2000, ResizeVerdict::kTooSmall, {80, 16}},
        {8, 40, 16, 2000, ResizeVerdict::kTooSmall, {16, 80}},
        {0, 50, 16, 2000, ResizeVerdict::kTooSmall, {16, 800}},  // a divisor of 0 counts as 1
        {0, 50, 0, 2000, ResizeVerdict::kNothing, {}},  // no smallest side: a 0 side does nothing
        {640, 480, 16, 2000, ResizeVerdict::kAccept, {}},
    };
    for (const Case& c : cases) {
        const ResizeCheck check = CheckResize(c.w, c.h, 300, 200, c.min, c.max);
        EXPECT_EQ(check.verdict, c.verdict) << c.w << " x " << c.h;
        // The fitted size is compared only for the two verdicts that propose one.
        if (c.verdict == ResizeVerdict::kTooLarge || c.verdict == ResizeVerdict::kTooSmall) {
            EXPECT_EQ(check.fitted, c.fitted) << c.w << " x " << c.h;
        }
    }
}

TEST(ResizeChoice, TheRecentListKeepsEightNewestFirstAndNeverReorders) {
    // When the aspect is kept, just the side named by the last argument is remembered and the
    // other is stored as 0, shown as a question mark.
    EXPECT_EQ(ResizeToRemember(800, 600, true, 2), (RememberedSize{0, 600}));
    EXPECT_EQ(ResizeToRemember(800, 600, true, 1), (RememberedSize{800, 0}));
    EXPECT_EQ(ResizeToRemember(800, 600, false, 2), (RememberedSize{800, 600}));
    EXPECT_EQ(RecentResizeText({0, 600}), "? x 600");
    EXPECT_EQ(RecentResizeText({800, 0}), "800 x ?");
    EXPECT_EQ(RecentResizeText({800, 600}), "800 x 600");
    // With both sides 0 the width is the one shown as unknown, and the height is printed as it is.
    EXPECT_EQ(RecentResizeText({0, 0}), "? x 0");

    std::vector<RememberedSize> sizes;
    for (int i = 1; i <= 8; ++i) RememberResize(sizes, {i, i});
    RememberResize(sizes, {3, 3});
    EXPECT_EQ(sizes.front(), (RememberedSize{8, 8})) << "a size listed already stays where it is";
    // A ninth size goes to the front and pushes 1 x 1 off the end, which leaves 2 x 2 last.
    RememberResize(sizes, {9, 9});
    ASSERT_EQ(sizes.size(), 8u);
    EXPECT_EQ(sizes.front(), (RememberedSize{9, 9}));
    EXPECT_EQ(sizes.back(), (RememberedSize{2, 2})) << "the oldest dropped out";
}

}  // namespace
}  // namespace canvora::launcher
