/*
 * Checks DryBrushFilter against a slow, direct model of the same filter. Reference computes the
 * expected bytes pixel by pixel, and the first test compares them with the filter's output over
 * several run lengths, spread limits and contrast tables. The other tests cover a limit too high
 * to matter, a uniform picture, refused arguments and a cancelled run.
 */
#include "engine2/passes/dry_brush.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "engine2/passes/tests/pass_fixture.h"
#include "imaging/testing/test_pictures.h"

namespace canvora::engine2 {
namespace {

using imaging::testing::ByteAt;
using imaging::testing::CreatePicture;
using imaging::testing::MakeBusyPicture;
using imaging::testing::PixelBytes;
using testing::Constant;

// The filter as its description reads, one pixel and one run at a time, with
// the spread summed over the run's pixels directly.
std::vector<std::uint8_t> Reference(const Image& source, const LevelTable& contrast, int length,
                                    std::int64_t accept) {
    const int w = source.width, h = source.height;
    auto at = [&](int x, int y, int c) { return int(ByteAt(source, x, y, c)); };
    // The four runs start at the pixel itself and go along +x, -y, -x and +y. The order matters
    // for ties, where the earlier direction is kept.
    const int dx[4] = {1, 0, -1, 0}, dy[4] = {0, -1, 0, 1};
    std::vector<std::uint8_t> out;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The pixel's own colour stands unless some run is accepted below.
            int color[3] = {at(x, y, 0), at(x, y, 1), at(x, y, 2)};
            int sums[3] = {};
            // Length 4 tries 4 and 2, length 7 tries 7 and 3, and length 40 tries 40, 20, 10, 5
            // and 2. Length 1 is tried once, as the stop test comes after the attempt.
            for (int n = length;; n /= 2) {
                std::int64_t best = -1;
                int bestMean[3] = {};
                // Cleared for each length, so the contrast step uses the direction means of the
                // last length tried, also when no run was accepted.
                std::fill(sums, sums + 3, 0);
                for (int d = 0; d < 4; ++d) {
                    std::vector<std::array<int, 3>> run;
                    for (int k = 0; k < n; ++k) {
                        const int px = x + dx[d] * k, py = y + dy[d] * k;
                        // A run is cut at the border, but its first pixel is the centre, so it has
                        // at least one pixel and the divisions by its size are defined.
                        if (px < 0 || py < 0 || px >= w || py >= h) break;
                        run.push_back({at(px, py, 0), at(px, py, 1), at(px, py, 2)});
                    }
                    int mean[3];
                    for (int c = 0; c < 3; ++c) {
                        int s = 0;
                        for (const auto& p : run) s += p[c];
                        mean[c] = s / int(run.size());
                        sums[c] += mean[c];
                    }
                    // The squared differences of all three channels are summed and then divided by
                    // the number of pixels, so one limit covers the three channels together.
                    std::int64_t spread = 0;
                    for (const auto& p : run)
                        for (int c = 0; c < 3; ++c) spread += (p[c] - mean[c]) * (p[c] - mean[c]);
                    spread /= std::int64_t(run.size());
                    if (best < 0 || spread < best) best = spread, std::copy(mean, mean + 3, bestMean);
                }
                // A spread is at least 0, so a limit of -1 accepts nothing and a limit of 0 takes
                // only runs whose spread rounds down to 0.
                if (best <= accept) {
                    std::copy(bestMean, bestMean + 3, color);
                    break;
                }
                if (n / 2 <= 1) break;
            }
            for (int c = 0; c < 3; ++c) {
                // Contrast pushes the colour away from the average of the four run means. Colour
                // 120 against sums of 400 gives d = 20; Ramp(2) holds 10 there, so the result is
                // 130. A d of 0 takes the adding branch, so entry 0 of the table can brighten.
                const int d = color[c] - sums[c] / 4;
                const int v = d >= 0 ? std::min(255, color[c] + contrast[d]) : std::max(0, color[c] - contrast[-d]);
                out.push_back(std::uint8_t(v));
            }
        }
    }
    return out;
}

// The slope counts in quarters: Ramp(3) maps 100 to 75, while Ramp(5) reaches 255 at entry 204 and
// stays there.
LevelTable Ramp(int slope) {
    LevelTable t;
    for (int i = 0; i < 256; ++i) t[i] = std::uint8_t(std::min(255, i * slope / 4));
    return t;
}

TEST(DryBrushFilter, PaintsWhatItsDescriptionSaysForEveryRunLengthAndLimit) {
    struct Case {
        const char* name;
        int length;
        std::int64_t accept;
        LevelTable contrast;
    };
    // The limit 3 * 20 * 20 stands for a deviation of about 20 in each channel, low enough to
    // bring the halving into play. Length 40 exceeds both sides of the 37 x 29 picture, so the
    // border cuts every run at that length.
    const Case cases[] = {
        {"runs of 4, any spread, no contrast", 4, DryBrushRuns{}.acceptSpread, Constant(0)},
        {"runs of 4, any spread, a contrast ramp", 4, DryBrushRuns{}.acceptSpread, Ramp(3)},
        {"runs of 7", 7, DryBrushRuns{}.acceptSpread, Ramp(2)},
        {"runs longer than the picture", 40, DryBrushRuns{}.acceptSpread, Ramp(2)},
        {"runs of 1: every pixel its own mean", 1, DryBrushRuns{}.acceptSpread, Ramp(5)},
        {"halving until a run is smooth enough", 4, 3 * 20 * 20, Ramp(2)},
        {"nothing smooth enough: own colours", 4, -1, Ramp(2)},
        {"only uniform runs", 4, 0, Constant(3)},
    };
    for (const Case& c : cases) {
        Image source, destination;
        MakeBusyPicture(source, 37, 29, 24, 3);
        CreatePicture(destination, 37, 29, 24);
        EXPECT_EQ(DryBrushFilter(&destination, &source, c.contrast, DryBrushRuns{c.length, c.accept}, nullptr), 1)
            << c.name;
        EXPECT_EQ(PixelBytes(destination), Reference(source, c.contrast, c.length, c.accept)) << c.name;
    }
}

TEST(DryBrushFilter, ALimitAboveTheRoughestSpreadPaintsAsTheUnlimitedBrush) {
    // 3 x 256^2 lies above 3 x 255^2, the spread of the roughest run: a depth
    // of 256 takes every run, as the brush without a limit does.
    Image source, limited, unlimited;
    MakeBusyPicture(source, 33, 21, 24, 11);
    CreatePicture(limited, 33, 21, 24);
    CreatePicture(unlimited, 33, 21, 24);
    ASSERT_EQ(DryBrushFilter(&limited, &source, Ramp(3), DryBrushRuns{4, 3 * 256 * 256}, nullptr), 1);
    // Only the length is given here, so the spread limit keeps its default.
    ASSERT_EQ(DryBrushFilter(&unlimited, &source, Ramp(3), DryBrushRuns{4}, nullptr), 1);
    EXPECT_EQ(PixelBytes(limited), PixelBytes(unlimited));
}

TEST(DryBrushFilter, AUniformPictureStaysAsItIsWithoutAContrastAtZero) {
    Image source, destination;
    CreatePicture(source, 9, 6, 24);
    ASSERT_EQ(source.Fill(40, 120, 200), 1);
    CreatePicture(destination, 9, 6, 24);
    LevelTable contrast = Ramp(4);
    // In a uniform picture each mean equals the colour, so d is 0 throughout and entry 0 is the
    // only one that counts.
    contrast[0] = 0;
    ASSERT_EQ(DryBrushFilter(&destination, &source, contrast, DryBrushRuns{}, nullptr), 1);
    EXPECT_EQ(PixelBytes(destination), PixelBytes(source));
}

TEST(DryBrushFilter, RefusesPicturesItCannotFilterAndWritesNothing) {
    Image source, other, grey, destination;
    MakeBusyPicture(source, 12, 8, 24);
    CreatePicture(other, 13, 8, 24);
    CreatePicture(grey, 12, 8, 8);
    CreatePicture(destination, 12, 8, 24);
    const auto before = PixelBytes(source);
    // Runs reach back into rows and columns already painted, so filtering in place would mix new
    // pixels into later means.
    EXPECT_EQ(DryBrushFilter(&source, &source, Constant(0), DryBrushRuns{}, nullptr), 0) << "in place";
    EXPECT_EQ(DryBrushFilter(&other, &source, Constant(0), DryBrushRuns{}, nullptr), 0) << "another size";
    EXPECT_EQ(DryBrushFilter(&grey, &source, Constant(0), DryBrushRuns{}, nullptr), 0) << "8 bits";
    EXPECT_EQ(DryBrushFilter(&destination, nullptr, Constant(0), DryBrushRuns{}, nullptr), 0) << "no source";
    EXPECT_EQ(PixelBytes(source), before);
}

TEST(DryBrushFilter, ACancelStopsAfterTheFirstRowAndLeavesTheRestUnwritten) {
    Image source, destination;
    MakeBusyPicture(source, 10, 6, 24, 1);
    CreatePicture(destination, 10, 6, 24);
    ASSERT_EQ(destination.Fill(1, 2, 3), 1);
    // The cancel word is set before the call, yet the first row is still expected: the filter
    // looks at it after finishing a row.
    int cancel = 1;
    EXPECT_EQ(DryBrushFilter(&destination, &source, Constant(0), DryBrushRuns{}, &cancel), 0);
    // The filter runs with default settings, so the 4 given here has to equal the default run
    // length.
    const auto expected = Reference(source, Constant(0), 4, DryBrushRuns{}.acceptSpread);
    const auto written = PixelBytes(destination);
    // One row is 10 pixels of 3 bytes, hence 30.
    EXPECT_TRUE(std::equal(written.begin(), written.begin() + 30, expected.begin())) << "stored row 0 done";
    for (std::size_t i = 30; i < written.size(); ++i) ASSERT_EQ(written[i], 3 - i % 3) << "byte " << i;  // B, G, R of Fill(1, 2, 3)
}

}  // namespace
}  // namespace canvora::engine2
