// Nuvar's regions: which neighbour a region merges into and when it does
// not, the borders grown into outlines, and the curves at the sliders.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "engine/planes/image_plane.h"
#include "engine/random/random_seed.h"
#include "engine1/regions/tests/working_images.h"
#include "painters1/nuvar/nuvar_regions.h"

namespace canvora::painters1 {
namespace {

using engine1::testing::Grey;
using engine1::testing::WorkingImages;
using Table = std::array<std::uint8_t, 256>;

Table Filled(int v) { return engine1::testing::FilledTable(v); }

int Label(const WorkingImages& run, int x, int y) { return engine::PlaneOf(run.labels.get()).Row(y)[x]; }

// Label 1 on columns 0-3, label 2 on columns 4-7; the work image holds the
// regions' colours, grey 100 on the left and on the right 100 with blue
// raised by step (or stripes of black and white).
WorkingImages TwoRegions(int step, bool busyRight) {
    WorkingImages run(8, 6, Grey(80), [](int, int) { return 0; }, [](int x, int) { return x < 4 ? 1 : 2; });
    const engine::ImagePlane work = engine::PlaneOf(run.work.get());
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            const int v = x < 4 ? 100 : busyRight ? (y % 2 ? 0 : 255) : 100;
            std::fill_n(work.Row(y) + 3 * x, 3, static_cast<std::uint8_t>(v));
            if (x >= 4 && !busyRight) work.Row(y)[3 * x] = static_cast<std::uint8_t>(100 + step);
        }
    return run;
}

TEST(NuvarRegions, ARegionMergesBelowACostOfSixtyIntoItsNeighbour) {
    // With the merge table at 255 and no dark, vivid or canvas step, the
    // cost is 255 x (20 + the colour step) / 256: a step of 40 costs 59, of 41 costs 60.
    const Table merge = Filled(255), none = Filled(0);
    struct Case {
        int step;
        bool merged;
    };
    for (const Case& c : {Case{40, true}, Case{41, false}}) {
        WorkingImages run = TwoRegions(c.step, false);
        NuvarRegions regions(run.context);
        ASSERT_TRUE(regions.Valid());
        EXPECT_EQ(regions.MergeAll(merge.data(), none.data(), none.data()), c.merged) << "step " << c.step;
        EXPECT_EQ(Label(run, 0, 3), c.merged ? 2 : 1) << "step " << c.step;
        EXPECT_EQ(Label(run, 7, 3), 2) << "the right region, met again as visited, keeps its label";
        EXPECT_LT(Label(run, 3, 0), 128) << "no visit mark is left";
    }
}

TEST(NuvarRegions, ANeighbourWhoseBorderVariesTooMuchIsNeverMergedInto) {
    // The left region meets only stripes of 0 and 255: it stays. The right
    // one meets an even grey and, at no cost, merges into the left.
    WorkingImages run = TwoRegions(0, true);
    NuvarRegions regions(run.context);
    const Table none = Filled(0);
    EXPECT_TRUE(regions.MergeAll(none.data(), none.data(), none.data()));
    for (int x : {0, 3, 4, 7}) EXPECT_EQ(Label(run, x, 2), 1) << x;
}

TEST(NuvarRegions, BordersGrowFromTheBoundaryByTheirPasses) {
    const Table everywhere = Filled(255);
    struct Case {
        int n, percent;
        int marked;  // columns of label 255 around the boundary between 9 and 10
    };
    // n = 1: the boundary's two columns only; n = 3: two more passes each side.
    for (const Case& c : {Case{0, 100, 0}, Case{3, 0, 0}, Case{1, 100, 2}, Case{3, 100, 6}}) {
        WorkingImages run(20, 5, Grey(90), [](int, int) { return 200; }, [](int x, int) { return x < 10 ? 3 : 4; });
        engine::SetRandomSeed(7);
        NuvarRegions regions(run.context);
        regions.GrowBorders(c.n, c.percent, everywhere.data());
        int columns = 0;
        for (int x = 0; x < 20; ++x) columns += Label(run, x, 2) == 255;
        EXPECT_EQ(columns, c.marked) << "n " << c.n << ", percent " << c.percent;
        if (c.marked > 0) {
            EXPECT_EQ(engine::PlaneOf(run.work.get()).Row(2)[3 * 9], 0) << "a border is black";
        }
    }
}

TEST(NuvarRegions, SliderValuesHoldTheirLimitsAndColourFiftyChangesNothing) {
    struct Case {
        int width, height, dpi, touch, passes;
    };
    for (const Case& c : {Case{400, 300, 300, 50, 2}, Case{4, 4, 72, 0, 1}, Case{100000, 100000, 400, 100, 20}})
        EXPECT_EQ(NuvarBorderPasses(c.width, c.height, c.dpi, c.touch), c.passes) << c.width << " at " << c.dpi;
    EXPECT_EQ(NuvarFilterPasses(0), 1);
    EXPECT_EQ(NuvarFilterPasses(100), 4) << "3 runs on to 4 beyond Touch 90";
    const engine::CurveTable light = NuvarLightCurve(50), chroma = NuvarChromaCurve(50);
    for (int i = 0; i < 256; i += 17) {
        EXPECT_NEAR(light.table[i], i, 1) << i;
        EXPECT_NEAR(chroma.table[i], i, 1) << i;
    }
}

}  // namespace
}  // namespace canvora::painters1
