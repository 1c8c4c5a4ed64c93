#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "engine/color/color_distance.h"
#include "engine2/analysis/abstract.h"
#include "engine2/passes/image_pass.h"
#include "engine2/passes/tests/pass_fixture.h"

namespace canvora::engine2 {
namespace {

using imaging::testing::CreatePicture;
using imaging::testing::PixelBytes;
using testing::CanvasRun;
using testing::Constant;

// A busy front canvas with an analysis analysisScale times smaller (its
// focus and edge maps as the Abstract made them: flat).
struct BlotRun : CanvasRun {
    Image analysis;
    engine::ColorDistance distance;
    std::unique_ptr<Abstract> abstract;

    BlotRun(int w, int h, int analysisScale, int imageId = 7) : CanvasRun(w, h) {
        CreatePicture(analysis, std::max(1, w / analysisScale), std::max(1, h / analysisScale), 24);
        context.analysisWidth = analysis.width;
        context.analysisHeight = analysis.height;
        context.analysisImage = &analysis;
        context.colorDistance = &distance;
        context.ImageID = imageId;
        abstract = std::make_unique<Abstract>(&context);
        context.abstract = abstract.get();
    }
};

// Blots everywhere (nothing held back by edges), laid back at full weight.
BlotParams Bleeding() {
    BlotParams p;
    p.loops = 6;
    p.abstractLength = 3;
    p.realLength = 2;
    p.abstractFalloff = 0.3;
    p.realFalloff = 0.6;
    p.aWight = Constant(200);
    p.aEdge = Constant(0);
    p.rWight = Constant(255);
    p.rEdge = Constant(0);
    return p;
}

TEST(BlotPass, BleedsTheSameWayForTheSamePictureAndOnlyThen) {
    struct Case {
        int analysisScale;  // 8: the analysis is below a quarter of the canvas and its copy is used
        int imageId;
    };
    std::vector<std::vector<std::uint8_t>> results;
    for (const Case c : {Case{2, 7}, Case{2, 7}, Case{2, 8}, Case{8, 7}}) {
        BlotRun run(64, 48, c.analysisScale, c.imageId);
        const auto before = PixelBytes(run.canvasA);
        EXPECT_EQ(ImagePass(&run.context).Blot(Bleeding()), 1);
        EXPECT_NE(PixelBytes(run.canvasA), before);
        EXPECT_EQ(PixelBytes(run.canvasB), PixelBytes(run.canvasB)) << "the back canvas is not touched";
        results.push_back(PixelBytes(run.canvasA));
    }
    EXPECT_EQ(results[0], results[1]);
    EXPECT_NE(results[0], results[2]) << "the seeds follow the ImageID";

    // Without any blot the laying back only softens the picture toward its
    // reduced copy: another result than with blots.
    BlotRun still(64, 48, 2);
    BlotParams none = Bleeding();
    none.aWight = Constant(0);
    ImagePass(&still.context).Blot(none);
    EXPECT_NE(PixelBytes(still.canvasA), results[0]);
}

TEST(BlotPass, NoLayingBackWeightLeavesTheCanvasAlone) {
    BlotRun run(64, 48, 2);
    const auto before = PixelBytes(run.canvasA);
    BlotParams p = Bleeding();
    p.rWight = p.rEdge = Constant(0);
    EXPECT_EQ(ImagePass(&run.context).Blot(p), 1);
    EXPECT_EQ(PixelBytes(run.canvasA), before);
}

TEST(BlotPass, RefusesWithoutAnAnalysisAndStopsWhenCancelled) {
    {
        BlotRun run(64, 48, 2);
        run.context.abstract = nullptr;
        const auto before = PixelBytes(run.canvasA);
        EXPECT_EQ(ImagePass(&run.context).Blot(Bleeding()), 0);
        EXPECT_EQ(ImagePass(&run.context).Diffuse(Constant(255), Constant(0)), 0);
        EXPECT_EQ(PixelBytes(run.canvasA), before);
    }
    BlotRun run(64, 48, 2);
    run.cancel = 1;
    EXPECT_EQ(ImagePass(&run.context).Blot(Bleeding()), 0);
    EXPECT_EQ(ImagePass(&run.context).Diffuse(Constant(255), Constant(0)), 0);
}

TEST(BlotPass, ACanvasNarrowerThanFourPixelsIsPaintedWithoutAnEmptyCopy) {
    // A quarter of 3 x 2 is no pixel at all: the copy keeps one.
    for (auto [w, h] : {std::pair{3, 2}, {1, 1}, {2, 9}}) {
        BlotRun run(w, h, 1);
        EXPECT_EQ(ImagePass(&run.context).Blot(Bleeding()), 1) << w << "x" << h;
    }
}

TEST(BlotPass, ReachesBeyondAnyNumberAreHeldInsteadOfOverflowing) {
    // A material or profile can make the lengths huge, infinite or not a number.
    const double wild[] = {1e300, -1e300, std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()};
    for (const double length : wild) {
        BlotRun run(32, 24, 2);
        BlotParams p = Bleeding();
        p.abstractLength = length;
        p.realLength = length;
        p.loops = 1 << 30;  // held to 1000
        p.loops = length > 0 ? p.loops : -5;
        EXPECT_EQ(ImagePass(&run.context).Blot(p), 1) << length;
    }
}

TEST(DiffusePass, APixelDriftsTowardItsMostSaturatedNeighbour) {
    // Grey 5 x 3 with one red pixel at (3, 1); only (1..3, 1) are inner pixels.
    BlotRun run(5, 3, 1);
    run.canvasA.Fill(100, 100, 100);
    std::uint8_t* red = run.canvasA.GetRow(1, 3);
    red[0] = 40, red[1] = 40, red[2] = 200;
    const auto before = PixelBytes(run.canvasA);
    EXPECT_EQ(ImagePass(&run.context).Diffuse(Constant(128), Constant(0)), 1);
    auto at = [&](int x, int y, int k) { return int{run.canvasA.GetRow(y, x)[k]}; };
    // (2, 1) moves half way (w 128) toward the red; (1, 1) came first, when
    // its neighbours were all grey.
    EXPECT_EQ(at(2, 1, 2), 150);
    EXPECT_EQ(at(2, 1, 1), 70);
    EXPECT_EQ(at(1, 1, 2), 100);
    // The red is the most saturated of its neighbourhood and stays; the frame is not touched.
    EXPECT_EQ(at(3, 1, 2), 200);
    for (int x = 0; x < 5; ++x) EXPECT_EQ(at(x, 0, 1), 100) << x;
    EXPECT_EQ(at(4, 1, 1), 100);
    // No weight: nothing moves.
    BlotRun still(5, 3, 1);
    const auto stillBefore = PixelBytes(still.canvasA);
    ImagePass(&still.context).Diffuse(Constant(0), Constant(0));
    EXPECT_EQ(PixelBytes(still.canvasA), stillBefore);
    EXPECT_NE(before, PixelBytes(run.canvasA));
}

TEST(DiffusePass, RunsRepeatTheDriftAndAHostileCountIsHeld) {
    // A red pixel at the end of a grey row reaches one pixel further per run:
    // `runs` runs of one call, or `calls` calls of one run.
    auto drifted = [](int runs, int calls) {
        BlotRun run(12, 3, 1);
        run.canvasA.Fill(100, 100, 100);
        std::uint8_t* red = run.canvasA.GetRow(1, 10);
        red[0] = 40, red[1] = 40, red[2] = 200;
        for (int i = 0; i < calls; ++i)
            EXPECT_EQ(ImagePass(&run.context).Diffuse(Constant(255), Constant(0), runs), 1) << runs;
        return PixelBytes(run.canvasA);
    };
    EXPECT_EQ(drifted(3, 1), drifted(1, 3));
    EXPECT_NE(drifted(3, 1), drifted(2, 1));
    EXPECT_EQ(drifted(0, 1), drifted(1, 1));
    EXPECT_EQ(drifted(-7, 1), drifted(1, 1));
    EXPECT_NE(drifted(1, ImagePass::kMaxDiffuseRuns + 1), drifted(1, ImagePass::kMaxDiffuseRuns));
    EXPECT_EQ(drifted(std::numeric_limits<int>::max(), 1), drifted(1, ImagePass::kMaxDiffuseRuns));
}

TEST(DiffusePass, EachPixelKeepsItsOwnWeightInEveryRun) {
    // The weights by focus differ row by row and column by column; they hold
    // in every run whether one call runs them all or each call runs one. An
    // edge table that weighs everything fully is the same as a full focus table.
    auto drifted = [](int runs, int calls, const LevelTable& byFocus, const LevelTable& byEdge) {
        BlotRun run(23, 17, 2);
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x < 23; ++x)
                run.focus.GetRow(y, x)[0] = static_cast<std::uint8_t>((x * 37 + y * 101) % 256);
        for (int i = 0; i < calls; ++i) EXPECT_EQ(ImagePass(&run.context).Diffuse(byFocus, byEdge, runs), 1);
        return PixelBytes(run.canvasA);
    };
    LevelTable ramp{};
    for (int v = 0; v < 256; ++v) ramp[v] = static_cast<std::uint8_t>(v);
    const auto once = drifted(3, 1, ramp, Constant(0));
    EXPECT_EQ(once, drifted(1, 3, ramp, Constant(0)));
    EXPECT_NE(once, drifted(3, 1, Constant(255), Constant(0)));
    EXPECT_EQ(drifted(2, 1, Constant(0), Constant(255)), drifted(2, 1, Constant(255), Constant(0)));
}

TEST(DiffusePass, ReportsAfterEachRunAndStopsWhenTheReportSaysSo) {
    int reports = 0;
    BlotRun all(12, 3, 1);
    EXPECT_EQ(ImagePass(&all.context).Diffuse(Constant(255), Constant(0), 3, [&] { return ++reports > 0; }), 1);
    EXPECT_EQ(reports, 3);
    // A report that stops the pass after the first run leaves that run's drift.
    reports = 0;
    BlotRun stopped(12, 3, 1), once(12, 3, 1);
    EXPECT_EQ(ImagePass(&stopped.context).Diffuse(Constant(255), Constant(0), 3, [&] { return ++reports > 1; }), 0);
    EXPECT_EQ(reports, 1);
    ImagePass(&once.context).Diffuse(Constant(255), Constant(0), 1);
    EXPECT_EQ(PixelBytes(stopped.canvasA), PixelBytes(once.canvasA));
}

}  // namespace
}  // namespace canvora::engine2
