// The airbrush against a plain per-pixel reading of its rule over the two
// smooth copies, and its edges: no pull, full pull, the direction flag, a
// cancel.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine2/filters/painter_filters.h"
#include "engine2/passes/image_pass.h"
#include "engine2/passes/tests/pass_fixture.h"

namespace canvora::engine2 {
namespace {

using testing::CanvasRun;
using testing::Constant;

// Three tables looked up with the same focus value: length mixes the two smooth copies, distance
// sets the pull toward the centre, and balance weighs the pulled place against the pixel's own.
struct AirTables {
    LevelTable length, distance, balance;
};

// The rule read pixel by pixel: the source smoothed twice, mixed, pulled.
std::vector<std::uint8_t> Expected(Image& source, const Image& focus, int high, int low, const AirTables& t) {
    const int w = source.width, h = source.height;
    Image s, u;
    imaging::testing::CreatePicture(s, w, h, 24);
    imaging::testing::CreatePicture(u, w, h, 24);
    // Both copies are smoothed from the source itself, not one from the other, so the order of the
    // two calls does not matter.
    EXPECT_EQ(IMAGE_Gradate(&s, &source, high), 1);
    EXPECT_EQ(IMAGE_Gradate(&u, &source, low), 1);
    std::vector<std::uint8_t> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int f = focus.GetRow(y, x)[0];
            const int mix = t.length[f], pull = t.distance[f], weight = t.balance[f];
            // The pulled place lies between the pixel and the centre, so it stays inside the
            // image. Division truncates toward zero: at width 37 and pull 255, x = 0 goes to 17
            // and x = 36 to 19, one short of the centre 18 on either side.
            const int py = y + (h / 2 - y) * pull / 256, px = x + (w / 2 - x) * pull / 256;
            for (int c = 0; c < 3; ++c) {
                const int sh = s.GetRow(y, x)[c], uh = u.GetRow(y, x)[c];
                const int sp = s.GetRow(py, px)[c], up = u.GetRow(py, px)[c];
                // The mix divides by 256 while a table holds at most 255, so the low copy is never
                // fully reached: 100 toward 200 gives 150 at mix 128 and 199 at mix 255.
                const int here = sh + (uh - sh) * mix / 256, there = sp + (up - sp) * mix / 256;
                out.push_back(static_cast<std::uint8_t>(here + (there - here) * weight / 256));
            }
        }
    return out;
}

std::vector<std::uint8_t> Pixels(const Image& image) { return imaging::testing::PixelBytes(image); }

TEST(ImagePassAir, FollowsItsRulePixelByPixel) {
    struct Case {
        const char* what;
        AirTables tables;
    };
    LevelTable ramp;
    for (int i = 0; i < 256; ++i) ramp[i] = static_cast<std::uint8_t>(i);
    LevelTable fall;
    for (int i = 0; i < 256; ++i) fall[i] = static_cast<std::uint8_t>(255 - i);
    // In the last case a focus of 64 gives mix 64, pull 191 and weight 64, so swapping the
    // distance table with another one shows.
    const Case cases[] = {
        {"no pull: the focus mix of the two copies", {ramp, Constant(0), Constant(255)}},
        {"length 0: the high copy alone", {Constant(0), Constant(0), Constant(0)}},
        {"full pull: 255/256 of the way to the centre", {Constant(128), Constant(255), Constant(255)}},
        {"balance 0: only the pixel's own place", {Constant(90), Constant(255), Constant(0)}},
        {"everything by focus", {ramp, fall, ramp}},
    };
    for (const Case& c : cases) {
        CanvasRun run(37, 23);
        // The pattern wraps past 255, for example to 238 at (36, 22), which spreads low and high
        // focus values over the canvas.
        imaging::testing::PaintPixels(run.focus, [](int x, int y, std::uint8_t* p) {
            *p = static_cast<std::uint8_t>((x * 7 + y * 11) % 256);
        });
        const auto expected = Expected(run.canvasA, run.focus, 9, 3, c.tables);
        const auto sourceBefore = Pixels(run.canvasA);
        ImagePass pass(&run.context);
        ASSERT_EQ(pass.Air(9, 3, c.tables.length, c.tables.distance, c.tables.balance, 1), 1) << c.what;
        EXPECT_EQ(Pixels(run.canvasB), expected) << c.what;
        EXPECT_EQ(Pixels(run.canvasA), sourceBefore) << c.what << ": the source is only read";
    }
}

TEST(ImagePassAir, FlagZeroReadsCanvasBIntoA) {
    CanvasRun run(20, 16);
    const AirTables t{Constant(100), Constant(60), Constant(200)};
    // With flag 0 the roles swap, so the expectation is built from canvas B and the result is read
    // from canvas A.
    const auto expected = Expected(run.canvasB, run.focus, 5, 2, t);
    ImagePass pass(&run.context);
    ASSERT_EQ(pass.Air(5, 2, t.length, t.distance, t.balance, 0), 1);
    EXPECT_EQ(Pixels(run.canvasA), expected);
}

TEST(ImagePassAir, StopsOnACancelAndRefusesCanvasesOfAnotherSize) {
    CanvasRun run(20, 16);
    const auto before = Pixels(run.canvasB);
    run.cancel = 1;
    ImagePass pass(&run.context);
    EXPECT_EQ(pass.Air(5, 2, Constant(0), Constant(0), Constant(0), 1), 0);
    EXPECT_EQ(Pixels(run.canvasB), before) << "stopped before the first row";
    run.cancel = 0;
    // The context now claims 21 columns while the canvases still have 20. A new ImagePass is built
    // after the change, so the test does not depend on when a pass reads the context.
    run.context.canvasWidth = 21;
    ImagePass other(&run.context);
    EXPECT_EQ(other.Air(5, 2, Constant(0), Constant(0), Constant(0), 1), 0);
}

}  // namespace
}  // namespace canvora::engine2
