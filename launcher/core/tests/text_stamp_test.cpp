// Stamping text on fixture masks: an empty mask, the opacities of the text
// and its shadow, the work area without effects, the emboss, the blur
// against a hand-worked case, the area reduction and enlargement, the blend
// anchored bottom-left, the fitted size, the bound on the drawing size, the
// message cut on a character and the overlay's corner kept per view.
#include <gtest/gtest.h>

#include <algorithm>

#include "launcher/core/text_stamp.h"

namespace canvora::launcher {
namespace {

// A w x h mask with the rectangle [x0, x1) x [y0, y1) set.
TextMask Block(int w, int h, int x0, int y0, int x1, int y1) {
    TextMask mask{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h, 0)};
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) mask.bits[static_cast<std::size_t>(y) * w + x] = 1;
    return mask;
}

int OpacityAt(const TextLayers& l, int x, int y) { return l.opacity[static_cast<std::size_t>(y) * l.width + x]; }
int RedAt(const TextLayers& l, int x, int y) { return l.colour[(static_cast<std::size_t>(y) * l.width + x) * 3]; }

TEST(TextStamp, AnEmptyMaskDrawsNothing) {
    EXPECT_FALSE(MaskBounds(Block(8, 8, 0, 0, 0, 0)).has_value());
    EXPECT_EQ(MaskBounds(Block(8, 8, 2, 3, 5, 7)), (LayoutRect{2, 3, 5, 7}));
    EXPECT_TRUE(BuildTextLayers(Block(1, 1, 0, 0, 1, 1), {0, 0, 1, 1}, {}).opacity.empty()) << "a 1 x 1 work area";
}

TEST(TextStamp, TextAndShadowOpacityFollowTransparent) {
    // A 100 x 100 block with a 20 % shadow. The blur works in place, so even
    // inside the shadow-only band its opacity drops a little below the
    // shadow's own, never above it.
    const TextMask mask = Block(120, 120, 10, 10, 110, 110);
    struct Case {
        int opacity, text, shadow;
    };
    for (const Case c : {Case{160, 160, 128}, Case{255, 255, 204}}) {
        TextStyle style{255, 0, 0, 20, false, c.opacity};
        const TextLayers work = BuildTextLayers(mask, *MaskBounds(mask), style);
        ASSERT_EQ(work.width, 140);
        EXPECT_EQ(OpacityAt(work, 50, 50), c.text);
        EXPECT_EQ(RedAt(work, 50, 50), 255);
        int strongest = 0;
        for (int y = 30; y < 110; ++y)
            for (int x = 100; x < 118; ++x) strongest = std::max(strongest, OpacityAt(work, x, y));
        EXPECT_LE(strongest, c.shadow);
        EXPECT_GE(strongest, c.shadow - 8);
        EXPECT_EQ(RedAt(work, 110, 60), 0) << "the shadow is black";
        EXPECT_EQ(OpacityAt(work, 5, 130), 0) << "nothing left of the shadow's start";
    }
}

TEST(TextStamp, WithoutEffectsTheWorkAreaIsTheBoxAndNothingIsBlurred) {
    TextMask mask = Block(9, 7, 2, 1, 7, 6);
    mask.bits[2 * 9 + 4] = 0;  // a hole the blur would fill
    const TextLayers work = BuildTextLayers(mask, *MaskBounds(mask), {10, 20, 30, 0, false, 255});
    ASSERT_EQ(std::make_pair(work.width, work.height), std::make_pair(5, 5));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(OpacityAt(work, x, y), mask.At(x + 2, y + 1) ? 255 : 0) << x << "," << y;
}

TEST(TextStamp, EmbossLightsTheTopLeftAndDarkensTheBottomRight) {
    const TextMask mask = Block(12, 12, 1, 1, 11, 11);
    const TextLayers work = BuildTextLayers(mask, *MaskBounds(mask), {200, 100, 50, 0, true, 255});
    const auto colour = [&](int x, int y) {
        const std::size_t at = (static_cast<std::size_t>(y) * work.width + x) * 3;
        return std::vector<int>{work.colour[at], work.colour[at + 1], work.colour[at + 2]};
    };
    EXPECT_EQ(colour(1, 5), (std::vector<int>{255, 255, 210})) << "light: +160, at most 255";
    EXPECT_EQ(colour(5, 5), (std::vector<int>{200, 100, 50}));
    EXPECT_EQ(colour(8, 5), (std::vector<int>{40, 0, 0})) << "dark: -160, at least 0";
    EXPECT_EQ(colour(5, 9), (std::vector<int>{40, 0, 0}));
}

TEST(TextStamp, BlurMatchesAHandWorkedCase) {
    // One pass over a single 64: rows from the bottom, each pixel in place.
    std::vector<std::uint8_t> a(36, 0);
    a[3 * 6 + 2] = 64;
    BlurOpacity(a, 6, 6);
    const std::vector<std::uint8_t> expected = {
        0, 0, 0, 0, 0, 0,  //
        0, 0, 0, 0, 0, 0,  //
        0, 1, 2, 1, 0, 0,  //
        0, 10, 4, 2, 1, 0,  //
        0, 8, 9, 9, 1, 0,  //
        0, 0, 0, 0, 0, 0,
    };
    EXPECT_EQ(a, expected);
}

TEST(TextStamp, ReductionAveragesAndAnEmptyRangeEnlarges) {
    TextLayers work{4, 2, std::vector<std::uint8_t>(24, 0), {255, 0, 255, 255, 255, 255, 0, 0}};
    work.colour[0] = 200;  // red of (0, 0)
    work.colour[6] = 100;  // red of (2, 0)
    const TextLayers half = ReduceTextLayers(work, 2, 1);
    EXPECT_EQ(half.opacity, (std::vector<std::uint8_t>{191, 127}));
    EXPECT_EQ(RedAt(half, 0, 0), 66) << "weighted by opacity: 200 x 255 over 765";
    EXPECT_EQ(RedAt(half, 1, 0), 50);

    const TextLayers twice = ReduceTextLayers(work, 8, 4);
    EXPECT_EQ(OpacityAt(twice, 0, 0), 255);
    EXPECT_EQ(OpacityAt(twice, 3, 0), 0) << "the pixel at each range's start";
    EXPECT_EQ(OpacityAt(twice, 6, 3), 0);
    EXPECT_EQ(OpacityAt(twice, 0, 3), 255);
    EXPECT_EQ(RedAt(twice, 5, 1), 100);
}

TEST(TextStamp, BlendIsAnchoredBottomLeftAndTruncates) {
    TextLayers text{2, 2, std::vector<std::uint8_t>(12, 0), {255, 128, 0, 64}};
    std::vector<std::uint8_t> target(4 * 3 * 3, 200);
    BlendTextLayers(text, target.data(), 4, 3, 4 * 3);
    const auto red = [&](int x, int y) { return target[static_cast<std::size_t>(y) * 12 + x * 3]; };
    EXPECT_EQ(red(0, 0), 200) << "above the text";
    EXPECT_EQ(red(0, 1), 0) << "255 copies";
    EXPECT_EQ(red(1, 1), 100) << "200 + (0 - 200) x 128 / 255, toward zero";
    EXPECT_EQ(red(0, 2), 200) << "0 leaves the target";
    EXPECT_EQ(red(1, 2), 150);
    EXPECT_EQ(red(2, 2), 200) << "right of the text";
}

TEST(TextStamp, FittingAndTheBoundOnTheDrawingSize) {
    // A wide target: the text at full height, from the left; a tall one: full width.
    EXPECT_EQ(FitText(400, 100, 1000, 100), (TextSize{400, 100}));
    EXPECT_EQ(FitText(400, 100, 200, 500), (TextSize{200, 50}));
    EXPECT_EQ(FitText(1, 100, 200, 500), TextSize{}) << "nothing to fit";
    EXPECT_EQ(FitText(400, 100, 0, 500), TextSize{});
    EXPECT_EQ(TextDrawingHeight(300, 600, 115), 100) << "twice the fitted size";
    EXPECT_EQ(TextDrawingHeight(1, 600, 115), 4);
    // One letter over a 20000-pixel selection: the mask stays bounded.
    const int height = TextDrawingHeight(20000, 60, 115);
    const double maskPixels = 4.0 * (60.0 * height / 100) * (115.0 * height / 100);
    EXPECT_LE(maskPixels, static_cast<double>(kMaxTextMaskPixels));
    EXPECT_GT(maskPixels, kMaxTextMaskPixels * 0.9);
}

TEST(TextStamp, TheMessageIsCutOnACharacter) {
    const std::string e = "\xC3\xA9";  // é
    EXPECT_EQ(CutTextMessage(std::string(278, 'a') + e).size(), 278u);
    EXPECT_EQ(CutTextMessage(std::string(277, 'a') + e + "b").size(), 279u);
    EXPECT_EQ(CutTextMessage("short"), "short");
}

TEST(TextStamp, EachViewKeepsItsOwnCorner) {
    TextCorner first, second;
    EXPECT_TRUE(TextOverlayNeedsRender(false, first, {0, 0}, false));
    EXPECT_FALSE(TextOverlayNeedsRender(false, first, {0, 0}, false));
    EXPECT_TRUE(TextOverlayNeedsRender(false, first, {0, 0}, true));
    // A second view's overlay of the same size and corner still renders.
    EXPECT_TRUE(TextOverlayNeedsRender(false, second, {0, 0}, false));
    EXPECT_TRUE(TextOverlayNeedsRender(true, second, {0, 0}, false));
    EXPECT_TRUE(TextOverlayNeedsRender(false, first, {5, 0}, false));
}

}  // namespace
}  // namespace canvora::launcher
