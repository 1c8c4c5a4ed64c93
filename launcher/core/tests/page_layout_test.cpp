// The page layout: a first start, a centred grid and one too wide, the
// clamps, the five placements for a wide and a tall picture, the dialog's
// mode and placement rules, .pl files (round trip, hostile values), a
// degenerate printer, and where the copies land on the page and preview.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "launcher/core/page_layout.h"
#include "launcher/core/tests/page_layout_grid.h"
#include "support/settings/ini_file.h"
#include "support/settings/testing/temp_home.h"

namespace canvora::launcher {
namespace {

using support::IniFile;
using testing::Grid;
using support::testing::TempFolder;
using support::testing::WriteFileText;

// A 200 x 280 mm printable area at 10 pixels per mm; a 300 x 200 picture.
const PageMeasures kPage = MakePageMeasures(200, 280, 2000, 2800, 300, 200);

TEST(PageLayout, FirstStartIsOneBlockOfTheWholePageThatThePictureFills) {
    TempFolder folder;
    // Nothing has written Last.pl in the new folder, so the read falls back to the defaults for
    // this page.
    const PageLayoutChoice choice = ReadPageLayout(IniFile(folder / "Last.pl"), kPage);
    EXPECT_EQ(choice, DefaultPageLayout(kPage));
    EXPECT_EQ(choice.sizeMode, BlockSize::kMax);
    EXPECT_EQ(choice.placement, Placement::kMaintainAspect);
    const PrintLayout l = ComputeLayout(kPage, choice);
    EXPECT_EQ(std::make_pair(l.blockWidthPx, l.blockHeightPx), std::make_pair(2000, 2800));
    EXPECT_EQ(std::make_pair(l.offsetXPx, l.offsetYPx), std::make_pair(0, 0));
    // The 300 x 200 picture is stretched over the whole 2000 x 2800 block. Maintain Aspect does
    // not fit the picture inside its block; the proportions are kept by shaping the block itself,
    // as ChoosePlacement and EditBlockWidth do.
    EXPECT_EQ(PrintedPictures(l), (std::vector<LayoutRect>{{0, 0, 2000, 2800}}));
    EXPECT_TRUE(LayoutFits(kPage, l));
}

TEST(PageLayout, AGridWithoutOffsetIsCentredAndOneWiderThanThePageIsRefused) {
    // 3 x 2 blocks of 60 x 40 mm, 5 mm apart: 190 x 85 mm.
    const PrintLayout fits = ComputeLayout(kPage, Grid(3, 2, 60, 40, 5));
    // The grid is 1900 x 850 pixels, which leaves (2000 - 1900) / 2 = 50 and (2800 - 850) / 2 =
    // 975. In millimetres the vertical offset is 97.5, cut down to 97, so the pixel offset cannot
    // be worked back from the millimetre one.
    EXPECT_EQ(std::make_pair(fits.offsetXPx, fits.offsetYPx), std::make_pair(50, 975));
    EXPECT_EQ(std::make_pair(fits.offsetXMm, fits.offsetYMm), std::make_pair(5, 97));
    EXPECT_TRUE(LayoutFits(kPage, fits));
    const std::vector<LayoutRect> copies = PrintedPictures(fits);
    ASSERT_EQ(copies.size(), 6u);
    // Right and bottom are left and top plus the block size: 50 + 600 = 650 and 975 + 400 = 1375.
    EXPECT_EQ(copies.front(), (LayoutRect{50, 975, 650, 1375}));
    // The third column starts at 50 + 2 * (600 + 50) = 1350 and the second row at 975 + 400 + 50 =
    // 1425.
    EXPECT_EQ(copies.back(), (LayoutRect{1350, 1425, 1950, 1825})) << "the last row and column";

    // Four columns take 255 mm: the centred offset is negative.
    const PrintLayout wide = ComputeLayout(kPage, Grid(4, 2, 60, 40, 5));
    // 4 * 60 + 3 * 5 = 255 mm is 2550 pixels, so centring gives (2000 - 2550) / 2 = -275. The
    // layout is still computed in full; it is LayoutFits that turns it down.
    EXPECT_LT(wide.offsetXPx, 0);
    EXPECT_FALSE(LayoutFits(kPage, wide));
    // An offset that pushes the grid past the paper's edge.
    PageLayoutChoice pushed = Grid(3, 2, 60, 40, 5);
    // With the offset switched on, the grid starts at the given millimetres instead of being
    // centred.
    pushed.offset = true;
    pushed.offsetXMm = 11;
    EXPECT_FALSE(LayoutFits(kPage, ComputeLayout(kPage, pushed)));
    // 10 + 190 = 200 mm ends exactly on the paper's edge and still fits; 11 mm went one past it.
    pushed.offsetXMm = 10;
    EXPECT_TRUE(LayoutFits(kPage, ComputeLayout(kPage, pushed)));
}

TEST(PageLayout, InputsAreClampedToThePaperAndTheRepeatLimits) {
    struct Case {
        PageLayoutChoice choice;
        int columns, rows, blockW, blockH, spacingX, offsetX;
    };
    // 51 columns become 50, 0 rows become 1, and a spacing of 300 mm is cut to the paper's 200.
    // The grid is then 50 * 3 + 49 * 200 = 9950 mm or 99500 pixels wide, and centring it gives
    // (2000 - 99500) / 2 = -48750.
    PageLayoutChoice many = Grid(51, 0, 3, 3, 300);
    // Too large a block is cut to the 200 x 280 paper. Negative spacing and a negative offset both
    // become 0.
    PageLayoutChoice huge = Grid(1, 1, 500, 900, -4);
    huge.offset = true;
    huge.offsetXMm = -7;
    // Block sides of 0 and -1 are raised to 1 mm. One block of 10 pixels is centred at (2000 - 10)
    // / 2 = 995.
    PageLayoutChoice off = Grid(7, 7, 0, -1, 9);
    off.repeat = false;  // counts and spacing fall back to one copy, no spacing
    const Case cases[] = {
        {many, 50, 1, 3, 3, 200, -48750},
        {huge, 1, 1, 200, 280, 0, 0},
        {off, 1, 1, 1, 1, 0, 995},
    };
    for (const Case& c : cases) {
        const PrintLayout l = ComputeLayout(kPage, c.choice);
        EXPECT_EQ(l.columns, c.columns);
        EXPECT_EQ(l.rows, c.rows);
        EXPECT_EQ(std::make_pair(l.blockWidthMm, l.blockHeightMm), std::make_pair(c.blockW, c.blockH));
        EXPECT_EQ(l.spacingXMm, c.spacingX);
        EXPECT_EQ(l.offsetXPx, c.offsetX);
    }
}

TEST(PageLayout, FivePlacementsOfAWideAndATallPicture) {
    struct Case {
        int iw, ih;
        Placement placement;
        PicturePlace place;
    };
    // Places are x, y, width and height in a 600 x 600 block. The wide picture scales to 600 x
    // 400, and the 200 pixels left over are split by the placement: 100 above when centred, 0 for
    // flush left, 200 for flush right. For a wide picture left and right therefore mean top and
    // bottom; the tall one has its spare room at the sides.
    const Case cases[] = {
        {300, 200, Placement::kMaintainAspect, {0, 0, 600, 600}},
        {300, 200, Placement::kFill, {0, 0, 600, 600}},
        {300, 200, Placement::kCentered, {0, 100, 600, 400}},
        {300, 200, Placement::kFlushLeft, {0, 0, 600, 400}},
        {300, 200, Placement::kFlushRight, {0, 200, 600, 400}},
        {200, 300, Placement::kMaintainAspect, {0, 0, 600, 600}},
        {200, 300, Placement::kFill, {0, 0, 600, 600}},
        {200, 300, Placement::kCentered, {100, 0, 400, 600}},
        {200, 300, Placement::kFlushLeft, {0, 0, 400, 600}},
        {200, 300, Placement::kFlushRight, {200, 0, 400, 600}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlacePicture(600, 600, c.iw, c.ih, c.placement), c.place)
            << c.iw << "x" << c.ih << " placement " << static_cast<int>(c.placement);
    // A block without width returns the empty place before any scaling.
    EXPECT_EQ(PlacePicture(0, 600, 300, 200, Placement::kCentered), PicturePlace{}) << "an empty block";
}

TEST(PageLayout, SizeModeAndPlacementChoicesFollowEachOther) {
    // Repeat, offset and Maintain Aspect are all set here, so that each thing Max. Size resets is
    // seen to change.
    PageLayoutChoice custom = Grid(2, 2, 50, 60, 3);
    custom.placement = Placement::kMaintainAspect;
    custom.offset = true;
    // Max. Size: the paper's block, no repeat, no offset, Maintain Aspect -> Centered.
    const PageLayoutChoice max = ChooseSizeMode(kPage, custom, BlockSize::kMax);
    EXPECT_EQ(max.sizeMode, BlockSize::kMax);
    EXPECT_EQ(std::make_pair(max.blockWidthMm, max.blockHeightMm), std::make_pair(200, 280));
    EXPECT_FALSE(max.repeat);
    EXPECT_FALSE(max.offset);
    EXPECT_EQ(max.placement, Placement::kCentered);
    EXPECT_EQ(ChooseSizeMode(kPage, custom, BlockSize::kCustom).blockWidthMm, 50) << "Custom keeps the block";

    // Maintain Aspect from Max. Size: Custom Size, the block in the picture's
    // proportions (a wide picture keeps the width).
    const PageLayoutChoice aspect = ChoosePlacement(kPage, max, Placement::kMaintainAspect);
    EXPECT_EQ(aspect.sizeMode, BlockSize::kCustom);
    // The width stays 200 and the height is 200 * 200 / 300 = 133.3, cut down to 133.
    EXPECT_EQ(std::make_pair(aspect.blockWidthMm, aspect.blockHeightMm), std::make_pair(200, 133));
    const PageMeasures tall = MakePageMeasures(200, 280, 2000, 2800, 200, 300);
    const PageLayoutChoice tallAspect = ChoosePlacement(tall, DefaultPageLayout(tall), Placement::kMaintainAspect);
    // A tall picture keeps the height instead: 280 * 200 / 300 = 186.7, cut down to 186.
    EXPECT_EQ(std::make_pair(tallAspect.blockWidthMm, tallAspect.blockHeightMm), std::make_pair(186, 280));
    // Fill can live with Max. Size, so the mode stays; it is Maintain Aspect that forces Custom
    // Size, since it has to reshape the block.
    EXPECT_EQ(ChoosePlacement(kPage, max, Placement::kFill).sizeMode, BlockSize::kMax);

    // Block edits in Maintain Aspect move the other side, from the clamped value.
    EXPECT_EQ(EditBlockWidth(kPage, aspect, 90).blockHeightMm, 60);
    // 900 is first clamped to the paper's 200, and the height is taken from that. Using the typed
    // value would give 600, far beyond the 280 mm paper.
    EXPECT_EQ(EditBlockWidth(kPage, aspect, 900).blockHeightMm, 133);
    EXPECT_EQ(EditBlockHeight(kPage, aspect, 60).blockWidthMm, 90);
    EXPECT_EQ(EditBlockHeight(kPage, Grid(1, 1, 50, 60, 0), 70).blockWidthMm, 50) << "Fill moves nothing";

    // Max. Size greys every input. The custom choice below has Custom Size with both repeat and
    // offset on, and there all of them are open.
    EXPECT_EQ(EnabledInputs(max), (LayoutEnables{false, false, false, false, false}));
    EXPECT_EQ(EnabledInputs(custom), (LayoutEnables{true, true, true, true, true}));
}

TEST(PageLayoutFile, RoundTripAndMissingKeys) {
    TempFolder folder;
    IniFile file(folder / "grid.pl");
    PageLayoutChoice c = Grid(3, 2, 60, 40, 5);
    c.placement = Placement::kFlushRight;
    c.offset = true;
    // The two offsets differ, as do the block's sides and the two counts, so a key written or read
    // for the wrong axis would break the comparison.
    c.offsetXMm = 12;
    c.offsetYMm = 7;
    ASSERT_TRUE(WritePageLayout(file, c));
    EXPECT_EQ(ReadPageLayout(file, kPage), c);

    // STS=1 reads as Custom Size and STA=1 as Centered. Each key that is absent keeps its value
    // from DefaultPageLayout, which is how the expected choice is built.
    WriteFileText(folder / "part.pl", "[UNIT]\nSTS=1\nSTA=1\n");
    PageLayoutChoice part = DefaultPageLayout(kPage);
    part.sizeMode = BlockSize::kCustom;
    part.placement = Placement::kCentered;
    EXPECT_EQ(ReadPageLayout(IniFile(folder / "part.pl"), kPage), part) << "the block defaults to the paper";

    // The name must end in ".pl", dot included, with case ignored; a ".pl" further inside the name
    // does not count.
    EXPECT_TRUE(IsPageLayoutName("a/b/Grid.PL"));
    EXPECT_TRUE(IsPageLayoutName("x.pl"));
    EXPECT_FALSE(IsPageLayoutName("x.pl.txt"));
    EXPECT_FALSE(IsPageLayoutName("x.plx"));
    EXPECT_FALSE(IsPageLayoutName("pl"));
}

TEST(PageLayoutFile, HostileValuesReadAsTheDefaultsAndNeverOverflow) {
    TempFolder folder;
    // Placement and size mode out of range read as 0; a switch other than 1
    // is off; huge numbers are clamped by the layout.
    WriteFileText(folder / "bad.pl",
                  "[UNIT]\nSTS=7\nSTA=9\nXMM=2147483647\nYMM=-2147483648\n"
                  "[MARGIN]\nST=1\nXMM=999999999\n[REPEAT]\nST=1\nXN=2147483647\nYN=x\n");
    const PageLayoutChoice bad = ReadPageLayout(IniFile(folder / "bad.pl"), kPage);
    EXPECT_EQ(bad.sizeMode, BlockSize::kMax);
    EXPECT_EQ(bad.placement, Placement::kMaintainAspect);
    // [MARGIN] and [REPEAT] both say ST=1, yet both come out off. STS=7 has fallen back to Max.
    // Size, which allows neither, just as ChooseSizeMode clears them.
    EXPECT_FALSE(bad.offset);
    EXPECT_FALSE(bad.repeat);
    EXPECT_EQ(ComputeLayout(kPage, bad), ComputeLayout(kPage, DefaultPageLayout(kPage)))
        << "Max. Size: the paper's block, whatever the file says";

    WriteFileText(folder / "custom.pl",
                  "[UNIT]\nSTS=1\nSTA=-3\nXMM=2147483647\nYMM=-2147483648\n"
                  "[MARGIN]\nST=2\n[REPEAT]\nST=1\nXN=2147483647\nYN=-9\n[SPACE]\nXMM=2147483647\n");
    const PageLayoutChoice custom = ReadPageLayout(IniFile(folder / "custom.pl"), kPage);
    EXPECT_EQ(custom.placement, Placement::kMaintainAspect);
    EXPECT_FALSE(custom.offset);
    const PrintLayout l = ComputeLayout(kPage, custom);
    // The largest int becomes the limit of 50 columns and -9 becomes one row. Likewise the block
    // width is cut to the paper's 200 mm and the most negative height is raised to 1.
    EXPECT_EQ(std::make_pair(l.columns, l.rows), std::make_pair(50, 1));
    EXPECT_EQ(std::make_pair(l.blockWidthMm, l.blockHeightMm), std::make_pair(200, 1));
    // Clamping each value does not make the grid fit: 50 blocks of 200 mm with 49 gaps of 200 mm
    // take 19800 mm.
    EXPECT_FALSE(LayoutFits(kPage, l));

    // The length is given because the text starts with a zero byte. It holds an unclosed section,
    // a key without a value and a line with a bare '=', none of which may disturb the defaults.
    WriteFileText(folder / "junk.pl", std::string("\x00\xff[UNIT\nSTS=\n=\n\n", 16));
    EXPECT_EQ(ReadPageLayout(IniFile(folder / "junk.pl"), kPage), DefaultPageLayout(kPage));
}

TEST(PageLayout, ADegeneratePrinterIsRefusedNotDividedBy) {
    struct Case {
        PageMeasures page;
        bool fits;
    };
    const Case cases[] = {
        {MakePageMeasures(0, 0, 0, 0, 0, 0), true},               // every side taken as 1
        {MakePageMeasures(210, 297, 100, 100, 300, 200), false},  // a 1 mm block is 0 pixels
        {MakePageMeasures(210, 297, -5, 2000, 300, 200), false},
    };
    for (const Case& c : cases) {
        PageLayoutChoice choice = DefaultPageLayout(c.page);
        choice.sizeMode = BlockSize::kCustom;
        choice.placement = Placement::kCentered;
        // One millimetre is the smallest block the clamps let through, so it is the first to
        // shrink to nothing on a coarse printer: 1 * 100 / 210 is 0 pixels. Custom Size is needed
        // here, as Max. Size would take the whole paper instead.
        choice.blockWidthMm = choice.blockHeightMm = 1;
        const PrintLayout l = ComputeLayout(c.page, choice);
        EXPECT_EQ(LayoutFits(c.page, l), c.fits) << c.page.paperWidthPx;
        if (!c.fits) {
            // A block with no pixels yields no copies at all, so code that walks the list draws
            // nothing.
            EXPECT_TRUE(PrintedPictures(l).empty());
        }
    }
}

TEST(PageLayoutPreview, PaperKeepsThePrintersProportionsAndSmallBlocksShowNothing) {
    // The area is 130 x 148. At full height the paper is 148 * 2000 / 2800 = 105 wide, and half of
    // the remaining 25, cut down to 12, moves the left edge from 6 to 18.
    EXPECT_EQ(PreviewPaper({6, 6, 136, 154}, kPage), (LayoutRect{18, 6, 123, 154})) << "narrowed and centred";
    // Here the width is what limits: 200 wide gives 20 high, and the 80 left over put 40 above and
    // below.
    EXPECT_EQ(PreviewPaper({0, 0, 200, 100}, MakePageMeasures(1, 1, 100, 10, 1, 1)), (LayoutRect{0, 40, 200, 60}));

    // A 200 x 280 preview of a 200 x 280 mm page shows one pixel per millimetre, so the sizes
    // below can be read as either.
    const LayoutRect paper{0, 0, 200, 280};
    const std::vector<PreviewBlock> grid = PreviewBlocks(paper, kPage, ComputeLayout(kPage, Grid(2, 3, 60, 40, 5)));
    ASSERT_EQ(grid.size(), 6u);
    // Collecting the top left corners in a set shows that the six copies lie in six different
    // places; two drawn on top of each other would leave fewer entries.
    std::set<std::pair<int, int>> corners;
    for (const PreviewBlock& b : grid) {
        EXPECT_EQ(std::make_pair(b.block.Width(), b.block.Height()), std::make_pair(60, 40));
        EXPECT_EQ(b.picture, b.block) << "Fill";
        corners.insert({b.block.left, b.block.top});
    }
    EXPECT_EQ(corners.size(), 6u);
    // The grid is 125 x 130 mm, so it starts at 37.5, cut down to 37, and 75.
    EXPECT_EQ(grid.front().block, (LayoutRect{37, 75, 97, 115}));

    EXPECT_TRUE(PreviewBlocks(paper, kPage, ComputeLayout(kPage, Grid(1, 1, 9, 40, 0))).empty());
    EXPECT_TRUE(PreviewBlocks(paper, kPage, ComputeLayout(kPage, Grid(1, 1, 40, 9, 0))).empty());
    // Ten preview pixels is the smallest side still shown. Nine on either side, as in the two
    // checks above, empties the whole list.
    EXPECT_EQ(PreviewBlocks(paper, kPage, ComputeLayout(kPage, Grid(1, 1, 10, 10, 0))).size(), 1u);
}

}  // namespace
}  // namespace canvora::launcher
