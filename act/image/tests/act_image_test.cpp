// What act adds to the image library: row ranges, the block row written
// back, the resolution setter, progress settings and element ranges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "act/image/image_progress.h"
#include "act/image/image_resolution.h"
#include "act/image/image_rows.h"
#include "act/image/vmemory_items.h"
#include "imaging/image_access.h"

namespace canvora::act {
namespace {

// Fills all bytes of row y with the value y, so the first byte of a mapped row tells which row it
// is. memset keeps only the low byte, which is enough for the heights used here, at most 100.
void Number(Image& image) {
    imaging::ImageAccess access(&image);
    for (int y = 0; y < image.height; ++y) std::memset(access.Row(y), y, std::size_t(image.rowBytes));
}

TEST(MapRows, ClampsBothEndsToThePicture) {
    for (const int mode : {VMEM_VIRTUAL, VMEM_SECTION}) {
        Image image(mode);
        ASSERT_TRUE(image.Create(7, 100, 24));
        Number(image);
        // Saved to show that mapping rows leaves the image's view state as it found it.
        const int viewState = image.viewState;
        const std::uint8_t* rows = MapRows(image, -5, 1000000);
        ASSERT_NE(rows, nullptr);
        EXPECT_EQ(rows[0], 0);
        // The view asked for as -5..1000000 runs from row 0 to row 99, the last of 100.
        EXPECT_EQ(rows[std::size_t(99) * std::size_t(image.rowBytes)], 99);
        EXPECT_EQ(image.viewState, viewState);
        const std::uint8_t* middle = MapRows(image, 40, 41);
        EXPECT_EQ(middle[0], 40);
        // Both ends are inclusive: 40..41 gives two rows, the second one rowBytes further on.
        EXPECT_EQ(middle[image.rowBytes], 41);
        image.Release();
    }
    Image empty;
    EXPECT_EQ(MapRows(empty, 0, 1), nullptr);
}

// A reversed pair or a range beside the picture once mapped one clamped row,
// fewer than the caller then read.
TEST(MapRows, RefusesReversedRangesAndRangesOutsideThePicture) {
    Image image;
    ASSERT_TRUE(image.Create(7, 100, 24));
    Number(image);
    const int viewState = image.viewState;
    struct Case {
        int first, last;
        bool mapped;
    } cases[] = {
        {41, 40, false}, {99, 0, false},  {150, 200, false}, {100, 100, false}, {-9, -1, false},
        {-3, 0, true},   {99, 140, true}, {0, 99, true},     {57, 57, true},
    };
    for (const Case& c : cases) {
        const std::uint8_t* rows = MapRows(image, c.first, c.last);
        EXPECT_EQ(rows != nullptr, c.mapped) << c.first << ".." << c.last;
        if (rows) {
            // A range that only overlaps the picture starts at its first real row: -3..0 gives row
            // 0, and 99..140 gives row 99.
            EXPECT_EQ(rows[0], std::max(c.first, 0)) << c.first << ".." << c.last;
        }
        EXPECT_EQ(image.viewState, viewState);
    }
    image.Release();
}

TEST(PutBlockRow, WritesTheCentreRowBackAndNothingElse) {
    Image image;
    ASSERT_TRUE(image.Create(5, 4, 24));
    Number(image);
    PutBlockRow(image, 1);  // no buffer yet: nothing
    {
        imaging::ImageAccess access(&image);
        EXPECT_EQ(access.Row(1)[0], 1);
    }
    for (const int radius : {0, 2}) {
        ASSERT_NE(image.InitBlock(radius, 0), nullptr);
        ASSERT_NE(image.LoadBlock(2), nullptr);
        // Changes the buffer only (5 pixels of 3 bytes). Row 2, loaded above, must keep its 2,
        // because the bytes go to the row named in PutBlockRow.
        std::memset(image.BlockOrigin, 0xEE, 5 * 3);
        PutBlockRow(image, 3);
        // -1 and 4 lie just outside rows 0..3, so neither call may write.
        PutBlockRow(image, -1);
        PutBlockRow(image, 4);
        imaging::ImageAccess access(&image);
        for (int x = 0; x < 5 * 3; ++x) EXPECT_EQ(access.Row(3)[x], 0xEE);
        EXPECT_EQ(access.Row(2)[0], 2);
        EXPECT_EQ(access.Row(0)[0], 0);
        image.FreeBlock();
        // Removes the 0xEE bytes from row 3, so that the pass with radius 2 starts from the same
        // rows as the one with radius 0.
        Number(image);
    }
}

TEST(SetResolution, ReturnsThePixelsPerMetreItWrote) {
    Image image;
    ASSERT_TRUE(image.Create(2, 2, 24));
    // Rounded as the image library stores them, so 72 reads back as 72.
    EXPECT_EQ(SetResolution(image, 72), 2835);
    // 100 / 0.0254 is 3937.01, stored as 3937; 72 / 0.0254 is 2834.6, which rounds up to 2835.
    EXPECT_EQ(SetResolution(image, 100), 3937);
    EXPECT_EQ(image.dpi, 100);
    imaging::ImageAccess access(&image);
    EXPECT_EQ(access.Header()->biYPelsPerMeter, 3937);
    Image empty;
    // Without a created picture the result is 0, yet dpi still takes the new value.
    EXPECT_EQ(SetResolution(empty, 300), 0);
    EXPECT_EQ(empty.dpi, 300);
}

// Kept outside the test because the callback is a plain function and cannot capture a local list.
std::vector<int> reported;
int Record(int percent) {
    reported.push_back(percent);
    return 0;
}

TEST(Progress, RowsReportWithinTheRangeSet) {
    Image image;
    ASSERT_TRUE(image.Create(1, 10, 8));
    SetProgress(image, &Record);
    SetProgressRange(image, 50, 60, 5);
    reported.clear();
    for (int y = 0; y < 10; ++y) image.GetRow(y);
    image.Release();
    // Ten rows over 50..60 are one percent each: 51 after the first row, 56 a step of 5 later, 60
    // at the end. The list is compared after Release and must end with a 0.
    EXPECT_EQ(reported, (std::vector<int>{51, 56, 60, 0}));
    SetProgress(image, nullptr);
}

TEST(MapItems, ClampsTheRangeToTheElements) {
    Vmemory store(VMEM_VIRTUAL, 4, 10);
    auto* all = store.MapAs<std::int32_t>();
    for (int i = 0; i < 10; ++i) all[i] = i;
    Unmap(store);
    EXPECT_EQ(*reinterpret_cast<std::int32_t*>(MapItems(store, 3, 2)), 3);
    // 25 becomes 9, and the count of 4 is then cut to the single element left.
    EXPECT_EQ(*reinterpret_cast<std::int32_t*>(MapItems(store, 25, 4)), 9);  // beyond: the last
    // -4 becomes 0, and the count of 0 is raised to 1.
    EXPECT_EQ(*reinterpret_cast<std::int32_t*>(MapItems(store, -4, 0)), 0);
    Unmap(store);
    Vmemory section(VMEM_SECTION, 1, 200000);
    std::uint8_t* far = MapItems(section, 150000, 10);
    far[0] = 7;
    Unmap(section);
    // A fresh view of the whole store finds the byte at index 150000, so the pointer from MapItems
    // was to that very element and the write outlived its view.
    EXPECT_EQ(section.Map()[150000], 7);
}

}  // namespace
}  // namespace canvora::act
