#include "engine2/trace/pen_coverage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace canvora::engine2 {
namespace {

constexpr int kW = 24, kH = 16;

using Coverage = std::vector<int>;  // kW x kH, stored rows

Coverage Rasterised(const std::vector<PenDisc>& discs) {
    Coverage out(kW * kH, -1);
    PenCoverage pen(kW, kH);
    pen.Rasterise(discs, [&](int row, int first, int last, const std::uint8_t* coverage) {
        for (int x = first; x <= last; ++x) {
            EXPECT_EQ(out[row * kW + x], -1) << "row " << row << " painted twice";
            out[row * kW + x] = coverage[x];
        }
    });
    for (int& c : out) c = std::max(c, 0);
    return out;
}

// Sub-sample by sub-sample: a sub-sample counts when any pair of
// consecutive discs covers it; sub-rows past the picture land in its first
// or last row, each pixel at most 64.
Coverage Reference(const std::vector<PenDisc>& discs) {
    Coverage out(kW * kH, 0);
    int low = 0, high = 0;
    for (const PenDisc& d : discs) low = std::min(low, d.y - d.radius), high = std::max(high, d.y + d.radius);
    for (int a = low; a <= high; ++a) {
        const int row = std::clamp(a >= 0 ? a / 8 : -1, 0, kH - 1);
        for (int s = 0; s < kW * 8; ++s) {
            bool in = false;
            for (std::size_t i = 0; i + 1 < std::max<std::size_t>(discs.size(), 2) && !in; ++i) {
                int xa, xb;
                const PenDisc& two = discs[std::min(i + 1, discs.size() - 1)];
                if (!PenCoverage::PairSpan(discs[i], two, a, xa, xb)) continue;
                in = s >= std::max(xa, 0) && s < std::min(xb, kW * 8 - 1);
            }
            if (in) out[row * kW + s / 8] = std::min(64, out[row * kW + s / 8] + 1);
        }
    }
    return out;
}

struct PenCase {
    const char* name;
    std::vector<PenDisc> discs;
};

class PenCoverageTest : public ::testing::TestWithParam<PenCase> {};

TEST_P(PenCoverageTest, MatchesTheSubSampleReferenceByteForByte) {
    EXPECT_EQ(Rasterised(GetParam().discs), Reference(GetParam().discs));
}

INSTANTIATE_TEST_SUITE_P(Strokes, PenCoverageTest,
                         ::testing::Values(PenCase{"dot", {{60, 60, 20}}},
                                           PenCase{"level", {{20, 60, 12}, {150, 60, 12}}},
                                           PenCase{"slanted_widening", {{20, 20, 6}, {120, 100, 30}}},
                                           PenCase{"big_over_small", {{80, 30, 4}, {90, 70, 40}}},
                                           PenCase{"chain_crossing_itself", {{20, 20, 10}, {160, 110, 10}, {160, 20, 16}, {30, 100, 8}}},
                                           PenCase{"below_and_above_the_picture", {{40, -30, 20}, {100, 150, 24}}},
                                           PenCase{"past_the_sides", {{-40, 60, 20}, {230, 64, 20}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PenCoverage, ADiscCoversItsAreaAndAStrokeItsBand) {
    // A disc of radius 4 pixels: about pi r^2 pixels' worth of sub-samples.
    Coverage dot = Rasterised({{96, 64, 32}});
    int total = 0;
    for (int c : dot) total += c;
    EXPECT_NEAR(total / 64.0, M_PI * 16, 1.5);
    EXPECT_EQ(dot[8 * kW + 12], 64);  // the centre's pixel
    // A level stroke 2 pixels thick on the border of rows 7 and 8: both
    // fully covered along its middle, the rows beyond it untouched.
    Coverage band = Rasterised({{16, 64, 8}, {176, 64, 8}});
    for (int x = 4; x < 20; ++x) {
        EXPECT_EQ(band[7 * kW + x], 64) << x;
        EXPECT_EQ(band[8 * kW + x], 64) << x;
        EXPECT_EQ(band[6 * kW + x], 0) << x;
        EXPECT_EQ(band[10 * kW + x], 0) << x;
    }
}

TEST(CoverageScale, TruncatesAsTheDivisionByTheOpacitysShare) {
    // Every coverage, every opacity, and values from a full shift down to a
    // full shift up, against the division the painters define it by.
    for (int opacity = 1; opacity <= 255; ++opacity) {
        const CoverageScale scale(opacity);
        const int share = PenCoverage::kFullCoverage / opacity;
        for (int coverage = 0; coverage <= PenCoverage::kPixelSamples; ++coverage)
            for (int value = -256; value <= 256; ++value)
                ASSERT_EQ(scale(value, coverage), value * coverage / share) << value << " " << coverage << " " << opacity;
    }
}

}  // namespace
}  // namespace canvora::engine2
