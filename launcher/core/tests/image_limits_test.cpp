// The size limits of a document's picture and the selection kept inside it.
#include <gtest/gtest.h>

#include "launcher/core/image_limits.h"

namespace canvora::launcher {
namespace {

TEST(ImageLimits, PicturesAreReducedThenEnlargedWithinTheLimits) {
    struct Case {
        int w, h;
        std::optional<PictureSize> reduced, enlarged;
    };
    const std::optional<PictureSize> none;
    const Case cases[] = {
        {640, 480, none, none},
        {16, 10000, none, none},
        {12, 30, none, PictureSize{16, 40}},
        {30, 12, none, PictureSize{40, 16}},
        {20000, 40000, PictureSize{5000, 10000}, none},
        // Reduced to 10000 x 5, then enlarged; the enlargement stops at MAXDOT.
        {20000, 10, PictureSize{10000, 5}, PictureSize{10000, 16}},
        {10000, 1, none, PictureSize{10000, 16}},
        {1, 10000, none, PictureSize{16, 10000}},
        // Products beyond 32 bits (10000 x 1500000000 / 2000000000).
        {1500000000, 2000000000, PictureSize{7500, 10000}, none},
        // Nothing to enlarge without a picture.
        {0, 0, none, none},
    };
    for (const Case& c : cases) {
        const SizeSteps steps = PlanSizeSteps(c.w, c.h, 16, 10000);
        EXPECT_EQ(steps.reduced, c.reduced) << c.w << " x " << c.h;
        EXPECT_EQ(steps.enlarged, c.enlarged) << c.w << " x " << c.h;
    }
}

TEST(ImageLimits, TheSelectionIsHeldInsideOnAllFourSides) {
    struct Case {
        ImageRect selection, held;
    };
    const Case cases[] = {
        {{10, 20, 30, 40}, {10, 20, 30, 40}},
        {{-5, -7, 30, 40}, {0, 0, 30, 40}},
        {{10, 20, 500, 900}, {10, 20, 100, 50}},
        // Nothing left inside: the whole picture.
        {{150, 0, 200, 10}, {0, 0, 100, 50}},
        {{-30, -30, -10, -10}, {0, 0, 100, 50}},
        {{40, 10, 40, 20}, {0, 0, 100, 50}},
    };
    for (const Case& c : cases) {
        const ImageRect held = ClampSelection(c.selection, 100, 50);
        EXPECT_TRUE(held.left == c.held.left && held.top == c.held.top && held.right == c.held.right &&
                    held.bottom == c.held.bottom)
            << c.selection.left << ", " << c.selection.top << ", " << c.selection.right << ", " << c.selection.bottom;
    }
}

}  // namespace
}  // namespace canvora::launcher
