/*
 * Checks ImagePass::Detail, which moves the front canvas toward the back canvas's colours where
 * the back has colour edges, then limits how far each channel may differ from the back. DetailRun
 * supplies the canvases together with the analysis objects the pass needs. Simple tables first
 * isolate the limit and the edge move, then one test recomputes the whole rule for each pixel. The
 * last tests cover refused setups and a cancel. The pass rewrites canvas A, so its earlier bytes
 * are saved before the call wherever they are needed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/color/color_distance.h"
#include "engine2/analysis/abstract.h"
#include "engine2/passes/image_pass.h"
#include "engine2/passes/tests/pass_fixture.h"

namespace canvora::engine2 {
namespace {

using testing::CanvasRun;
using testing::Constant;
using imaging::testing::CreatePicture;
using imaging::testing::PixelBytes;

// Canvas A is the front (the painted picture), canvas B the back (the
// picture before the strokes); the analysis is analysisScale times smaller.
struct DetailRun : CanvasRun {
    // The context keeps raw pointers to these members, so a DetailRun must stay where it was
    // built. Members are destroyed in reverse order, so the Abstract goes before the image and the
    // distance it was set up with.
    Image analysis;
    engine::ColorDistance distance;
    std::unique_ptr<Abstract> abstract;

    DetailRun(int w, int h, int analysisScale = 1) : CanvasRun(w, h) {
        CreatePicture(analysis, w / analysisScale, h / analysisScale, 24);
        context.analysisWidth = analysis.width;
        context.analysisHeight = analysis.height;
        context.analysisImage = &analysis;
        context.colorDistance = &distance;
        // The Abstract is built from the context, so the sizes, image and distance are filled in
        // first; the context then gets the pointer back for the pass to use.
        abstract = std::make_unique<Abstract>(&context);
        context.abstract = abstract.get();
    }
    // A back picture with a vertical edge at column `edge`: red left, blue right.
    void SplitBack(int edge) {
        for (int y = 0; y < canvasB.height; ++y)
            for (int x = 0; x < canvasB.width; ++x) {
                std::uint8_t* p = canvasB.GetRow(y, x);
                p[0] = x < edge ? 40 : 200, p[1] = 40, p[2] = x < edge ? 200 : 40;
            }
        // The grey front differs from both back colours in each channel, so a move toward either
        // side shows.
        canvasA.Fill(128, 128, 128);
    }
};

constexpr int kW = 40, kH = 32;

TEST(DetailPass, ADiffOfZeroMakesTheFrontTheBack) {
    for (int wight : {0, 255}) {
        DetailRun run(kW, kH);
        // A limit of 0 clamps each channel to exactly the back's value. It is applied after the
        // edge move, so the weight makes no difference.
        const LevelTable diff = Constant(0);
        EXPECT_EQ(ImagePass(&run.context).Detail(1, Constant(wight), Constant(255), &diff, nullptr, nullptr, nullptr),
                  1);
        EXPECT_EQ(PixelBytes(run.canvasA), PixelBytes(run.canvasB)) << "wight " << wight;
    }
}

TEST(DetailPass, NoWeightAndNoLimitLeaveTheFrontAlone) {
    const LevelTable open = Constant(255);
    // A missing diff table and one full of 255 mean the same: two bytes can never be more than 255
    // apart, so nothing is clamped.
    for (const LevelTable* diff : {static_cast<const LevelTable*>(nullptr), &open}) {
        DetailRun run(kW, kH);
        const auto before = PixelBytes(run.canvasA);
        EXPECT_EQ(ImagePass(&run.context).Detail(1, Constant(0), Constant(255), diff, nullptr, nullptr, nullptr), 1);
        EXPECT_EQ(PixelBytes(run.canvasA), before);
    }
}

TEST(DetailPass, ADiffKeepsEveryChannelNearTheBack) {
    DetailRun run(kW, kH);
    const auto front = PixelBytes(run.canvasA), back = PixelBytes(run.canvasB);
    const LevelTable diff = Constant(10);
    ImagePass(&run.context).Detail(1, Constant(0), Constant(0), &diff, nullptr, nullptr, nullptr);
    const auto after = PixelBytes(run.canvasA);
    // A front of 200 over a back of 100 becomes 110. With a back of 4 the range is -6 to 14, which
    // is harmless because the front byte is never below 0.
    for (std::size_t i = 0; i < after.size(); ++i)
        ASSERT_EQ(after[i], std::clamp<int>(front[i], back[i] - 10, back[i] + 10)) << i;
}

TEST(DetailPass, OnlyPixelsAtAColourEdgeMoveTowardTheTarget) {
    // The blur reaches one pixel, and the neighbours are one pixel away: only
    // the two columns beside the edge see a distance above 0.
    struct Case {
        const char* name;
        bool redTable;
    };
    for (const Case& c : {Case{"back colours", false}, Case{"red through its table", true}}) {
        DetailRun run(kW, kH);
        run.SplitBack(20);
        // Any distance above 0 gives the full move and a distance of 0 gives none, so the result
        // shows just where the pass sees an edge.
        LevelTable edge = Constant(255);
        edge[0] = 0;
        const LevelTable noRed = Constant(0);
        ImagePass(&run.context)
            .Detail(1, Constant(255), edge, nullptr, c.redTable ? &noRed : nullptr, nullptr, nullptr);
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const std::uint8_t* p = run.canvasA.GetRow(y, x);
                const std::uint8_t* b = run.canvasB.GetRow(y, x);
                // Column 19 is the last red one and column 20 the first blue one; elsewhere the
                // grey must survive exactly.
                if (x != 19 && x != 20) {
                    ASSERT_TRUE(p[0] == 128 && p[1] == 128 && p[2] == 128) << c.name << " " << x << "," << y;
                    continue;
                }
                // m = 255 x 256 / 256: all but 1/256 of the way.
                const int red = c.redTable ? 0 : b[2];
                // Truncation leaves the result one step short: a back value of 40 gives 128 - 87 =
                // 41, and 200 gives 128 + 71 = 199. Red sent to 0 by its table ends at 1.
                EXPECT_EQ(p[0], 128 + (b[0] - 128) * 255 / 256) << c.name << " " << x;
                EXPECT_EQ(p[1], 128 + (b[1] - 128) * 255 / 256) << c.name;
                EXPECT_EQ(p[2], 128 + (red - 128) * 255 / 256) << c.name;
            }
        }
    }
}

// The pass against its arithmetic written out per pixel with the colour
// distance and the analysis's own bilinear sample of the blurred copy, on a
// canvas twice the analysis size with every focus value.
TEST(DetailPass, EveryPixelFollowsItsLargestEdgeDistance) {
    DetailRun run(2 * kW, 2 * kH, 2);
    for (int y = 0; y < run.focus.height; ++y)
        for (int x = 0; x < run.focus.width; ++x) *run.focus.GetRow(y, x) = static_cast<std::uint8_t>(x * 3 + y * 5);
    LevelTable wight, edge, diff, red, blue;
    // The tables switch the two steps on and off by focus. Focus 3 does nothing, 1 only allows the
    // edge move, 21 only limits to 5, and 14 does both with a limit of 3. Red is inverted and blue
    // halved, so mixing up their tables shows.
    for (int i = 0; i < 256; ++i) {
        wight[i] = static_cast<std::uint8_t>(i % 3 ? i : 0);
        edge[i] = static_cast<std::uint8_t>(std::min(255, i * 4));
        diff[i] = static_cast<std::uint8_t>(i % 7 ? 255 : i / 4);
        red[i] = static_cast<std::uint8_t>(255 - i);
        blue[i] = static_cast<std::uint8_t>(i / 2);
    }
    const auto front = PixelBytes(run.canvasA);
    ASSERT_EQ(ImagePass(&run.context).Detail(2, wight, edge, &diff, &red, nullptr, &blue), 1);
    const auto after = PixelBytes(run.canvasA);

    const int w = run.canvasB.width, h = run.canvasB.height;
    // Beyond the border the nearest pixel inside stands in for the neighbour, so a corner pixel is
    // compared with itself on two sides.
    auto back = [&](int x, int y) { return run.canvasB.GetRow(std::clamp(y, 0, h - 1), std::clamp(x, 0, w - 1)); };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* b = back(x, y);
            const int f = *run.focus.GetRow(y, x);
            const std::size_t i = 3 * (std::size_t(y) * w + x);
            int p[3] = {front[i], front[i + 1], front[i + 2]};
            if (const int c = wight[f]) {
                int sr, sg, sb;
                // Reads the blurred copy the pass left in the Abstract, so this loop can only run
                // after Detail.
                run.abstract->SampleColor(x, y, &sr, &sg, &sb);
                // Pixels are stored blue, green, red while Distance takes red first, hence the
                // reversed indices.
                int largest = run.distance.Distance(b[2], b[1], b[0], sr, sg, sb);
                for (const std::uint8_t* q : {back(x - 1, y), back(x + 1, y), back(x, y - 1), back(x, y + 1)})
                    largest = std::max(largest, run.distance.Distance(b[2], b[1], b[0], q[2], q[1], q[0]));
                // Adding 1 to the weight lets 255 pass the edge value on in full. An edge of 200
                // at weight 127 gives 100, while an edge of 100 at weight 1 truncates to 0 and
                // moves nothing.
                const int m = edge[largest] * (c + 1) / 256;
                // The target is the back's own colour sent through the tables; green has no table
                // here and is used as it is.
                const int t[3] = {blue[b[0]], b[1], red[b[2]]};
                if (m > 0)
                    for (int k = 0; k < 3; ++k) p[k] += (t[k] - p[k]) * m / 256;
            }
            // The limit is centred on the back's plain colour, not on the mapped target, so it can
            // undo much of the edge move. It also applies where the weight was 0.
            if (diff[f] < 255)
                for (int k = 0; k < 3; ++k) p[k] = std::clamp(p[k], b[k] - diff[f], b[k] + diff[f]);
            ASSERT_EQ((std::array<int, 3>{after[i], after[i + 1], after[i + 2]}),
                      (std::array<int, 3>{p[0], p[1], p[2]}))
                << x << "," << y;
        }
    }
}

TEST(DetailPass, WithoutAnAnalysisOrWithMismatchedImagesNothingChanges) {
    struct Case {
        const char* name;
        std::function<void(DetailRun&)> spoil;
    };
    const Case cases[] = {
        {"no analysis", [](DetailRun& r) { r.context.abstract = nullptr; }},
        {"a back canvas of another size", [](DetailRun& r) { CreatePicture(r.canvasB, kW, kH - 1, 24); }},
        {"an 8-bit front canvas", [](DetailRun& r) { CreatePicture(r.canvasA, kW, kH, 8); }},
        {"a smaller focus plane", [](DetailRun& r) { CreatePicture(r.focus, kW / 2, kH, 8); }},
    };
    for (const Case& c : cases) {
        DetailRun run(kW, kH);
        // The setup is spoilt after construction, so the Abstract itself was built from a good
        // context. The front is saved afterwards because one case replaces it.
        c.spoil(run);
        const auto before = PixelBytes(run.canvasA);
        // With this limit a pass that ran would turn the front into the back, so an unchanged
        // front shows that it was refused.
        const LevelTable diff = Constant(0);
        EXPECT_EQ(ImagePass(&run.context).Detail(1, Constant(255), Constant(255), &diff, nullptr, nullptr, nullptr),
                  0)
            << c.name;
        EXPECT_EQ(PixelBytes(run.canvasA), before) << c.name;
    }
}

TEST(DetailPass, ACancelStopsAfterTheRowUnderWay) {
    DetailRun run(kW, kH);
    run.cancel = 1;
    // A limit of 0 makes a finished row equal to the back, which tells it apart from the rows that
    // were not reached.
    const LevelTable diff = Constant(0);
    EXPECT_EQ(ImagePass(&run.context).Detail(1, Constant(0), Constant(0), &diff, nullptr, nullptr, nullptr), 0);
    const auto after = PixelBytes(run.canvasA), back = PixelBytes(run.canvasB);
    const std::size_t row = 3 * kW;
    EXPECT_TRUE(std::equal(after.begin(), after.begin() + row, back.begin())) << "row 0 is done";
    // A second fixture of the same size stands in for the front before the pass, which relies on
    // CanvasRun painting the same picture each time.
    DetailRun fresh(kW, kH);
    const auto untouched = PixelBytes(fresh.canvasA);
    EXPECT_TRUE(std::equal(after.begin() + row, after.end(), untouched.begin() + row)) << "the rest is not";
}

}  // namespace
}  // namespace canvora::engine2
