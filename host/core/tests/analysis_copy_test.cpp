// The analysis copy's size: 400 on the longer side, the other in proportion
// and at least 8.
#include <gtest/gtest.h>

#include "host/core/analysis_copy.h"

namespace canvora::host {
namespace {

TEST(AnalysisCopy, FourHundredOnTheLongerSideAndEightAtLeast) {
    struct Case {
        int width, height;
        AnalysisSize copy;
    } cases[] = {
        {1000, 100, {400, 40}}, {100, 1000, {40, 400}},  {4000, 50, {400, 8}},   {50, 4000, {8, 400}},
        {640, 640, {400, 400}}, {200, 100, {400, 200}}, {1, 1, {400, 400}},     {3, 2, {400, 266}},
        {2560, 1600, {400, 250}}, {65535, 3, {400, 8}}, {2000000000, 1999999999, {400, 399}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnalysisCopySize(c.width, c.height), c.copy) << c.width << " x " << c.height;
}

}  // namespace
}  // namespace canvora::host
