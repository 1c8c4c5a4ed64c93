/*
 * Checks the region fill, the border and focus measures and the forming of regions on canvases of
 * a few pixels, where the right answer can be worked out by hand. Most tests paint a region map
 * and a picture, make a mask, run it and compare pixels or per-index figures. FillOnly serves the
 * fills: its Reform fails for want of an analysis but leaves the canvases set, which FillRegions
 * needs. The last two tests build a real analysis first and run Reform, Measure and FillRegions in
 * that order. Pixels are compared as blue, green, red.
 */
#include "engine2/mask/ka_mask.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine2/analysis/abstract.h"
#include "engine2/color/color_corrector.h"
#include "engine2/mask/tests/mask_canvas.h"
#include "engine2/palette/low_palette.h"
#include "imaging/testing/test_pictures.h"
#include "platform/message_recorder.h"
#include "support/ka_failure.h"

using canvora::imaging::testing::ByteAt;
using canvora::imaging::testing::CreatePicture;
using canvora::imaging::testing::PaintPixels;
using canvora::imaging::testing::StoredRows;

namespace canvora::engine2 {
namespace {

using KaMaskTest = MaskCanvasTest;

// Blue averages 28 / 8 = 3.5 and must come out as 3, which pins the truncation; green averages 20
// exactly.
TEST_F(KaMaskTest, OneIndexIsOneRegionPaintedWithThePictureMean) {
    SetIndex(std::vector<std::string>(6, "33333333"));
    // Blue 0..7 across, green 10 or 30 by row half, red constant: mean (3, 20, 200).
    PaintPixels(canvasA, [](int x, int y, std::uint8_t* p) {
        p[0] = static_cast<std::uint8_t>(x);
        p[1] = y < 3 ? 10 : 30;
        p[2] = 200;
    });
    auto mask = FillOnly();
    ASSERT_EQ(mask->FillRegions(0, nullptr, nullptr, nullptr), 1);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_EQ(PixelOf(canvasB, x, y), (Bgr{3, 20, 200})) << x << "," << y;
    // The whole canvas, 8 x 6 pixels.
    EXPECT_EQ(mask->IndexPixels(3), 48);
    EXPECT_EQ(mask->IndexColor(3).blue, 3);
}

TEST_F(KaMaskTest, TwoAreasOfOneIndexAreTwoRegionsWhoseIndexMeanAveragesBoth) {
    // Index 1 left of a wall of index 2 (red 100, 7 pixels) and right of it
    // (red 200, 11 pixels); the wall's corners touch only diagonally, which
    // does not join (4-connected).
    const std::vector<std::string> rows = {
        "1121111",
        "1121111",
        "1112111",
    };
    SetIndex(rows);
    PaintPixels(canvasA, [&](int x, int y, std::uint8_t* p) {
        // The wall's column in this row: 2, 2, then 3. The step in the last row is what brings the
        // left and right areas corner to corner.
        const int wall = static_cast<int>(rows[y].find('2'));
        p[2] = x == wall ? 7 : x < wall ? 100 : 200;
    });
    auto mask = FillOnly();
    ASSERT_EQ(mask->FillRegions(0, nullptr, nullptr, nullptr), 1);
    for (int y = 0; y < 3; ++y) {
        const int wall = static_cast<int>(rows[y].find('2'));
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(PixelOf(canvasB, x, y).r, x == wall ? 7 : x < wall ? 100 : 200) << x << "," << y;
    }
    // Left of the wall lie 2 + 2 + 3 = 7 pixels, right of it 4 + 4 + 3 = 11. Had the areas joined,
    // each pixel would show the common mean 2900 / 18 = 161 instead of 100 or 200.
    EXPECT_EQ(mask->IndexPixels(1), 18);
    EXPECT_EQ(mask->IndexColor(1).red, (7 * 100 + 11 * 200) / 18) << "the index mean averages both areas";
    EXPECT_EQ(mask->IndexColor(2).red, 7);
}

TEST_F(KaMaskTest, FillingLeavesTheIndexMapAsItWas) {
    SetIndex({
        "1122",
        "1232",
        "3333",
    });
    const auto before = StoredRows(region);
    auto mask = FillOnly();
    ASSERT_EQ(mask->FillRegions(0, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(StoredRows(region), before) << "no mark or other change is left in the index map";
    // Repeated in place, where the fill writes to the picture itself; the map must survive that as
    // well.
    ASSERT_EQ(mask->FillRegions(1, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(StoredRows(region), before);
}

TEST_F(KaMaskTest, IndicesAbove127AreRegionsOfTheirOwn) {
    // 5 and 133 differ only in bit 7: a flood that marked there would take
    // the 133 area for marked 5s (or paint 5 into it).
    SetUpCanvas(8, 4);
    PaintPixels(region, [](int x, int, std::uint8_t* p) { *p = x < 4 ? 5 : 133; });
    PaintPixels(canvasA, [](int x, int, std::uint8_t* p) {
        p[0] = x < 4 ? 20 : 220;
        p[1] = 50;
        p[2] = x < 4 ? 220 : 20;
    });
    const auto before = StoredRows(region);
    auto mask = FillOnly();
    ASSERT_EQ(mask->FillRegions(0, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(PixelOf(canvasB, 0, 0), (Bgr{20, 50, 220}));
    EXPECT_EQ(PixelOf(canvasB, 7, 3), (Bgr{220, 50, 20}));
    // Four columns by four rows for each index; a flood crossing between them would give one of
    // them more than 16.
    EXPECT_EQ(mask->IndexPixels(5), 16);
    EXPECT_EQ(mask->IndexPixels(133), 16);
    EXPECT_EQ(StoredRows(region), before);
}

TEST_F(KaMaskTest, AWeightTableMovesEachPixelByItsWeightPlusOne) {
    // One region of red 0 and red 200 (mean 100); the focus (the stored row)
    // picks weight 0 or 127.
    SetUpCanvas(2, 2);
    PaintPixels(region, [](int, int, std::uint8_t* p) { *p = 4; });
    PaintPixels(focus, [](int, int y, std::uint8_t* p) { *p = static_cast<std::uint8_t>(y); });
    // Row 0 has focus 0 and so weight 0, row 1 has focus 1 and weight 127; the other entries are
    // not reached.
    std::uint8_t weight[256] = {};
    weight[1] = 127;
    for (int mode : {0, 1}) {
        // Painted anew for each mode, because the in-place fill changes canvas A and with it the
        // mean.
        PaintPixels(canvasA, [](int x, int, std::uint8_t* p) { p[2] = x ? 200 : 0; });
        // A value the fill would not produce here, so a pixel left unwritten can be told from a
        // painted one.
        canvasB.Fill(9, 9, 9);
        auto mask = FillOnly();
        ASSERT_EQ(mask->FillRegions(mode, weight, nullptr, nullptr), 1);
        // Mode 0 writes every destination pixel, weight 0 by 1/256 (too little
        // to show); in place weight 0 is skipped. Weight 127 goes halfway.
        const Image& written = mode ? canvasA : canvasB;
        EXPECT_EQ(PixelOf(written, 0, 0).r, 0) << mode;
        EXPECT_EQ(PixelOf(written, 1, 0).r, 200) << mode;
        // 0 + 100 x 128 / 256 = 50, and for the pixel beside it 200 - 100 x 128 / 256 = 150.
        EXPECT_EQ(PixelOf(written, 0, 1).r, 50) << mode;
        EXPECT_EQ(PixelOf(written, 1, 1).r, 150) << mode;
        if (mode) {
            EXPECT_EQ(PixelOf(canvasB, 0, 0).r, 9) << "in place leaves the destination alone";
        }
    }
    // The step becomes (255 + 1) / 256, the full distance. The picture is repainted first, since
    // the in-place pass above altered it.
    weight[0] = 255;
    PaintPixels(canvasA, [](int x, int, std::uint8_t* p) { p[2] = x ? 200 : 0; });
    auto mask = FillOnly();
    ASSERT_EQ(mask->FillRegions(0, weight, nullptr, nullptr), 1);
    EXPECT_EQ(PixelOf(canvasB, 0, 0).r, 100) << "weight 255 takes the mean";
    EXPECT_EQ(PixelOf(canvasB, 1, 0).r, 100);
}

// Each table is tried alone, so a fault in one cannot be hidden by the other. The flat picture
// makes the region mean equal to the fill colour, and the expected values follow from that colour
// directly.
TEST_F(KaMaskTest, LightnessAndSaturationTablesReToneTheMean) {
    SetUpCanvas(4, 4);
    canvasA.Fill(200, 100, 50);
    std::uint8_t dark[256], grey[256];
    for (int i = 0; i < 256; ++i) {
        // Halves the lightness: 125 for this colour becomes 62.
        dark[i] = static_cast<std::uint8_t>(i / 2);
        grey[i] = 0;
    }
    auto mask = FillOnly();
    ASSERT_EQ(mask->FillRegions(0, nullptr, nullptr, grey), 1);
    const Bgr g = PixelOf(canvasB, 0, 0);
    EXPECT_EQ(g.r, g.g);
    EXPECT_EQ(g.g, g.b) << "saturation 0 is a grey";
    EXPECT_EQ(g.r, (200 + 50 + 1) / 2) << "of the colour's HLS lightness";
    ASSERT_EQ(mask->FillRegions(0, nullptr, dark, nullptr), 1);
    const Bgr d = PixelOf(canvasB, 0, 0);
    EXPECT_LT(d.r, 200);
    EXPECT_GT(d.r, d.b) << "the hue stays";
}

TEST_F(KaMaskTest, RecolouringTakesEachRegionMeanThroughTheCorrector) {
    SetIndex({"1122", "1122"});
    PaintPixels(canvasA, [](int x, int, std::uint8_t* p) { p[2] = x < 2 ? 200 : 60; });
    // A map whose every colour is one green: whatever goes in comes out green.
    ColorMap map = engine::NeutralColorMap();
    // With the same colour in each entry, the result does not depend on how the corrector looks up
    // or blends the map.
    for (auto& group : map.colors)
        for (auto& level : group)
            for (auto& colour : level) colour = {10, 200, 30};
    ColorCorrector corrector(&context);
    corrector.SetMap(map);
    corrector.Build(0, 0);
    // The context holds a bare pointer to this local, so the corrector must live as long as the
    // mask is filling.
    context.colorCorrector = &corrector;
    auto mask = FillOnly();
    ASSERT_EQ(mask->FillRegions(0, nullptr, nullptr, nullptr), 1);
    // A corrector in the context is not enough by itself; the mask's own flag must be set too.
    EXPECT_EQ(PixelOf(canvasB, 0, 0), (Bgr{0, 0, 200})) << "the flag is off by default";
    mask->SetRecolor(true);
    ASSERT_EQ(mask->FillRegions(0, nullptr, nullptr, nullptr), 1);
    // The map's entry {10, 200, 30} is red first, a Bgr is blue first, so the same colour reads
    // reversed here.
    EXPECT_EQ(PixelOf(canvasB, 0, 0), (Bgr{30, 200, 10}));
    EXPECT_EQ(PixelOf(canvasB, 3, 1), (Bgr{30, 200, 10}));
    EXPECT_EQ(mask->IndexColor(1).red, 200) << "the index means stay those of the picture";
}

// The 40 x 40 border has 156 pixels. A plain count would choose index 2, so the test fails if the
// weighting toward the corners is lost.
TEST_F(KaMaskTest, BackgroundIsTheIndexWithTheMostBorderWeight) {
    // Index 1 holds the border near the four corners, index 2 the middles of
    // the sides, index 3 the inside. 2 has more border pixels (100 to 56),
    // but pixels weigh more toward the corners (228 to 188).
    const int n = 40;
    SetUpCanvas(n, n);
    PaintPixels(region, [&](int x, int y, std::uint8_t* p) {
        const bool side = x == 0 || x == n - 1, end = y == 0 || y == n - 1;
        // On each side, 8 pixels at one end and 7 at the other are index 1: 4 x 15 less the 4
        // corners shared by two sides makes 56.
        if (!side && !end) *p = 3;
        else *p = (side && std::abs(y - n / 2) >= 13) || (end && std::abs(x - n / 2) >= 13) ? 1 : 2;
    });
    context.paletteCount = 4;
    KaMask mask(&context);
    EXPECT_EQ(mask.BackgroundIndex(), KaMask::kNoRegion) << "no index before Measure";
    ASSERT_EQ(mask.Measure(), 1);
    EXPECT_EQ(mask.BorderWeight(1), 228);
    EXPECT_EQ(mask.BorderWeight(2), 188);
    EXPECT_EQ(mask.BorderWeight(3), 0);
    EXPECT_EQ(mask.BackgroundIndex(), 1);
}

// The mirrored rows come in both orders, so that the lower index must win whether it lies left or
// right, and not merely because it is met first.
TEST_F(KaMaskTest, BackgroundTieGoesToTheLowerIndexAndNeedsAWeight) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int numberOfLow;
        int background;
    } const cases[] = {
        // Mirror images about the middle column carry the same weight.
        {"mirror halves", std::vector<std::string>(5, "77044"), 8, 4},
        {"mirror halves, other order", std::vector<std::string>(5, "44077"), 8, 4},
        {"one index", {"22", "22"}, 3, 2},
        // Index 6 holds the whole border, but only indices below the
        // context's colour count take part.
        {"outside the count", {"666", "616", "666"}, 6, KaMask::kNoRegion},
    };
    // Each case has its own canvas size, so the mask is made after SetIndex has put the new images
    // into the context.
    for (const Case& c : cases) {
        SetIndex(c.rows);
        context.paletteCount = c.numberOfLow;
        KaMask mask(&context);
        ASSERT_EQ(mask.Measure(), 1);
        EXPECT_EQ(mask.BackgroundIndex(), c.background) << c.name;
    }
}

TEST_F(KaMaskTest, MeasureGivesEachIndexItsMeanFocus) {
    SetIndex({"1122", "1122"});
    PaintPixels(focus, [](int x, int y, std::uint8_t* p) { *p = static_cast<std::uint8_t>(x < 2 ? 10 * y : 250 - y); });
    context.paletteCount = 3;
    KaMask mask(&context);
    ASSERT_EQ(mask.Measure(), 1);
    // Rows 0 and 1 carry focus 0 and 10, two pixels each: 20 / 4 = 5.
    EXPECT_EQ(mask.MeanFocus(1), 5);
    EXPECT_EQ(mask.MeanFocus(2), 249) << "(250 + 250 + 249 + 249) / 4, truncated";
    EXPECT_EQ(mask.MeanFocus(0), 0) << "no pixels";
}

TEST_F(KaMaskTest, ACancelStopsMeasureAndFillAndKeepsTheBackground) {
    SetIndex({"1122", "1122"});
    context.paletteCount = 3;
    auto mask = FillOnly();
    // Raised only after FillOnly, so that the mask and its canvases are in place and a 0 from
    // FillRegions comes from the cancel, not from missing canvases.
    cancel = 1;
    EXPECT_EQ(mask->Measure(), 0);
    EXPECT_EQ(mask->BackgroundIndex(), KaMask::kNoRegion);
    EXPECT_EQ(mask->FillRegions(0, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(region.GetRow(0)[0], 1) << "the index map is left whole";
}

TEST_F(KaMaskTest, RefusalsAreDebugBoxesAndLeaveTheMap) {
    SetIndex({"1122", "1122"});
    const auto before = StoredRows(region);
    KaMask mask(&context);
    canvora::platform::MessageRecorder boxes;
    // One below and one above the accepted counts; the test with eight focus bands uses the upper
    // end.
    for (int parts : {0, 9}) {
        RegionParts p;
        p.parts = parts;
        EXPECT_EQ(mask.Reform(&canvasB, &canvasA, p, 0, nullptr, nullptr), 0);
    }
    // The refused calls returned before keeping their canvases, so the fill finds none and adds
    // the third message; the Reform after it adds the fourth.
    EXPECT_EQ(mask.FillRegions(0, nullptr, nullptr, nullptr), 0) << "no canvases were taken";
    EXPECT_EQ(mask.Reform(&canvasB, &canvasA, RegionParts{}, 0, nullptr, nullptr), 0) << "no analysis";
    const auto messages = boxes.Messages();
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0].text, "bad param parts:0 / KaMask");
    EXPECT_EQ(messages[1].text, "bad param parts:9 / KaMask");
    EXPECT_EQ(StoredRows(region), before);
    Image small;
    CreatePicture(small, 2, 2, 24);
    // A canvas of the wrong size is thrown as a failure, not reported as a message.
    EXPECT_THROW(mask.Reform(&small, &canvasA, RegionParts{}, 0, nullptr, nullptr), canvora::support::KaFailure);
}

TEST_F(KaMaskTest, AMaskNeedsImagesOfTheCanvasSize) {
    SetUpCanvas(8, 8);
    // The images stay 8 wide while the context claims 9, so the constructor must compare the two.
    context.canvasWidth = 9;
    EXPECT_THROW(KaMask mask(&context), canvora::support::KaFailure);
    EXPECT_THROW(KaMask mask(nullptr), canvora::support::KaFailure);
}

// Reform over a real analysis: three flat blocks of colour.
class KaMaskReformTest : public KaMaskTest {
protected:
    // Lays out canvas, analysis image and context in that order, because the Abstract is made from
    // the context and Create needs the picture already copied. A failed assertion here leaves only
    // this helper, not the calling test.
    void SetUpPicture() {
        SetUpCanvas(60, 40);
        PaintPixels(canvasA, [](int x, int y, std::uint8_t* p) {
            const int block = x < 20 ? 0 : y < 20 ? 1 : 2;
            const std::uint8_t colours[3][3] = {{40, 60, 200}, {200, 160, 30}, {60, 170, 60}};
            for (int k = 0; k < 3; ++k) p[k] = colours[block][k];
        });
        CreatePicture(analysis, 60, 40, 24);
        analysis.Copy(&canvasA);
        context.analysisImage = &analysis;
        context.analysisWidth = 60;
        context.analysisHeight = 40;
        abstract = std::make_unique<Abstract>(&context);
        ASSERT_EQ(abstract->Create(), 1);
    }

    // Repeats the layout painted in SetUpPicture; the two must change together.
    static int BlockOf(int x, int y) { return x < 20 ? 0 : y < 20 ? 1 : 2; }

    // Declared before the Abstract, so it is destroyed after it.
    Image analysis;
    std::unique_ptr<Abstract> abstract;
};

TEST_F(KaMaskReformTest, FlatBlocksBecomeOneIndexEachAndFillBackTheirColours) {
    SetUpPicture();
    KaMask mask(&context);
    RegionParts parts;
    // Focus is a byte, so a limit of 256 takes in all of it in one band; the 8 colours allowed are
    // more than the three needed.
    parts.fmax[0] = 256;
    parts.colors[0] = 8;
    ASSERT_EQ(mask.Reform(&canvasB, &canvasA, parts, 4, nullptr, nullptr), 1);
    ASSERT_NE(mask.Palette(), nullptr);
    // -1 stands for a block not yet met: its first pixel sets the index, and the block's other
    // pixels must agree.
    int indexOf[3] = {-1, -1, -1};
    std::set<int> used;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) {
            const int i = region.GetRow(y)[x];
            used.insert(i);
            ASSERT_LT(i, context.paletteCount);
            int& expected = indexOf[BlockOf(x, y)];
            if (expected < 0) expected = i;
            ASSERT_EQ(i, expected) << "one index per flat block, at " << x << "," << y;
        }
    // Needed besides the loop above, which would also pass if two blocks shared one index.
    EXPECT_EQ(used.size(), 3u);
    ASSERT_EQ(mask.Measure(), 1);
    // It has 40 + 19 + 19 = 78 border pixels, against 59 for each of the other two blocks.
    EXPECT_EQ(mask.BackgroundIndex(), indexOf[0]) << "the left block holds the most border";
    ASSERT_EQ(mask.FillRegions(0, nullptr, nullptr, nullptr), 1);
    EXPECT_TRUE(imaging::testing::SamePicture(canvasA, canvasB)) << "flat regions fill back their own colour";
}

TEST_F(KaMaskReformTest, ManyFocusBandsGiveMoreThan127ColoursWithoutHarm) {
    SetUpPicture();
    // A busy picture over eight focus bands: each band keeps its own colours.
    PaintPixels(canvasA, [](int x, int y, std::uint8_t* p) {
        p[0] = static_cast<std::uint8_t>(x * 4);
        p[1] = static_cast<std::uint8_t>(y * 6);
        p[2] = static_cast<std::uint8_t>((x * y) & 0xFF);
    });
    // The analysis from SetUpPicture still describes the flat blocks, so the image is copied again
    // and the Abstract rebuilt before Reform.
    analysis.Copy(&canvasA);
    abstract = std::make_unique<Abstract>(&context);
    ASSERT_EQ(abstract->Create(), 1);
    PaintPixels(focus, [](int x, int, std::uint8_t* p) { *p = static_cast<std::uint8_t>(x * 256 / 60); });
    RegionParts parts;
    parts.parts = 8;
    for (int i = 0; i < 8; ++i) {
        // The limits run 32, 64, up to 256, each the first focus value past its band. Eight bands
        // of 32 colours allow 256 in all, enough to pass 127.
        parts.fmax[i] = 32 * (i + 1);
        parts.colors[i] = 32;
    }
    canvora::platform::MessageRecorder boxes;
    KaMask mask(&context);
    ASSERT_EQ(mask.Reform(&canvasB, &canvasA, parts, 0, nullptr, nullptr), 1);
    // Guards the purpose of the test: with fewer colours the checks on high indices below would
    // prove nothing.
    ASSERT_GT(context.paletteCount, 127);
    ASSERT_EQ(mask.Measure(), 1);
    // Every pixel keeps an index of its own focus band, also those at 128 and up.
    const auto before = StoredRows(region);
    int high = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) {
            const int i = region.GetRow(y)[x];
            high += i >= 128;
            // The expected band is the pixel's focus divided by 32: column 30 has focus 128 and so
            // band 4, column 59 has 251 and band 7.
            ASSERT_EQ(mask.Palette()->Part(i), x * 256 / 60 / 32) << x << "," << y;
        }
    EXPECT_GT(high, 0);
    ASSERT_EQ(mask.FillRegions(0, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(StoredRows(region), before);
    // A pixel flooded twice would push the sum above 2400, one missed would leave it short.
    std::int64_t pixels = 0;
    for (int i = 0; i < kMaxLowColors; ++i) pixels += mask.IndexPixels(i);
    EXPECT_EQ(pixels, 60 * 40) << "every pixel lies in exactly one region";
}

}  // namespace
}  // namespace canvora::engine2
