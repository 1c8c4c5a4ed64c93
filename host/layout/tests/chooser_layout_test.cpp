#include "host/layout/chooser_layout.h"

#include <gtest/gtest.h>

namespace canvora::host {
namespace {

bool SameRect(ImageRect a, ImageRect b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

#define EXPECT_RECT(actual, l, t, r, b) \
    EXPECT_TRUE(SameRect(actual, ImageRect{l, t, r, b})) \
        << (actual).left << "," << (actual).top << "," << (actual).right << "," << (actual).bottom

TEST(ChoosePainterGrid, PicksTheSquarestGridThatFitsBesideThePanel) {
    struct Case {
        int count;
        double aspect;
        int workWidth;
        int columns;
        int rows;
    } const cases[] = {
        // 16 is not prime-like: only exact grids compete; 8 x 2 is too wide.
        {16, 1.0, 1280, 4, 4},
        // A narrow screen leaves 4 x 4 too wide: 2 x 8 is the squarest that fits.
        {16, 1.0, 700, 2, 8},
        // 7 is prime-like: grids with empty cells compete too.
        {7, 1.0, 1280, 3, 3},
        {1, 1.5, 1280, 1, 1},
        // No painters: a grid of one cell, never a division by no rows.
        {0, 1.0, 1280, 1, 1},
        {-3, 1.0, 1280, 1, 1},
        // Nothing fits: the single column stays.
        {16, 1.0, 0, 1, 16},
        // More than the tables hold are laid out as the most there can be.
        {40, 1.0, 100000, 8, 4},
    };
    for (const Case& c : cases) {
        const GridShape grid = ChoosePainterGrid(c.count, c.aspect, 200, 400, 6, c.workWidth);
        EXPECT_EQ(grid.columns, c.columns) << c.count << " painters, work width " << c.workWidth;
        EXPECT_EQ(grid.rows, c.rows) << c.count << " painters, work width " << c.workWidth;
    }
}

TEST(MaterialGrid, HasFourRowsAndTheColumnsTheCountNeeds) {
    struct Case {
        int count, columns;
    } const cases[] = {{20, 5}, {0, 1}, {1, 1}, {5, 2}, {32, 8}, {99, 8}};
    for (const Case& c : cases) {
        const GridShape grid = MaterialGrid(c.count);
        EXPECT_EQ(grid.columns, c.columns) << c.count;
        EXPECT_EQ(grid.rows, 4) << c.count;
    }
}

ChooserFrame SquareCards(double aspect = 1.0) {
    ChooserFrame frame;
    frame.grid = {4, 4};
    frame.aspect = aspect;
    frame.gap = 6;
    frame.panelWidth = 200;
    frame.frameWidth = 16;
    frame.frameHeight = 39;
    frame.work = {0, 0, 1280, 900};
    return frame;
}

TEST(ChooserSizing, TheHeightRuleAnchorsTheWidthByTheDraggedEdge) {
    // Height 700: cards (700 - 30 - 39) / 4 = 157 high, window 157 x 4 + 36 + 200 + 16 = 880 wide.
    const ImageRect window{100, 100, 1100, 800};
    EXPECT_RECT(FitWidthToHeight(window, SizingEdge::TopLeft, SquareCards()), 220, 100, 1100, 800);
    EXPECT_RECT(FitWidthToHeight(window, SizingEdge::BottomLeft, SquareCards()), 220, 100, 1100, 800);
    EXPECT_RECT(FitWidthToHeight(window, SizingEdge::BottomRight, SquareCards()), 100, 100, 980, 800);
    EXPECT_RECT(FitWidthToHeight(window, SizingEdge::Top, SquareCards()), 160, 100, 1040, 800);
}

TEST(ChooserSizing, AWidthBeyondTheScreenSpansItAndTheWidthRuleGivesTheHeight) {
    // Cards twice as wide as high: height 880 would need 1868 pixels; the
    // window spans the 1280 and cards (1280 - 30 - 216) / 4 = 258 wide give
    // 129 x 4 + 69 = 585, centred on the old middle 450.
    EXPECT_RECT(FitWidthToHeight({100, 10, 500, 890}, SizingEdge::Bottom, SquareCards(2.0)), 0, 158, 1280, 743);
}

TEST(ChooserSizing, TheWidthRuleCentresTheHeightAndSideEdgesUseIt) {
    // Width 880: cards (880 - 30 - 216) / 4 = 158, height 158 x 4 + 69 = 701.
    EXPECT_RECT(FitHeightToWidth({0, 100, 880, 500}, SizingEdge::Right, SquareCards()), 0, -50, 880, 651);
    EXPECT_RECT(SizePainterWindow({0, 100, 880, 500}, SizingEdge::Left, SquareCards()), 0, -50, 880, 651);
    EXPECT_RECT(SizePainterWindow({100, 100, 1100, 800}, SizingEdge::Bottom, SquareCards()), 160, 100, 1040, 800);
}

TEST(LayPainterCards, PlacesCardsRowMajorAndCutsTheGridToTheScreen) {
    // 900 x 700: cards (700 - 12 - 39 - 18) / 4 = 157 square.
    CardLayout layout = LayPainterCards(700, 16, SquareCards());
    EXPECT_EQ(layout.cardWidth, 157);
    EXPECT_EQ(layout.cardHeight, 157);
    ASSERT_EQ(layout.cards.size(), 16u);
    EXPECT_RECT(layout.cards[0], 6, 6, 163, 163);
    EXPECT_RECT(layout.cards[5], 169, 169, 326, 326);
    EXPECT_RECT(layout.gridRect, 3, 3, 652, 652);
    EXPECT_EQ(CardAt(layout, 170, 170), 5);
    EXPECT_EQ(CardAt(layout, 165, 170), -1);  // in the gap
    // A narrow screen leaves 800 - 16 - 200 - 18 = 566 for the grid.
    ChooserFrame narrow = SquareCards();
    narrow.work = {0, 0, 800, 900};
    layout = LayPainterCards(700, 16, narrow);
    EXPECT_EQ(layout.gridWidth, 566);
    EXPECT_EQ(layout.cardWidth, 137);
    EXPECT_EQ(layout.cardHeight, 137);
    // No painters: no cards, a sound grid.
    layout = LayPainterCards(700, 0, SquareCards());
    EXPECT_TRUE(layout.cards.empty());
    EXPECT_EQ(CardAt(layout, 10, 10), -1);
}

TEST(LayMaterialSwatches, GapGrowsWithTheWindowAndSwatchesShareTheGrid) {
    // 800 x 600: gap 600 x 10 / 768 = 7, highlight 3; 20 materials in 5 x 4.
    CardLayout layout = LayMaterialSwatches(800, 600, 20, 200, 16, 39);
    EXPECT_EQ(layout.highlight, 3);
    EXPECT_EQ(layout.cardWidth, (800 - 21 - 16 - 200 - 28) / 5);
    EXPECT_EQ(layout.cardHeight, (600 - 14 - 39 - 21) / 4);
    ASSERT_EQ(layout.cards.size(), 20u);
    EXPECT_RECT(layout.cards[19], 463, 421, 570, 552);
    EXPECT_RECT(layout.gridRect, 4, 4, 570, 554);
    // A tiny window keeps a gap of 2 and swatches of at least a pixel.
    layout = LayMaterialSwatches(100, 50, 20, 200, 16, 39);
    EXPECT_EQ(layout.highlight, 1);
    EXPECT_EQ(layout.cardWidth, 1);
    EXPECT_EQ(layout.cardHeight, 1);
}

}  // namespace
}  // namespace canvora::host
