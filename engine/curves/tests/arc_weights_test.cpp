/*
 * Checks the arc weights in two ways: against known rows at chosen steps, then by properties
 * tested at each of the 100 steps, which also covers the values interpolated between knots.
 */
#include "engine/curves/arc_weights.h"

#include <gtest/gtest.h>

#include <cmath>

namespace canvora::engine {
namespace {

TEST(ArcWeights, TheKnownRowsHoldAndTheRestIsASmoothPartitionOfUnity) {
    struct Row {
        int s;
        double w0, w1, w2;
        double within = 1e-6;
    };
    // Rows without a fifth number use the 1e-6 tolerance. The last four need more, as their
    // rounded figures can differ by a whole last digit: at s = 25 the row has w2 = 0.042893, but
    // the table's value at 75 is 0.042894.
    const Row rows[] = {{0, 0.5, 0.5, 0.0},
                        {10, 0.414866, 0.576673, 0.008461},
                        {20, 0.336736, 0.634377, 0.028887},
                        {30, 0.265799, 0.674954, 0.059247},
                        {40, 0.202280, 0.699092, 0.098628},
                        {50, 0.146447, 0.707107, 0.146447},
                        {60, 0.098628, 0.699092, 0.202280},
                        {90, 0.008461, 0.576673, 0.414866},
                        // The rows act's pictures were drawn with (rounded on both sides).
                        {1, 0.491176, 0.508680, 0.000143, 1.5e-6},
                        {25, 0.300355, 0.656752, 0.042893, 1.5e-6},
                        {75, 0.042894, 0.656752, 0.300355, 1.5e-6},
                        {99, 0.000143, 0.508681, 0.491176, 1.5e-6}};
    for (const Row& r : rows) {
        const ArcWeight w = ArcWeightAt(r.s);
        EXPECT_NEAR(w.w0, r.w0, r.within) << r.s;
        EXPECT_NEAR(w.w1, r.w1, r.within) << r.s;
        EXPECT_NEAR(w.w2, r.w2, r.within) << r.s;
    }
    EXPECT_NEAR(ArcWeightAt(50).w1, std::sqrt(0.5), 1e-6);
    for (int s = 0; s < kArcSteps; ++s) {
        const ArcWeight w = ArcWeightAt(s);
        EXPECT_NEAR(w.w0 + w.w1 + w.w2, 1.0, 1e-12) << s;
        // Step 0 is left out because its mirror, step 100, would be held at 99, and it has no
        // earlier step to compare with.
        if (s > 0) {
            EXPECT_NEAR(w.w2, ArcWeightAt(100 - s).w0, 1e-12) << "the mirror at " << s;
            EXPECT_LT(w.w0, ArcWeightAt(s - 1).w0) << "W0 falls at " << s;
        }
        EXPECT_LE(w.w1, std::sqrt(0.5) + 1e-9) << "W1 peaks at 50, not at " << s;
        EXPECT_GE(w.w2, 0.0) << s;
    }
}

}  // namespace
}  // namespace canvora::engine
