#include "tools/brushes/stamp_bitmaps1.h"

#include <gtest/gtest.h>

#include <string>

#include "imaging/image.h"
#include "imaging/image_access.h"
#include "tools/brushes/whole_lines.h"

namespace canvora::tools {
namespace {

struct Size {
    const char* set;
    const char* name;
    int width, height;
};

// The sizes the painters' stroke layers are built around.
const Size kSizes[] = {
    {"kelvo", "PEN0", 5, 5},       {"kelvo", "PEN1", 10, 10},     {"kelvo", "PEN2", 10, 10},
    {"kelvo", "PEN3", 16, 16},     {"dravet", "PEN1", 10, 10},    {"dravet", "PEN2", 10, 10},
    {"dravet", "PEN3", 40, 40},    {"jembre", "FLAT_V0", 4, 6},   {"jembre", "FLAT_V1", 7, 12},
    {"jembre", "FLAT_V2", 12, 22}, {"jembre", "FLAT_H2", 32, 17}, {"jembre", "GLAZE", 40, 30},
    {"quenby", "PAS0", 5, 5},      {"quenby", "PAS1", 10, 10},    {"quenby", "PAS2", 20, 20},
    {"quenby", "PAS3", 30, 30},
};

// As the modules embed them: 24 bits at their size, each line whole at the
// cuts the loaders make, and heavy enough for a pen loaded at weight 0.5
// (red above 52) to keep samples.
TEST(StampBitmaps1, EachShipsAtItsSizeWithWholeLines) {
    ASSERT_EQ(StampBitmaps1().size(), std::size(kSizes));
    for (const Size& size : kSizes) {
        const std::string id = std::string(size.set) + "/" + size.name;
        const BrushBitmap1* entry = nullptr;
        for (const BrushBitmap1& b : StampBitmaps1())
            if (b.set == size.set && b.name == size.name) entry = &b;
        ASSERT_NE(entry, nullptr) << id;
        Image image;
        ASSERT_EQ(image.FromResource(BrushBitmapBytes(entry->make()), 0), 1) << id;
        EXPECT_EQ(image.bitsPerPixel, 24) << id;
        ASSERT_EQ(image.width, size.width) << id;
        ASSERT_EQ(image.height, size.height) << id;
        BrushPlanes read;
        read.width = image.width;
        read.height = image.height;
        const imaging::ImageAccess access(&image);
        int heaviest = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const int red = access.Row(y, x)[2];
                read.shape.push_back(static_cast<std::uint8_t>(red));
                heaviest = std::max(heaviest, red);
            }
        EXPECT_GT(heaviest, 120) << id;
        for (const int cut : {11, 12, 25, 52, 120}) EXPECT_TRUE(LinesAreWhole(read, cut)) << id << " at " << cut;
    }
}

// Blocks of 2 x 2: the shape less the hole, averaged; the texture neutral
// where nothing is painted, averaged (absent counting 128) elsewhere.
TEST(StampBitmaps1, ReducedPlanesAverageBlocks) {
    BrushPlanes planes;
    planes.width = 4;
    planes.height = 2;
    planes.shape = {200, 100, 0, 0, 100, 0, 0, 0};
    planes.hole = {0, 100, 0, 0, 0, 0, 0, 0};
    planes.texture = {0, 0, 40, 40, 128, 128, 40, 40};
    const BrushPlanes reduced = ReducedPlanes(planes, 2);
    ASSERT_EQ(reduced.width, 2);
    ASSERT_EQ(reduced.height, 1);
    EXPECT_EQ(reduced.shape, (std::vector<std::uint8_t>{75, 0}));
    EXPECT_EQ(reduced.texture, (std::vector<std::uint8_t>{64, 128}));
    EXPECT_TRUE(ReducedPlanes(planes, 3).shape.empty()) << "a block larger than the plane";
}

}  // namespace
}  // namespace canvora::tools
