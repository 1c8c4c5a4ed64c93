/*
 * Checks the row block buffer against pictures whose bytes follow from their position, so BusyByte
 * can say what each border pixel must hold. The first two tests pin the row and column border
 * rules with tables, and later ones reuse those rules through Expected and HoldsWindow. BlockWalk
 * takes an image's own buffer and a separate BlockWindow through the same centres and compares the
 * two. The rest covers buffer sizes, refusals, rows taken over from the previous centre, and a
 * buffer that was freed or whose image got other pixels.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <tuple>
#include <vector>

#include "imaging/block/block_border.h"
#include "imaging/block/block_fill.h"
#include "imaging/image.h"
#include "imaging/testing/test_pictures.h"

using canvora::imaging::testing::BusyByte;
using canvora::imaging::testing::CreatePicture;
using canvora::imaging::testing::MakeBusyPicture;

namespace {

// What buffer row k, pixel x (margins included) must hold for centre cy.
std::uint8_t Expected(const Image& image, int cy, int k, int x, int c) {
    // Rows and columns go through separate rules because mirroring treats them differently: row -1
    // reads row 1, but column -1 reads column 0.
    const int row = BlockSourceRow(std::int64_t{cy} + k, image.height, image.ModeBlockBound);
    const int column = BlockSourceColumn(x, image.width, image.ModeBlockBound);
    return BusyByte(column, row, c);
}

// The whole buffer (all 2n + 1 rows, margins included) compared with the rule.
::testing::AssertionResult HoldsWindow(const Image& image, int cy) {
    // The radius comes from the image, so a negative n that InitBlock turned into 0 would be
    // checked as 0. Padding bytes at the end of a buffer row are not compared.
    const int n = image.NumBlockNeighbor;
    for (int k = -n; k <= n; ++k)
        for (int x = -n; x < image.width + n; ++x)
            for (int c = 0; c < image.ux; ++c) {
                // BlockOrigin is pixel 0 of the centre row, so negative k and x step back into the
                // rows above and the left margin.
                const std::uint8_t got = image.BlockOrigin[std::int64_t{k} * image.uy + x * image.ux + c];
                const std::uint8_t want = Expected(image, cy, k, x, c);
                if (got != want)
                    return ::testing::AssertionFailure()
                           << "centre " << cy << " row " << k << " pixel " << x << " byte " << c << ": got "
                           << int(got) << " want " << int(want);
            }
    return ::testing::AssertionSuccess();
}

}  // namespace

// Mirrored rows turn differently at the two ends: above, -1 gives 1 and row 0 is not repeated;
// below, row 10 of height 10 gives 9, so the last row is. The far values fit one fold followed by
// a clamp: at height 3, wrap takes -25 to -22 and then to 0, where a full modulo would give 2.
TEST(BlockBorder, RowRules) {
    struct Case { std::int64_t b; int height, mode, row; };
    const Case cases[] = {
        {-1, 10, BOUND_MIRROR, 1}, {-2, 10, BOUND_MIRROR, 2}, {10, 10, BOUND_MIRROR, 9},
        {11, 10, BOUND_MIRROR, 8}, {-1, 10, BOUND_WRAP, 9}, {10, 10, BOUND_WRAP, 0},
        {-1, 10, BOUND_CLAMP, 0}, {12, 10, BOUND_CLAMP, 9}, {-1, 10, 7, 0},
        // Height 1: every neighbour reads row 0 after the clamp.
        {-2, 1, BOUND_MIRROR, 0}, {2, 1, BOUND_MIRROR, 0}, {-2, 1, BOUND_WRAP, 0},
        // Far outside (a window larger than the picture) still lands inside.
        {-25, 3, BOUND_WRAP, 0}, {40, 3, BOUND_MIRROR, 0}, {INT64_MIN / 2, 3, BOUND_MIRROR, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BlockSourceRow(c.b, c.height, c.mode), c.row) << c.b << " h" << c.height << " m" << c.mode;
}

// Mirrored columns repeat the edge pixel on both sides, and folding goes on until the column is
// inside. At width 2, column -3 reflects to 2, which is still outside, and then to 1.
TEST(BlockBorder, ColumnRulesIncludingMarginsWiderThanThePicture) {
    struct Case { std::int64_t x; int width, mode, column; };
    const Case cases[] = {
        {-1, 5, BOUND_MIRROR, 0}, {-2, 5, BOUND_MIRROR, 1}, {5, 5, BOUND_MIRROR, 4}, {6, 5, BOUND_MIRROR, 3},
        {-1, 5, BOUND_WRAP, 4}, {-2, 5, BOUND_WRAP, 3}, {5, 5, BOUND_WRAP, 0}, {6, 5, BOUND_WRAP, 1},
        {-3, 5, BOUND_CLAMP, 0}, {9, 5, BOUND_CLAMP, 4},
        // Width 2, margins of 3 and more: keep reflecting / wrapping.
        {-3, 2, BOUND_MIRROR, 1}, {-4, 2, BOUND_MIRROR, 0}, {-5, 2, BOUND_MIRROR, 0},
        {4, 2, BOUND_MIRROR, 0}, {5, 2, BOUND_MIRROR, 1}, {6, 2, BOUND_MIRROR, 1},
        {-3, 2, BOUND_WRAP, 1}, {4, 2, BOUND_WRAP, 0}, {-7, 1, BOUND_MIRROR, 0}, {7, 1, BOUND_WRAP, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BlockSourceColumn(c.x, c.width, c.mode), c.column) << c.x << " w" << c.width << " m" << c.mode;
}

TEST(BlockBuffer, RowBytesAndOrigin) {
    struct Case { int width, bits, n, uy; };
    // Five 24-bit pixels with n = 2 make 9 pixels or 216 bits; (216 + 31) / 32 is 7, and 7 x 4
    // gives 28 bytes.
    const Case cases[] = {{5, 8, 1, 8}, {5, 24, 2, 28}, {5, 24, 0, 16}, {3, 32, 1, 20}, {4, 16, 3, 20}};
    for (const Case& c : cases) {
        Image image;
        CreatePicture(image, c.width, 4, c.bits);
        std::uint8_t* origin = image.InitBlock(c.n, BOUND_MIRROR);
        ASSERT_NE(origin, nullptr);
        EXPECT_EQ(image.uy, c.uy);
        EXPECT_EQ(image.ux, c.bits / 8);
        EXPECT_EQ(image.cy, -1);
        // The origin lies n whole rows and n pixels into the buffer: for the 28-byte case that is
        // 2 x 28 + 2 x 3 = 62 bytes.
        EXPECT_EQ(origin, image.blockBase + c.n * image.uy + c.n * image.ux);
    }
    Image negative;
    CreatePicture(negative, 5, 4, 8);
    negative.InitBlock(-3, BOUND_CLAMP);
    EXPECT_EQ(negative.NumBlockNeighbor, 0);
}

TEST(BlockBuffer, RefusedWithoutWholeBytePixels) {
    Image empty;
    EXPECT_EQ(empty.InitBlock(1, BOUND_CLAMP), nullptr);
    EXPECT_EQ(empty.LoadBlock(0), nullptr);
    for (const int bits : {1, 4}) {
        Image packed;
        CreatePicture(packed, 40, 3, bits);
        EXPECT_EQ(packed.InitBlock(1, BOUND_CLAMP), nullptr) << bits << " bits";
        EXPECT_EQ(packed.blockBase, nullptr);
    }
    // This picture is valid, but without InitBlock blockBase is null, so the load must give null.
    Image notInitialised;
    CreatePicture(notInitialised, 4, 4, 8);
    EXPECT_EQ(notInitialised.LoadBlock(1), nullptr);
}

TEST(BlockBuffer, EdgeRowsFollowTheBorderMode) {
    Image image;
    MakeBusyPicture(image, 4, 6, 8);
    struct Case { int mode, n, cy, k, row; };
    const Case cases[] = {
        {BOUND_MIRROR, 2, 0, -2, 2}, {BOUND_MIRROR, 2, 0, -1, 1}, {BOUND_MIRROR, 2, 5, 1, 5},
        {BOUND_MIRROR, 2, 5, 2, 4}, {BOUND_WRAP, 1, 0, -1, 5}, {BOUND_WRAP, 1, 5, 1, 0},
        {BOUND_CLAMP, 2, 0, -2, 0}, {BOUND_CLAMP, 2, 5, 2, 5},
    };
    for (const Case& c : cases) {
        // InitBlock sets cy back to -1, so each case is a fresh fill and takes no rows from the
        // case before it.
        image.InitBlock(c.n, c.mode);
        ASSERT_NE(image.LoadBlock(c.cy), nullptr);
        EXPECT_EQ(image.cy, c.cy);
        EXPECT_EQ(image.BlockOrigin[c.k * image.uy], BusyByte(0, c.row, 0))
            << "mode " << c.mode << " centre " << c.cy << " row " << c.k;
    }
}

// Every border mode, radii below and above the width, every memory mode:
// each load, fresh or moved from the previous centre, holds exactly the rule.
class BlockWalk : public testing::TestWithParam<std::tuple<int, int, int, int>> {};
// The pictures in this walk are 3 pixels wide, so radius 6 makes margins that need more than one
// reflection or wrap.
INSTANTIATE_TEST_SUITE_P(
    ModesRadiiDepths, BlockWalk,
    testing::Combine(testing::Values(BOUND_CLAMP, BOUND_MIRROR, BOUND_WRAP), testing::Values(0, 1, 2, 3, 6),
                     testing::Values(8, 24), testing::Values(1, 2, 3)));

TEST_P(BlockWalk, MovedBufferEqualsFreshLoad) {
    const auto [mode, n, bits, memory] = GetParam();
    for (const int height : {1, 2, 9}) {
        Image image(memory);
        MakeBusyPicture(image, 3, height, bits);
        ASSERT_NE(image.InitBlock(n, mode), nullptr);
        // A window of its own, walked the same way, holds the same bytes.
        BlockWindow window(n, mode, image.width, height, bits);
        // The fetched pointer is good only until the next fetch overwrites rowCopy, so a window
        // that held on to it would show the wrong row's bytes.
        std::vector<std::uint8_t> rowCopy;
        auto fetch = [&](int b) -> const std::uint8_t* {
            const std::uint8_t* row = image.GetRow(b);
            rowCopy.assign(row, row + image.rowBytes);
            return rowCopy.data();
        };
        std::vector<int> centres;
        // The walk goes down and back up one row at a time, loading the last row twice in a row at
        // the turn. The jumps after it reach centres that share few or no rows with the previous
        // one, and centres outside the picture such as -2.
        for (int y = 0; y < height; ++y) centres.push_back(y);
        for (int y = height - 1; y >= 0; --y) centres.push_back(y);
        for (const int y : {0, height - 1, height / 2, 0, height - 1, -2, height + 1, 1}) centres.push_back(y);
        for (const int y : centres) {
            ASSERT_NE(image.LoadBlock(y), nullptr);
            ASSERT_TRUE(HoldsWindow(image, y)) << "height " << height;
            const std::uint8_t* origin = window.Load(y, fetch);
            ASSERT_EQ(window.RowStride(), image.uy);
            const std::int64_t span = (2 * std::int64_t{n} + 1) * image.uy;
            // Going back lead bytes from the origin reaches the buffer's first byte, so this
            // comparison takes in the margins and the row padding too. For 8 bits and n = 2, a row
            // is 8 bytes, lead is 2 x 8 + 2 = 18 and span is 5 x 8 = 40.
            const std::int64_t lead = std::int64_t{n} * image.uy + std::int64_t{n} * image.ux;
            ASSERT_EQ(std::vector<std::uint8_t>(origin - lead, origin - lead + span),
                      std::vector<std::uint8_t>(image.blockBase, image.blockBase + span))
                << "centre " << y;
        }
        image.Release();
    }
}

TEST(BlockBuffer, TakenOverRowsKeepTheirEarlierValues) {
    // A filter writes its results into the rows it has already read; moving
    // the centre must not pick those results up again.
    for (const int mode : {BOUND_CLAMP, BOUND_MIRROR, BOUND_WRAP}) {
        Image image;
        MakeBusyPicture(image, 5, 8, 24);
        image.InitBlock(2, mode);
        image.LoadBlock(3);
        // With n = 2, centre 3 holds rows 1 to 5. Centre 4 needs rows 2 to 6, so rows 3 and 4 come
        // from the buffer with their old bytes and only row 6 is new.
        std::memset(image.GetRow(3), 0xEE, image.rowBytes);
        std::memset(image.GetRow(4), 0xEE, image.rowBytes);
        image.LoadBlock(4);
        EXPECT_EQ(image.BlockOrigin[-image.uy], BusyByte(0, 3, 0));
        EXPECT_EQ(image.BlockOrigin[0], BusyByte(0, 4, 0));
        EXPECT_EQ(image.BlockOrigin[2 * image.uy], BusyByte(0, 6, 0));  // fetched fresh
    }
}

TEST(BlockBuffer, FreeAndReinitialise) {
    Image image;
    MakeBusyPicture(image, 6, 6, 8);
    image.InitBlock(1, BOUND_WRAP);
    image.LoadBlock(2);
    // Both pointers must be null after this, since LoadBlock recognises a missing buffer by
    // blockBase.
    image.FreeBlock();
    EXPECT_EQ(image.blockBase, nullptr);
    EXPECT_EQ(image.BlockOrigin, nullptr);
    EXPECT_EQ(image.LoadBlock(2), nullptr);
    image.InitBlock(2, BOUND_MIRROR);
    ASSERT_NE(image.LoadBlock(0), nullptr);
    EXPECT_TRUE(HoldsWindow(image, 0));
}

TEST(BlockBuffer, BufferOfOtherPixelsIsNotLoaded) {
    // After the pixels are exchanged for wider ones, the old buffer's rows are
    // too short: loading must refuse rather than write past them.
    Image image, wider;
    CreatePicture(image, 3, 4, 24);
    CreatePicture(wider, 40, 4, 24);
    ASSERT_NE(image.InitBlock(1, BOUND_CLAMP), nullptr);
    // The swap leaves the block buffer with its image. Its rows are 16 bytes (5 pixels of 24
    // bits), while the new width needs 128 (42 pixels), and LoadBlock compares exactly these two
    // sizes.
    image.SwapContents(wider);
    EXPECT_EQ(image.LoadBlock(1), nullptr);
    ASSERT_NE(image.InitBlock(1, BOUND_CLAMP), nullptr);
    EXPECT_NE(image.LoadBlock(1), nullptr);
}
