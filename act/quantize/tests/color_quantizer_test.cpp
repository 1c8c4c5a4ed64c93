// act's quantiser members on small hand-made pictures: the index filters, the
// source filters, region merging, the histogram sharpening and the region map,
// and regions far larger than a fixed stack or span list would hold.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "act/quantize/color_quantizer.h"
#include "imaging/testing/test_pictures.h"

namespace canvora::act {
namespace {

using imaging::testing::ByteAt;
using imaging::testing::MakeIndexedPicture;
using imaging::testing::MakePicture;

// Exposes the histogram cells so a test can set them directly.
class ProbeQuantizer : public ColorQuantizer {
public:
    using ColorQuantizer::HistogramCells;
};

int Cell(int x, int y, int z) { return (x * 32 + y) * 32 + z; }

// A source and index picture of one size attached to a quantiser; label(x, y)
// fills the index, colour(x, y, pixel) the source (black when absent).
struct Fixture {
    Image source;
    Image index;
    ColorQuantizerRequest request;
    ProbeQuantizer quantizer;

    Fixture(int width, int height, const std::function<int(int, int)>& label,
            const std::function<void(int, int, std::uint8_t*)>& colour = nullptr) {
        MakePicture(source, width, height, 24, [&](int x, int y, std::uint8_t* p) {
            if (colour) colour(x, y, p);
        });
        MakeIndexedPicture(index, width, height, 8, label);
        request.source = &source;
        request.index = &index;
        request.count = 256;
        EXPECT_EQ(quantizer.Attach(&request), 1);
    }
    void SetPalette(int label, int r, int g, int b) {
        request.red[label] = static_cast<std::uint8_t>(r);
        request.green[label] = static_cast<std::uint8_t>(g);
        request.blue[label] = static_cast<std::uint8_t>(b);
    }
    int Label(int x, int y) const { return ByteAt(index, x, y); }
    std::vector<int> Labels() const {
        std::vector<int> out;
        for (int y = 0; y < index.height; ++y)
            for (int x = 0; x < index.width; ++x) out.push_back(Label(x, y));
        return out;
    }
};

TEST(ActQuantizer, SharpenHistogramRaisesPeaksAndNeverGoesBelowZero) {
    Fixture f(4, 4, [](int, int) { return 0; });
    std::int64_t* cells = f.quantizer.HistogramCells();
    std::fill_n(cells, 32 * 32 * 32, 0);
    // A lone peak: c = 0, so 16 -> 24 -> 36.
    cells[Cell(5, 5, 5)] = 16;
    // A small cell beside a large one falls to 0 rather than below.
    cells[Cell(20, 20, 20)] = 2600;
    cells[Cell(20, 20, 21)] = 1;
    const std::int64_t sum = f.quantizer.SharpenHistogram();
    EXPECT_EQ(f.quantizer.HistogramAt(5, 5, 5), 36);
    EXPECT_EQ(f.quantizer.HistogramAt(5, 5, 6), 0);
    EXPECT_EQ(f.quantizer.HistogramAt(20, 20, 21), 0);
    // 2600 with neighbours 1/26 -> 2600 + 1300 = 3900 -> 5850 (the 1 is gone).
    EXPECT_EQ(f.quantizer.HistogramAt(20, 20, 20), 5850);
    EXPECT_EQ(sum, 36 + 5850);
    // A corner cell has 7 neighbours, not 26: mean of (7, 0 x 6) = 1.
    std::fill_n(cells, 32 * 32 * 32, 0);
    cells[Cell(0, 0, 0)] = 10;
    cells[Cell(0, 0, 1)] = 7;
    f.quantizer.SharpenHistogram();
    // Pass 1: 10 + (10 - 1) / 2 = 14; 7 with mean 10 / 11 = 0 -> 10.
    // Pass 2: 14 + (14 - 10 / 7) / 2 = 20.
    EXPECT_EQ(f.quantizer.HistogramAt(0, 0, 0), 20);
}

TEST(ActQuantizer, ModeFilterRemovesALonePixelAndKeepsAStraightBorder) {
    Fixture lone(5, 5, [](int x, int y) { return x == 2 && y == 2 ? 7 : 1; });
    lone.quantizer.ModeFilter(1);
    EXPECT_EQ(lone.Labels(), std::vector<int>(25, 1));

    auto half = [](int x, int) { return x < 3 ? 1 : 2; };
    Fixture border(6, 4, half);
    const std::vector<int> before = border.Labels();
    border.quantizer.ModeFilter(3);
    EXPECT_EQ(border.Labels(), before);
}

TEST(ActQuantizer, MajorityFilterKeepsALabelUnlessAnotherPassesIt) {
    // Rows: all 1; L, centre, R; all 2.
    struct Case {
        int left, right, centreAfter;
    } cases[] = {
        {3, 4, 0},  // the cross all differs: the centre keeps its label
        {5, 5, 5},  // two of five pass the own single count
    };
    for (const Case& c : cases) {
        Fixture f(3, 3, [&](int x, int y) {
            if (y == 0) return 1;
            if (y == 2) return 2;
            return x == 0 ? c.left : x == 2 ? c.right : 0;
        });
        f.quantizer.MajorityFilter(1);
        EXPECT_EQ(f.Label(1, 1), c.centreAfter) << c.left << " " << c.right;
        EXPECT_EQ(f.Label(1, 0), 1);
        EXPECT_EQ(f.Label(1, 2), 2);
    }
}

TEST(ActQuantizer, RemoveSpecksReplacesCornersAndSpecksByNearestColour) {
    // One label: nothing changes.
    Fixture flat(5, 5, [](int, int) { return 3; });
    flat.quantizer.RemoveSpecks(4);
    EXPECT_EQ(flat.Labels(), std::vector<int>(25, 3));

    // A convex corner of a square region (4 of its block share its label).
    Fixture corner(6, 6, [](int x, int y) { return x <= 2 && y <= 2 ? 1 : 0; });
    corner.SetPalette(0, 0, 0, 0);
    corner.SetPalette(1, 255, 255, 255);
    corner.quantizer.RemoveSpecks(1);
    EXPECT_EQ(corner.Label(2, 2), 0);

    // A speck between two labels takes the one nearest its own colour.
    Fixture speck(5, 5, [](int x, int y) { return x == 2 && y == 2 ? 2 : x < 2 ? 0 : 1; });
    speck.SetPalette(0, 0, 0, 0);
    speck.SetPalette(1, 200, 200, 200);
    speck.SetPalette(2, 190, 210, 200);
    speck.quantizer.RemoveSpecks(1);
    EXPECT_EQ(speck.Label(2, 2), 1);
}

TEST(ActQuantizer, SmoothDiagonalAveragesWithTheClosestDiagonal) {
    // 2 x 2: each pixel has one diagonal neighbour.
    Fixture f(2, 2, [](int, int) { return 0; }, [](int x, int y, std::uint8_t* p) {
        if (x == 1 && y == 1) p[0] = p[1] = p[2] = 100;
    });
    f.quantizer.SmoothDiagonal();
    EXPECT_EQ(ByteAt(f.source, 0, 0), 50);
    EXPECT_EQ(ByteAt(f.source, 1, 1), 50);
    EXPECT_EQ(ByteAt(f.source, 1, 0), 0);
    EXPECT_EQ(ByteAt(f.source, 0, 1, 2), 0);

    // One pixel wide: left as it is.
    Fixture thin(1, 3, [](int, int) { return 0; }, [](int, int y, std::uint8_t* p) { p[1] = y * 40; });
    thin.quantizer.SmoothDiagonal();
    EXPECT_EQ(ByteAt(thin.source, 0, 2, 1), 80);
}

TEST(ActQuantizer, FlattenRegionsPaintsEachRegionWithItsMeanAndMarksEveryBlue) {
    // Left: (R, G, B) = (30 or 32, 20, 10); right (50, 20, 10): 400 apart.
    Fixture f(8, 4, [](int, int) { return 0; }, [](int x, int y, std::uint8_t* p) {
        p[0] = 10;
        p[1] = 20;
        p[2] = x < 4 ? ((x + y) % 2 ? 32 : 30) : 50;
    });
    f.quantizer.FlattenRegions();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(ByteAt(f.source, x, y, 0), 11) << x << "," << y;  // blue 10 made odd
            EXPECT_EQ(ByteAt(f.source, x, y, 1), 20);
            EXPECT_EQ(ByteAt(f.source, x, y, 2), x < 4 ? 31 : 50) << x << "," << y;
        }
}

TEST(ActQuantizer, MergeRegionTakesTinyRegionsWhateverTheDistanceAndLargeOnesOnlyWhenEqual) {
    Fixture tiny(5, 5, [](int x, int y) { return x == 2 && y == 2 ? 1 : 0; });
    tiny.request.count = 2;
    tiny.SetPalette(0, 0, 0, 0);
    tiny.SetPalette(1, 255, 255, 255);
    tiny.quantizer.FillLabelRegion(2, 2, 1);
    EXPECT_EQ(tiny.quantizer.RegionPixels(), 1);
    EXPECT_EQ(tiny.quantizer.RegionContacts(), 4);
    EXPECT_EQ(tiny.quantizer.NeighbourCount(0), 4);
    EXPECT_EQ(tiny.Labels(), std::vector<int>(25, 0));

    // 2000 pixels of label 0 beside 500 of label 1.
    auto halves = [](int x, int) { return x < 40 ? 0 : 1; };
    Fixture apart(50, 50, halves);
    apart.request.count = 2;
    apart.SetPalette(0, 200, 0, 0);
    apart.SetPalette(1, 210, 0, 0);
    apart.quantizer.MergeSmallRegions();
    EXPECT_EQ(apart.Label(0, 0), 0);   // a = 0: distance 100 is too far
    EXPECT_EQ(apart.Label(49, 0), 1);  // a = 2: 3 a^2 = 12 < 100
    apart.SetPalette(1, 203, 0, 0);
    apart.quantizer.MergeSmallRegions();
    EXPECT_EQ(apart.Labels(), std::vector<int>(2500, 0));  // 9 <= 12: the small one goes

    Fixture same(50, 50, halves);
    same.request.count = 2;
    same.SetPalette(0, 9, 9, 9);
    same.SetPalette(1, 9, 9, 9);
    same.quantizer.MergeSmallRegions();
    EXPECT_EQ(same.Labels(), std::vector<int>(2500, 1));
}

// A comb: row 0 joins 100 one-pixel teeth, so the teeth's region has 19,901
// spans and the fill pushes thousands of positions, beyond the fixed 4,000
// positions and 5,000 spans the region would once have been cut at.
bool Tooth(int x, int y) { return y == 0 || x % 2 == 0; }

TEST(ActQuantizer, RegionsBeyondAFixedStackAreFilledWhole) {
    Fixture f(200, 200, [](int x, int y) { return Tooth(x, y) ? 1 : 0; }, [](int x, int y, std::uint8_t* p) {
        const int v = Tooth(x, y) ? 200 + (x * 7 + y) % 5 : 0;
        p[0] = p[1] = p[2] = static_cast<std::uint8_t>(v);
    });
    f.quantizer.FlattenRegions();
    const int mean = ByteAt(f.source, 0, 0, 1);
    int painted = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (Tooth(x, y)) painted += ByteAt(f.source, x, y, 1) == mean;
    EXPECT_EQ(painted, 200 + 199 * 100);

    Fixture labels(200, 200, [](int x, int y) { return Tooth(x, y) ? 1 : 0; });
    labels.quantizer.FillLabelRegion(0, 0, 1);
    EXPECT_EQ(labels.quantizer.RegionPixels(), 200 + 199 * 100);
    EXPECT_EQ(labels.quantizer.NeighbourCount(0), labels.quantizer.RegionContacts());
}

TEST(ActQuantizer, RegionDistanceOfASquareRisesToTheCentre) {
    // A 5 x 5 square of label 1 inside a one-pixel frame of label 0.
    Fixture f(7, 7, [](int x, int y) { return x >= 1 && x <= 5 && y >= 1 && y <= 5 ? 1 : 0; });
    Image* map = f.quantizer.RegionMap(1);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(ByteAt(*map, 1, 1), 85);
    EXPECT_EQ(ByteAt(*map, 5, 3), 85);
    EXPECT_EQ(ByteAt(*map, 2, 2), 170);
    EXPECT_EQ(ByteAt(*map, 4, 3), 170);
    EXPECT_EQ(ByteAt(*map, 3, 3), 255);
    EXPECT_EQ(ByteAt(*map, 0, 0), 255);  // the frame is all rim: D = 1
    EXPECT_EQ(f.quantizer.RegionMap(0), nullptr);
    EXPECT_EQ(f.quantizer.RegionMap(7), nullptr);
}

TEST(ActQuantizer, SkeletonOfARectangleIsEmptyAndOfAnLShapeStaysInside) {
    Fixture rect(6, 4, [](int, int) { return 5; });
    Image* map = rect.quantizer.RegionMap(2);
    ASSERT_NE(map, nullptr);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(ByteAt(*map, x, y), 0);

    // An L of label 1 (a bar along row 2..4 and a leg up columns 2..4) in 0.
    auto inL = [](int x, int y) {
        return (y >= 2 && y <= 4 && x >= 2 && x <= 14) || (x >= 2 && x <= 4 && y >= 2 && y <= 14);
    };
    Fixture l(17, 17, [&](int x, int y) { return inL(x, y) ? 1 : 0; });
    map = l.quantizer.RegionMap(2);
    ASSERT_NE(map, nullptr);
    int kept = 0;
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 17; ++x) {
            const int v = ByteAt(*map, x, y);
            EXPECT_TRUE(v == 0 || v == 255);
            if (v == 255) {
                ++kept;
                EXPECT_TRUE(inL(x, y)) << x << "," << y;
            }
        }
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, 13 * 3 + 13 * 3 - 9);
}

// Bands and blocks of four labels, many touching the picture's edge, their
// skeletons pinned by hash as a sweep over every pixel of each region's box
// made them; thinning that visits only a region's frontier gives the same bytes.
TEST(ActQuantizer, SkeletonsOfIrregularRegionsKeepTheirBytes) {
    const std::uint64_t expected[] = {4389657543903332295ull, 16036491792665814939ull, 16099722886316518972ull,
                                     14500658678871126565ull};
    for (int seed = 0; seed < 4; ++seed) {
        Fixture f(53 + 37 * seed, 41 + 29 * seed, [seed](int x, int y) {
            return ((x / (4 + seed)) * 7 + (y / (3 + seed)) * 13 + ((x * y + seed) % 11 < 3) + (x * x + 2 * y * y) / 400) % 4;
        });
        Image* map = f.quantizer.RegionMap(2);
        ASSERT_NE(map, nullptr);
        std::uint64_t hash = 1469598103934665603ull;
        int kept = 0;
        for (int y = 0; y < map->height; ++y)
            for (int x = 0; x < map->width; ++x) {
                hash = (hash ^ ByteAt(*map, x, y)) * 1099511628211ull;
                kept += ByteAt(*map, x, y) == ColorQuantizer::kSkeleton;
            }
        EXPECT_GT(kept, map->width) << seed;
        EXPECT_EQ(hash, expected[seed]) << seed;
    }
}

TEST(ActQuantizer, MembersDoNothingWithoutAGoodAttach) {
    ColorQuantizer quantizer;
    ColorQuantizerRequest request;  // no pictures
    EXPECT_EQ(quantizer.Attach(&request), 0);
    quantizer.ModeFilter(2);
    quantizer.MajorityFilter(2);
    quantizer.RemoveSpecks(2);
    quantizer.SmoothDiagonal();
    quantizer.FlattenRegions();
    quantizer.MergeSmallRegions();
    quantizer.FillColorRegion(0, 0, 1, 2, 3);
    EXPECT_EQ(quantizer.MergeRegion(0), 0);
    EXPECT_EQ(quantizer.RegionMap(1), nullptr);
    // A fill seeded outside the picture takes nothing.
    Fixture f(3, 3, [](int, int) { return 0; });
    f.quantizer.FillLabelRegion(-1, 9, 0);
    EXPECT_EQ(f.quantizer.RegionPixels(), 0);
}

}  // namespace
}  // namespace canvora::act
