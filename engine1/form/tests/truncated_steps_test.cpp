#include "engine1/form/truncated_steps.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace canvora::engine1 {
namespace {

TEST(TruncatedSteps, EveryStepIsTheTruncatedQuotient) {
    // Negative and positive differences, smaller and larger than the count,
    // exact multiples: each step must be d x s / n as C++ divides.
    for (const std::int64_t n : {1, 2, 3, 7, 64, 1000})
        for (std::int64_t d = -2100; d <= 2100; d += 13) {
            TruncatedSteps steps(d, n);
            for (std::int64_t s = 0; s <= n + 3; ++s, steps.Next())
                ASSERT_EQ(steps.Value(), d * s / n) << d << " x " << s << " / " << n;
        }
}

}  // namespace
}  // namespace canvora::engine1
