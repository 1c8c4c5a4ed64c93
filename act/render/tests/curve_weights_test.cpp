// The curve weights: the rows the pictures were drawn with, and the
// properties every row keeps.
#include <gtest/gtest.h>

#include "act/render/curve_weights.h"

namespace canvora::act {
namespace {

// The tolerance leaves room for the last printed digit: b1 reads 0.508680 in row 1 but 0.508681 in
// its mirror, row 99, and one value must meet both.
TEST(CurveWeights, MeetTheKnownRows) {
    const struct {
        int k;
        double b0, b1, b2;
    } rows[] = {
        {0, 0.5, 0.5, 0.0},
        {1, 0.491176, 0.508680, 0.000143},
        {10, 0.414866, 0.576673, 0.008461},
        {25, 0.300355, 0.656752, 0.042893},
        {50, 0.146447, 0.707106, 0.146447},
        {75, 0.042894, 0.656752, 0.300355},
        {99, 0.000143, 0.508681, 0.491176},
    };
    for (const auto& row : rows) {
        const CurveWeight& w = CurveWeightAt(row.k);
        EXPECT_NEAR(w.b0, row.b0, 1.5e-6) << row.k;
        EXPECT_NEAR(w.b1, row.b1, 1.5e-6) << row.k;
        EXPECT_NEAR(w.b2, row.b2, 1.5e-6) << row.k;
    }
}

TEST(CurveWeights, SumToOneAreSymmetricAndMonotone) {
    for (int k = 0; k < kCurveSteps; ++k) {
        const CurveWeight& w = CurveWeightAt(k);
        EXPECT_NEAR(w.b0 + w.b1 + w.b2, 1.0, 1e-12);
        // Row k mirrors row 100 - k with b0 and b2 exchanged: 1 pairs with 99, 25 with 75, and 50
        // with itself. Row 0 is left out, having no row before it to compare with.
        if (k > 0) {
            EXPECT_NEAR(w.b0, CurveWeightAt(100 - k).b2, 1e-12);
            EXPECT_NEAR(w.b1, CurveWeightAt(100 - k).b1, 1e-12);
            const CurveWeight& before = CurveWeightAt(k - 1);
            EXPECT_LT(w.b0, before.b0);
            EXPECT_GT(w.b2, before.b2);
            // The middle weight peaks at row 50, so 50 must still exceed 49, and 51 is the first
            // row that must fall.
            if (k <= 50) EXPECT_GT(w.b1, before.b1);
            else EXPECT_LT(w.b1, before.b1);
        }
    }
}

}  // namespace
}  // namespace canvora::act
