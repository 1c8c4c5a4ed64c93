// The renderer object: its defaults, what a picture's header sets, the
// setters' keep-and-clamp rules, the view per mode, and the targets and
// rectangles it refuses to draw into.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

#include "act/render/compose/render_work.h"
#include "act/renderer/act_renderer.h"
#include "act/renderer/render_limits.h"
#include "act/renderer/tests/picture_fixtures.h"
#include "platform/message_recorder.h"

namespace canvora::act {
namespace {

using namespace testing;

void LoadPicture(ActRenderer& renderer, const std::string& text) {
    ASSERT_EQ(renderer.ReadBytes(CompilePicture(text)), 1);
    renderer.ApplyHeader();
}

TEST(ActRendererSettings, StartWithTheDefaults) {
    const ActRenderer renderer;
    const ActSettings& s = renderer.Settings();
    EXPECT_EQ(s.modeFlags, 2);
    EXPECT_EQ(s.wrap, 0);
    EXPECT_EQ(s.scale, 0.1);
    EXPECT_EQ(s.shift, 0);
    EXPECT_EQ(s.light.azimuth, 32);
    EXPECT_EQ(s.light.tilt, 32);
    EXPECT_EQ(s.light.intensity, 128);
    EXPECT_EQ(s.light.bevel, 2);
    EXPECT_EQ(s.light.lightScale, 256);
    EXPECT_EQ(s.weight, 256);
    EXPECT_TRUE(renderer.Records().empty());
    // (0, 0, 100, 100) onto itself: centre 50 onto the centre of columns 0..99.
    EXPECT_EQ(renderer.View().scaleX, 1.0);
    EXPECT_EQ(renderer.View().scaleY, 1.0);
    EXPECT_EQ(renderer.View().offsetX, -0.5);
    EXPECT_EQ(renderer.View().offsetY, -0.5);
}

TEST(ActRendererApplyHeader, TakesTheHeadersSignedValuesAndHalvesTheLightScale) {
    ActRenderer renderer;
    renderer.SetWight(77);
    renderer.SetLight(1, 2, 3, 4, 500);
    LoadPicture(renderer, RedSquare("wrap -3 scale 2500 shift 3 azimuth -20 tilt 300 intensity -7 bevel 3 "
                                    "layers 3 100 -200 300"));
    const ActSettings& s = renderer.Settings();
    EXPECT_EQ(s.wrap, -3);
    EXPECT_DOUBLE_EQ(s.scale, 0.25);
    EXPECT_EQ(s.shift, 3);
    EXPECT_EQ(s.light.azimuth, -20);
    EXPECT_EQ(s.light.tilt, 300);
    EXPECT_EQ(s.light.intensity, -7);
    EXPECT_EQ(s.light.bevel, 3);
    EXPECT_EQ(s.light.lightScale, 128);
    EXPECT_EQ(s.layerCount, 3);
    EXPECT_EQ(s.layerHeights, (std::array<int, 3>{100, -200, 300}));
    EXPECT_EQ(s.weight, 77);  // a picture never sets the weight
}

TEST(ActRendererApplyHeader, HoldsTheLayerCountToOneToThreeInTheHeaderCopyToo) {
    struct Case {
        int stored, count;
        std::array<int, 3> heights;  // after heights 1 2 3 were set by a first picture
    };
    const Case cases[] = {
        {0, 3, {10, 20, 30}}, {-1, 3, {10, 20, 30}}, {1, 1, {10, 2, 3}},
        {2, 2, {10, 20, 3}},  {3, 3, {10, 20, 30}},  {4, 3, {10, 20, 30}},
    };
    for (const Case& c : cases) {
        ActRenderer renderer;
        LoadPicture(renderer, RedSquare("layers 3 1 2 3"));
        LoadPicture(renderer, RedSquare("layers " + std::to_string(c.stored) + " 10 20 30"));
        EXPECT_EQ(renderer.Settings().layerCount, c.count) << c.stored;
        EXPECT_EQ(renderer.Settings().layerHeights, c.heights) << c.stored;
        EXPECT_EQ(renderer.Header().layerCount, c.count) << c.stored;
        // The store's header says the same as the copy.
        const auto stored = HeaderBytes(renderer.Header());
        const auto bytes = renderer.Bytes();
        EXPECT_EQ(std::memcmp(bytes.data(), stored.data(), stored.size()), 0) << c.stored;
    }
}

TEST(ActRendererSetters, ArgumentsBelowZeroKeepTheirValues) {
    ActRenderer renderer;
    renderer.SetQuality(0.5, 3, 1);
    renderer.SetLight(10, 20, 30, 1, 40);
    renderer.SetQuality(-0.1, -1, -1);
    renderer.SetLight(-1, -1, -1, -1, -1);
    ActSettings s = renderer.Settings();
    EXPECT_EQ(s.scale, 0.5);
    EXPECT_EQ(s.shift, 3);
    EXPECT_EQ(s.wrap, 1);
    EXPECT_EQ(s.light.azimuth, 10);
    EXPECT_EQ(s.light.tilt, 20);
    EXPECT_EQ(s.light.intensity, 30);
    EXPECT_EQ(s.light.bevel, 1);
    EXPECT_EQ(s.light.lightScale, 40);

    // The usual call after loading: the picture's angles stay.
    renderer.SetLight(-1, -1, 128, 0, 256);
    s = renderer.Settings();
    EXPECT_EQ(s.light.azimuth, 10);
    EXPECT_EQ(s.light.tilt, 20);
    EXPECT_EQ(s.light.intensity, 128);
    EXPECT_EQ(s.light.bevel, 0);
    EXPECT_EQ(s.light.lightScale, 256);

    // Zero is a value, not "keep".
    renderer.SetQuality(0, 0, 0);
    EXPECT_EQ(renderer.Settings().scale, 0.0);
    EXPECT_EQ(renderer.Settings().shift, 0);
    EXPECT_EQ(renderer.Settings().wrap, 0);
}

TEST(ActRendererSetters, TheWeightIsClampedToZeroTo256) {
    const std::pair<int, int> cases[] = {{300, 256}, {-5, 0},       {0, 0},      {256, 256},
                                         {17, 17},   {INT_MIN, 0}, {INT_MAX, 256}};
    for (const auto& [asked, stored] : cases) {
        ActRenderer renderer;
        renderer.SetWight(asked);
        EXPECT_EQ(renderer.Settings().weight, stored) << asked;
    }
}

TEST(ActRendererView, TheModeChoosesHowTheDestinationWidens) {
    ActRenderer renderer;
    renderer.SetQuality(-1, 2, -1);
    const ViewRect source{0, 0, 50, 50}, destination{0, 0, 100, 100};
    struct Case {
        int flags;
        double scale;
    };
    // Rendering: 100 << 2 subsamples; average colour: twice; otherwise as given.
    for (const Case c : {Case{kModeRendering, 8.0}, Case{kModeAverageColour, 4.0}, Case{kModeOutline, 2.0},
                         Case{kModeRendering | kModeAverageColour, 8.0}}) {
        renderer.SetModeFlags(c.flags);
        renderer.SetView(source, destination);
        EXPECT_EQ(renderer.View().scaleX, c.scale) << c.flags;
        EXPECT_EQ(renderer.View().scaleY, c.scale) << c.flags;
        // The source's centre onto the destination's.
        const double centre = renderer.View().offsetX + renderer.View().scaleX * 25;
        EXPECT_DOUBLE_EQ(centre, (c.scale * 50 - 1) / 2) << c.flags;
    }
}

// A rendering either draws the square or leaves every byte alone.
class ActRendererTargets : public ::testing::Test {
protected:
    void SetUp() override { LoadPicture(renderer, RedSquare()); }
    ActRenderer renderer;
    platform::MessageRecorder boxes;
};

TEST_F(ActRendererTargets, AValidTargetAndRectangleAreDrawn) {
    Image target;
    GreyTarget(target, 40, 30);
    const auto before = target.ToGlobal();
    EXPECT_EQ(renderer.Rendering(&target, {0, 0, 40, 30}), 1);
    EXPECT_NE(target.ToGlobal(), before);  // the fixture draws, so the refusals below mean something
    EXPECT_TRUE(boxes.Messages().empty());
    // The mode and view are the rendering's only while it runs.
    EXPECT_EQ(renderer.Settings().modeFlags, kModeOutline);
    EXPECT_EQ(renderer.View().scaleX, 1.0);
}

TEST_F(ActRendererTargets, TargetsThatAreNotValid24BitImagesAreRefused) {
    EXPECT_EQ(renderer.Rendering(nullptr, {0, 0, 10, 10}), 0);
    Image never;  // not created
    EXPECT_EQ(renderer.Rendering(&never, {0, 0, 10, 10}), 0);
    for (const int bits : {1, 8, 32}) {
        Image target;
        ASSERT_TRUE(target.Create(20, 20, bits));
        const auto before = target.ToGlobal();
        EXPECT_EQ(renderer.Rendering(&target, {0, 0, 20, 20}), 0) << bits;
        EXPECT_EQ(target.ToGlobal(), before) << bits;
    }
    EXPECT_TRUE(boxes.Messages().empty());
}

TEST_F(ActRendererTargets, EmptyInvertedAndOversizedRectanglesDrawNothing) {
    struct Case {
        const char* what;
        ViewRect rect;
        int shift;
    };
    const int far = static_cast<int>(kMaxRenderCoordinate >> 2) + 1;
    const Case cases[] = {
        {"empty", {5, 5, 5, 20}, 1},
        {"inverted", {30, 5, 10, 20}, 1},
        {"upside down", {5, 20, 30, 5}, 1},
        {"wider than the side limit", {0, 0, kMaxRenderSide + 1, 10}, 0},
        {"more pixels than the area limit", {0, 0, 8192, 4097}, 0},
        {"wider than the subsample limit", {0, 0, 16384, 2}, 5},
        {"a shift no side fits", {0, 0, 1, 1}, 19},
        {"a shift beyond any word", {0, 0, 10, 10}, 200},
        {"a corner beyond the coordinate range", {far, 0, far + 10, 10}, 2},
        {"a rectangle spanning all ints", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 0},
    };
    for (const Case& c : cases) {
        renderer.SetQuality(-1, c.shift, -1);
        Image target;
        GreyTarget(target, 40, 30);
        const auto before = target.ToGlobal();
        EXPECT_EQ(renderer.Rendering(&target, c.rect), 0) << c.what;
        EXPECT_EQ(target.ToGlobal(), before) << c.what;
    }
    EXPECT_TRUE(boxes.Messages().empty());
}

// Whether the pixel at column x, display row y differs from the grey the target started with.
bool IsDrawn(const Image& target, int x, int y) {
    const std::uint8_t* pixel = target.GetRow(target.height - 1 - y) + 3 * x;
    return pixel[0] != 128 || pixel[1] != 128 || pixel[2] != 128;
}

// A ring of smooth points whose half-width is the largest the format
// allows, its edge profile measured: at a large size and shift every band
// reaches every subsample, a cost a small file can multiply.
std::string WidestRing(int shift) {
    std::string text = "extent 100 100\nshift " + std::to_string(shift) + "\nrecord\n shape closed\n  subpath\n";
    for (int i = 0; i < 50; ++i) {
        const double a = 2 * 3.14159265358979 * i / 50;
        text += "   smooth " + std::to_string(static_cast<int>(50 + 40 * std::cos(a))) + " " +
                std::to_string(static_cast<int>(50 + 40 * std::sin(a))) + " 65535\n";
    }
    return text + " paint both flat 200 100 50 255\n layer 0 profile round gloss 100\n";
}

TEST(ActRendererBudget, APictureBeyondTheWorkBudgetIsRefusedBeforeAnythingIsDrawn) {
    platform::MessageRecorder boxes;
    ActRenderer renderer;
    LoadPicture(renderer, WidestRing(4));
    // Small, it is drawn; at 512 x 512 and shift 4 it would take minutes.
    Image small;
    GreyTarget(small, 16, 16);
    EXPECT_EQ(renderer.Rendering(&small, {0, 0, 16, 16}), 1);
    EXPECT_TRUE(IsDrawn(small, 8, 8));
    Image large;
    GreyTarget(large, 512, 512);
    const auto before = large.ToGlobal();
    EXPECT_EQ(renderer.Rendering(&large, {0, 0, 512, 512}), 0);
    EXPECT_EQ(large.ToGlobal(), before);
    EXPECT_TRUE(boxes.Messages().empty());
    // The refusal leaves the renderer as it was: the small one draws again.
    Image again;
    GreyTarget(again, 16, 16);
    EXPECT_EQ(renderer.Rendering(&again, {0, 0, 16, 16}), 1);
    EXPECT_EQ(again.ToGlobal(), small.ToGlobal());
}


TEST(ActRendererBudget, ThePixelsEachShapePaintsCountAgainstTheBudget) {
    // 400 such squares (34 KB) at 512 x 512 would take seconds; 20 draw.
    platform::MessageRecorder boxes;
    ActRenderer few, many;
    LoadPicture(few, FlatSquares(20));
    LoadPicture(many, FlatSquares(400));
    Image target;
    GreyTarget(target, 512, 512);
    EXPECT_EQ(few.Rendering(&target, {0, 0, 512, 512}), 1);
    EXPECT_TRUE(IsDrawn(target, 256, 256));
    GreyTarget(target, 512, 512);
    const auto before = target.ToGlobal();
    EXPECT_EQ(many.Rendering(&target, {0, 0, 512, 512}), 0);
    EXPECT_EQ(target.ToGlobal(), before);
    EXPECT_TRUE(boxes.Messages().empty());
}

TEST(ActRendererBudget, AWrappedPictureCostsTheSameWhereverItsShapesLie) {
    // Moved by the extent's width, a wrapped ring is drawn folded onto the
    // target; its bands, all outside the target's columns, cost as much as
    // on it.
    auto ring = [](int centreX) {
        std::string text = "extent 100 100\nshift 2\nwrap 1\nrecord\n shape closed\n  subpath\n";
        for (int i = 0; i < 24; ++i) {
            const double a = 2 * 3.14159265358979 * i / 24;
            text += "   smooth " + std::to_string(static_cast<int>(centreX + 30 * std::cos(a))) + " " +
                    std::to_string(static_cast<int>(50 + 30 * std::sin(a))) + " 6\n";
        }
        return text + " paint stroke flat 200 100 50 255\n layer 0 profile round gloss 100\n";
    };
    ActRenderer inside, beside;
    LoadPicture(inside, ring(50));
    LoadPicture(beside, ring(150));
    Image first, second;
    GreyTarget(first, 128, 128);
    GreyTarget(second, 128, 128);
    const RenderCost insideCost = inside.RenderingCost(&first, {0, 0, 128, 128});
    EXPECT_EQ(beside.RenderingCost(&second, {0, 0, 128, 128}).work, insideCost.work);
    ASSERT_EQ(beside.Rendering(&second, {0, 0, 128, 128}), 1);
    EXPECT_TRUE(IsDrawn(second, 64 - 38, 64));
}

TEST(ActRendererBudget, TheBudgetGrowsWithTheTargetsPixelsUpToAFixedCap) {
    constexpr int kMax = std::numeric_limits<int>::max();
    const struct {
        int width, height;
        std::int64_t budget;
    } cases[] = {
        {0, 0, kRenderWorkBudget},
        {-5, 100, kRenderWorkBudget},
        {512, 512, kRenderWorkBudget},
        {1024, 1024, 2 * kRenderWorkBudget},
        {1448, 1448, std::int64_t{1448} * 1448 * kRenderWorkPerPixel},
        {1449, 1449, kRenderWorkBudgetCap},
        {65535, 65535, kRenderWorkBudgetCap},
        // Sides no target has: the budget saturates instead of wrapping.
        {kMax, 1, kRenderWorkBudgetCap},
        {kMax, kMax, kRenderWorkBudgetCap},
        {kMax, -kMax, kRenderWorkBudget},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RenderWorkBudget(c.width, c.height), c.budget) << c.width << " x " << c.height;
}

TEST(ActRendererBudget, APictureTooCostlyForTheCapIsRefusedAtLargeSizes) {
    // 60 flat squares (5 KB) draw at 512 and 1024; at 4096 x 4096 they would
    // take about 16 s, and are refused there, as 400 are at every size: each
    // count stopped just past the budget.
    ActRenderer few, many;
    LoadPicture(few, FlatSquares(60));
    LoadPicture(many, FlatSquares(400));
    for (const int side : {512, 1024, 4096}) {
        SCOPED_TRACE(side);
        Image target;
        GreyTarget(target, side, side);
        const RenderCost cost = few.RenderingCost(&target, {0, 0, side, side});
        const RenderCost refused = many.RenderingCost(&target, {0, 0, side, side});
        EXPECT_EQ(cost.budget, RenderWorkBudget(side, side));
        EXPECT_EQ(cost.work <= cost.budget, side < 4096);
        EXPECT_GT(refused.work, refused.budget);
        EXPECT_LT(refused.work, refused.budget + refused.budget / 8);
    }
    platform::MessageRecorder boxes;
    Image large;
    GreyTarget(large, 4096, 4096);
    EXPECT_EQ(few.Rendering(&large, {0, 0, 4096, 4096}), 0);
    EXPECT_TRUE(few.LastRenderingRefused());
    EXPECT_FALSE(IsDrawn(large, 2048, 2048));
    EXPECT_TRUE(boxes.Messages().empty());
}


TEST(ActRendererBudget, RecordsOffTheTargetCountTheRowBuffersTheyClear) {
    // Each profiled record clears a row of measures as wide as the target in
    // subsamples before its first row, wherever its shape lies: 1100 of them
    // far above a target 65535 pixels wide at shift 4 draw nothing, yet took
    // about a second.
    std::string text = "extent 100 100\nshift 4\n";
    for (int i = 0; i < 1100; ++i)
        text += "record\n shape closed\n  subpath\n   corner 10 -5000 1\n   corner 11 -5000 1\n"
                "   corner 11 -4999 1\n paint fill flat 10 20 30 255\n layer 0 profile round gloss 100\n";
    ActRenderer renderer;
    LoadPicture(renderer, text);
    Image target;
    GreyTarget(target, 65535, 1);
    const RenderCost cost = renderer.RenderingCost(&target, {0, 0, 100, 1});
    EXPECT_GT(cost.work, cost.budget);
    platform::MessageRecorder boxes;
    EXPECT_EQ(renderer.Rendering(&target, {0, 0, 100, 1}), 0);
    EXPECT_TRUE(boxes.Messages().empty());
}


TEST(ActRendererPlacement, APartOfThePictureInASmallerTargetIsThatPartOfTheWhole) {
    // A stroke as wide as the format allows, shaded by its edge distance: its
    // half-width is held to the extent's diagonal, whatever the target holds.
    ActRenderer renderer;
    LoadPicture(renderer, "extent 60 40\nshift 1\nrecord\n shape open\n  subpath\n   corner 5 20 65535\n"
                          "   corner 55 20 65535\n paint stroke edge\n  stop 0 0 0 0 255\n"
                          "  stop 255 255 255 255 255\n");
    Image whole, left;
    GreyTarget(whole, 60, 40);
    GreyTarget(left, 30, 40);
    ASSERT_EQ(renderer.Rendering(&whole, {0, 0, 60, 40}), 1);
    ASSERT_EQ(renderer.Rendering(&left, {0, 0, 60, 40}), 1);
    for (int y = 0; y < 40; ++y)
        ASSERT_EQ(std::memcmp(left.GetRow(y), whole.GetRow(y), 30 * 3), 0) << "row " << y;
    EXPECT_NE(std::memcmp(whole.GetRow(0), whole.GetRow(20), 30 * 3), 0);
}

TEST(ActRendererPlacement, TheExtentFillsTheRectangleAtEveryShiftAndIsClippedToTheTarget) {
    // A square over the whole extent, so the rectangle is what changes. Points
    // are truncated to whole subsamples on the way in, which may move an edge
    // by one subsample up or left: the ring of pixels around the rectangle's
    // left and top edges may go either way, everything else may not.
    const std::string picture = R"(
extent 100 50
record
  shape closed
    subpath
      corner 0 0 0
      corner 100 0 0
      corner 100 50 0
      corner 0 50 0
  paint fill flat 20 40 60 255
)";
    for (int shift = 0; shift <= 4; ++shift) {
        for (const ViewRect r : {ViewRect{3, 2, 9, 6}, ViewRect{-4, 4, 5, 9}, ViewRect{7, -1, 14, 3}}) {
            ActRenderer renderer;
            ASSERT_EQ(renderer.ReadBytes(CompilePicture(picture)), 1);
            renderer.SetQuality(-1, shift, 0);
            Image target;
            GreyTarget(target, 12, 7);
            ASSERT_EQ(renderer.Rendering(&target, r), 1);
            for (int y = 0; y < 7; ++y)
                for (int x = 0; x < 12; ++x) {
                    const bool inside = x > r.left && x < r.right - 1 && y > r.top && y < r.bottom - 1;
                    const bool outside = x >= r.right || y >= r.bottom || x < r.left - 1 || y < r.top - 1;
                    if (inside || outside) {
                        EXPECT_EQ(IsDrawn(target, x, y), inside)
                            << "shift " << shift << ", rect at " << r.left << "," << r.top << ", pixel " << x << "," << y;
                    }
                }
        }
    }
}

TEST(RenderLimits, TheLimitsThemselvesAreDrawn) {
    Image target;
    GreyTarget(target, 4, 4);
    EXPECT_TRUE(WithinRenderLimits(target, {0, 0, kMaxRenderSide, 2048}, 4));
    EXPECT_TRUE(WithinRenderLimits(target, {0, 0, 8192, 4096}, 0));
    EXPECT_TRUE(WithinRenderLimits(target, {-100, -100, 0, 0}, 2));
    EXPECT_FALSE(WithinRenderLimits(target, {0, 0, kMaxRenderSide, 2048}, 5));
}

}  // namespace
}  // namespace canvora::act
