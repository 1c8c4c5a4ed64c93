// Nuvar's regions: which neighbour a region merges into and when it does
// not, the borders grown into outlines, and the curves at the sliders.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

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

std::vector<std::uint8_t> Bytes(Image* image) {
    const engine::ImagePlane plane = engine::PlaneOf(image);
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < plane.height; ++y)
        bytes.insert(bytes.end(), plane.Row(y), plane.Row(y) + std::size_t(plane.width) * plane.bytesPerPixel);
    return bytes;
}

// A round weighed from the painting's own fills against PaintRegions and a
// fresh MergeAll: the same merges, round after round. Random runs of six
// labels with their own colours, and a one-pixel column of 5,200 rows, a
// region cut at the fill's span limit.
TEST(NuvarRegions, ARoundFromThePaintedFillsMergesAsAFreshSweep) {
    const MergeCurves curves = NuvarMergeCurves(50);
    const auto* merge = curves.merge.table.data();
    const auto* dark = curves.dark.table.data();
    const auto* vivid = curves.vivid.table.data();
    struct Case {
        int width, height;
    };
    for (const Case& c : {Case{61, 47}, Case{3, 5200}}) {
        std::mt19937 random(43);
        std::vector<int> labels(std::size_t(c.width) * c.height);
        for (std::size_t i = 0; i < labels.size();) {
            const int label = 1 + static_cast<int>(random() % 6);
            for (std::size_t n = 1 + random() % 12; n > 0 && i < labels.size(); --n) labels[i++] = label;
        }
        if (c.width == 3)
            for (int y = 0; y < c.height; ++y) labels[std::size_t(y) * 3] = 7;
        const auto labelAt = [&](int x, int y) { return labels[std::size_t(y) * c.width + x]; };
        const auto colour = [&](int x, int y, std::uint8_t* p) {
            const int l = labelAt(x, y);
            p[0] = static_cast<std::uint8_t>(100 + 4 * l + (x * 7 + y * 3) % 9);
            p[1] = static_cast<std::uint8_t>(110 + 3 * (l % 3) + (x + y) % 5);
            p[2] = static_cast<std::uint8_t>(120 - 2 * l);
        };
        const auto focus = [](int x, int y) { return (x * 5 + y * 11) % 256; };
        WorkingImages kept(c.width, c.height, colour, focus, labelAt), fresh(c.width, c.height, colour, focus, labelAt);
        NuvarRegions fromKept(kept.context), fromFresh(fresh.context);
        int merges = 0;
        for (int round = 0; round < 6; ++round) {
            const bool keptMerged = fromKept.PaintAndMerge(merge, dark, vivid);
            fromFresh.PaintRegions();
            const bool freshMerged = fromFresh.MergeAll(merge, dark, vivid);
            ASSERT_EQ(keptMerged, freshMerged) << c.width << " round " << round;
            ASSERT_EQ(Bytes(kept.labels.get()), Bytes(fresh.labels.get())) << c.width << " round " << round;
            ASSERT_EQ(Bytes(kept.work.get()), Bytes(fresh.work.get())) << c.width << " round " << round;
            merges += keptMerged;
        }
        EXPECT_GT(merges, 0) << "the fixture merges";
    }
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
