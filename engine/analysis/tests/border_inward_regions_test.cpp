// The border-inward valuing of label regions: what a rule is told about each
// region, in what order, and what lands in the value plane and its counts.
#include "engine/analysis/border_inward_regions.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "imaging/testing/test_pictures.h"

namespace canvora::engine {
namespace {

using imaging::testing::NewPicture;

// Labels from rows of text, the first text row = stored row 0.
std::unique_ptr<Image> Labels(const std::vector<std::string>& rows) {
    return NewPicture(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), 8,
                      [&](int x, int y, std::uint8_t* p) { *p = static_cast<std::uint8_t>(rows[y][x] - '0'); });
}

// A label plane, its unvisited value plane and the walk over them, with
// small stores so that they grow.
struct Walk {
    std::unique_ptr<Image> labels, values;
    BorderInwardRegions regions;
    explicit Walk(const std::vector<std::string>& rows)
        : labels(Labels(rows)),
          values(NewPicture(labels->width, labels->height, 8, [](int, int, std::uint8_t* p) { *p = kRegionUnvisited; })),
          regions(PlaneOf(labels.get()), PlaneOf(values.get()), 2, 2) {}
};

// Records what each region met and settles it by a table of values per
// label: a region that touches a border takes its label's border value,
// any other the strongest lift; a lift is the neighbour's value minus the
// label distance.
struct RecordingRule {
    std::map<int, int> borderValue;
    std::vector<RegionContacts> met;

    int Lift(int label, int neighbour, int value) const { return value - 10 * std::abs(label - neighbour); }
    int Settle(const RegionContacts& region) {
        met.push_back(region);
        return region.borders ? borderValue[region.label] : region.strongest;
    }
};

TEST(BorderInwardRegions, NestedRegionsAreValuedFromTheOutsideIn) {
    // Label 1 all round, a ring of 2, a core of 3 touching only the ring.
    Walk walk({
        "1111111",
        "1222221",
        "1233321",
        "1233321",
        "1222221",
        "1111111",
    });
    RecordingRule rule{{{1, 240}}, {}};
    const int lowest = walk.regions.ValueAll(rule);

    ASSERT_EQ(rule.met.size(), 3u);
    EXPECT_EQ(rule.met[0].label, 1);
    EXPECT_EQ(rule.met[0].borders, kTouchesFirstColumn | kTouchesFirstRow | kTouchesLastColumn | kTouchesLastRow);
    EXPECT_EQ(rule.met[0].contacts, 0) << "nothing around it is valued yet";
    EXPECT_EQ(rule.met[1].label, 2);
    EXPECT_EQ(rule.met[1].borders, 0);
    EXPECT_GT(rule.met[1].contacts, 0);
    EXPECT_EQ(rule.met[1].strongest, 240 - 10) << "the ring takes the outside's value less one label step";
    EXPECT_EQ(rule.met[1].liftSum, rule.met[1].contacts * 230) << "every contact is the valued outside";
    EXPECT_EQ(rule.met[2].label, 3);
    EXPECT_EQ(rule.met[2].strongest, 230 - 10);
    EXPECT_EQ(lowest, 220);

    const std::vector<std::string> expected = {"240240240240240240240", "240230230230230230240", "240230220220220230240"};
    for (int y = 0; y < 3; ++y) {
        std::string row;
        for (int x = 0; x < 7; ++x) row += std::to_string(walk.values->GetRow(y)[x]);
        EXPECT_EQ(row, expected[static_cast<std::size_t>(y)]) << "stored row " << y;
    }
    EXPECT_EQ(walk.regions.Counts()[240], 22);
    EXPECT_EQ(walk.regions.Counts()[230], 14);
    EXPECT_EQ(walk.regions.Counts()[220], 6);
}

TEST(BorderInwardRegions, ValuedPixelsAreContactsNotRegionsAndSettledValuesStayBelowTheMarks) {
    // A band already valued (253) round a core of two labels; the right one
    // settles at a value past the marks and is kept to 253.
    const auto labels = Labels({
        "00000",
        "01120",
        "01120",
        "00000",
    });
    const auto values = NewPicture(5, 4, 8, [](int x, int y, std::uint8_t* p) {
        *p = x == 0 || y == 0 || x == 4 || y == 3 ? kRegionBackground : kRegionUnvisited;
    });
    BorderInwardRegions regions(PlaneOf(labels.get()), PlaneOf(values.get()), 2, 2);
    regions.Count(kRegionBackground, 14);
    struct Rule {
        std::vector<RegionContacts> met;
        int Lift(int, int, int value) const { return value; }
        int Settle(const RegionContacts& region) {
            met.push_back(region);
            return region.label == 2 ? 1000 : -5;
        }
    } rule;
    EXPECT_EQ(regions.ValueAll(rule), 0);
    ASSERT_EQ(rule.met.size(), 2u) << "the band is never flooded";
    for (const RegionContacts& region : rule.met) {
        EXPECT_EQ(region.borders, 0) << region.label;
        EXPECT_EQ(region.strongest, kRegionBackground) << region.label;
    }
    EXPECT_EQ(values->GetRow(1)[1], 0);
    EXPECT_EQ(values->GetRow(1)[3], kRegionBackground);
    EXPECT_EQ(regions.Counts()[kRegionBackground], 14 + 2);
    EXPECT_EQ(regions.Counts()[0], 4);
    EXPECT_EQ(std::accumulate(regions.Counts().begin(), regions.Counts().end(), std::int64_t{0}), 20);
}

TEST(BorderInwardRegions, ARegionTouchingOneBorderSaysWhichAndAllValuedIsNothingToDo) {
    // Label 1 reaches only the last column (the rest of that column is 0s).
    Walk walk({
        "0000",
        "0110",
        "0111",
        "0000",
    });
    RecordingRule rule{{{0, 250}, {1, 200}}, {}};
    walk.regions.ValueAll(rule);
    ASSERT_EQ(rule.met.size(), 2u);
    EXPECT_EQ(rule.met[1].label, 1);
    EXPECT_EQ(rule.met[1].borders, kTouchesLastColumn);
    EXPECT_EQ(walk.values->GetRow(2)[1], 200);

    RecordingRule again{{}, {}};
    EXPECT_EQ(walk.regions.ValueAll(again), 255) << "every pixel valued: no region, nothing given";
    EXPECT_TRUE(again.met.empty());
}

}  // namespace
}  // namespace canvora::engine
