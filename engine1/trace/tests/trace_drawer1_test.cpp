// The skill-1 line tracer on small scenes: a square traced and inked, a flat
// canvas left alone, the lines it drops, crossing runs, hatching, refusals,
// hostile numbers and a line longer than 16 bits can count.
#include "engine1/trace/trace_drawer1.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/analysis/window_steps.h"
#include "engine/curves/byte_table.h"
#include "engine/planes/image_plane.h"
#include "imaging/image.h"
#include "engine1/regions/tests/working_images.h"
#include "imaging/testing/test_pictures.h"

namespace canvora::engine1 {
namespace {

using Table = std::array<std::uint8_t, 256>;
Table Flat(int v) { return testing::FilledTable(v); }

// A grey canvas drawn by grey(x, y) (stored rows), its focus plane and an
// empty work image, at 300 dpi.
struct Scene : testing::WorkingImages {
    // focusValue fills the whole focus plane, so a single entry of each table applies to the
    // entire picture. From 128 up its pixels also count for the luminance stretch; the default 0
    // leaves the levels as drawn.
    Scene(int width, int height, const std::function<int(int, int)>& grey, int focusValue = 0)
        : WorkingImages(
              width, height,
              [grey](int x, int y, std::uint8_t* p) { p[0] = p[1] = p[2] = static_cast<std::uint8_t>(grey(x, y)); },
              [focusValue](int, int) { return focusValue; }, [](int, int) { return 0; }) {
        // The tracer reads the dpi once, in its constructor, so it has to be set before a tracer
        // is built. On 128 x 128 pixels the scale becomes 256^0.2 x 300 x 0.001, about 0.909.
        context.dpi = 300;
    }
    const std::uint8_t* Canvas(int x, int y) const { return engine::PlaneOf(canvas.get()).Row(y) + x * 3; }
    const std::uint8_t* Work(int x, int y) const { return engine::PlaneOf(work.get()).Row(y) + x * 3; }
    // Gathers the pixels row by row through the plane, three bytes each, so that two snapshots of
    // one canvas can be compared as plain vectors.
    std::vector<std::uint8_t> CanvasBytes() const {
        std::vector<std::uint8_t> bytes;
        for (int y = 0; y < canvas->height; ++y)
            for (int x = 0; x < canvas->width; ++x) bytes.insert(bytes.end(), Canvas(x, y), Canvas(x, y) + 3);
        return bytes;
    }
};

// A light canvas with a dark square over 32..95 of a 128-pixel side.
int Square(int x, int y) { return x >= 32 && x < 96 && y >= 32 && y < 96 ? 40 : 220; }

// Owns the arrays that EdgeParams merely points into, so it must outlive each run that uses those
// parameters. Flat tables make the result independent of the mean focus of a line.
struct Tables {
    Table spot = Flat(128), minLength = Flat(128), pelSize = Flat(200), wight = Flat(200), speed = Flat(128);
};

TraceParams1 EdgeParams(const Tables& t) {
    TraceParams1 p;
    p.mode = TraceParams1::kEdges;
    p.profile = static_cast<int>(LineProfile1::Swelling);
    p.threshold = 20;
    // With the spot table at 128 the window length is 10 + 128 x (2 - 10) / 256 = 6 pixels,
    // halfway between soft and sharp.
    p.windowSharp = 2;
    p.windowSoft = 10;
    // Scaled by 0.909 this is 45, and the table's 128 / 256 brings it to 22, so on a 128-pixel
    // square an edge trace needs at least 23 points.
    p.minLength = 50;
    p.maxPoints = 50000;
    p.minRadius = 15;
    p.maxRadius = 90;
    p.densityInfluence = 50;
    p.taper = 250;
    p.strengthDivisor = 150;
    p.deviation = 150;
    p.spotSize = t.spot.data();
    p.minLengthTable = t.minLength.data();
    p.pelSizeTable = t.pelSize.data();
    p.wightTable = t.wight.data();
    p.speedTable = t.speed.data();
    return p;
}

TEST(TraceDrawer1, TracesTheOutlineOfASquareAndInksOnlyAlongIt) {
    Scene scene(128, 128, Square);
    TraceDrawer1 tracer(scene.context);
    const Tables tables;
    ASSERT_EQ(tracer.Run(EdgeParams(tables)), 1);
    ASSERT_GE(tracer.LineCount(), 1);
    for (const StoredLine1& line : tracer.Lines()) {
        // The strength comes straight from the wight table, which is 200 throughout, and not from
        // how strong the edge is.
        EXPECT_EQ(line.strength, 200);
        EXPECT_GE(line.points.size(), 2u);
        for (const StoredPoint1& p : line.points) {
            const int toOutline = std::min({std::abs(p.x - 32), std::abs(p.x - 95), std::abs(p.y - 32), std::abs(p.y - 95)});
            EXPECT_LE(toOutline, 3) << p.x << "," << p.y;
            // Holds because the least radius is bounded to 2 or more and the four profiles add to
            // it.
            EXPECT_GE(p.radius, 2);
        }
    }
    // Drawing clears the work image first, so channel 0 read below is pen coverage and no longer
    // luminance.
    EXPECT_EQ(tracer.DrawAll(1), 1);
    EXPECT_EQ(scene.Canvas(64, 64)[0], 40) << "inside the square";
    EXPECT_EQ(scene.Canvas(116, 116)[0], 220) << "far outside it";
    // Column 96 is the first light one beside the square, so a value below 220 can only come from
    // ink.
    EXPECT_LT(scene.Canvas(96, 64)[0], 220) << "on its edge";
    EXPECT_GT(scene.Work(96, 64)[0], 0);
}

TEST(TraceDrawer1, StretchesTheLuminanceByTheFocusedPixelsOnly) {
    const Tables tables;
    for (const int focus : {0, 255}) {
        Scene scene(128, 128, Square, focus);
        TraceDrawer1 tracer(scene.context);
        // MarkEdges alone is enough here: it leaves the smoothed luminance in channel 0 of the
        // work image, where a later DrawAll would overwrite it.
        tracer.MarkEdges(EdgeParams(tables));
        // Without a pixel in focus the light stays 220 (the smoothing's
        // truncation drifts a flat area down a level or two); with all in
        // focus it stretches to white.
        EXPECT_NEAR(scene.Work(116, 116)[0], focus ? 255 : 219, 1) << focus;
        EXPECT_NEAR(scene.Work(64, 64)[0], focus ? 0 : 39, 1) << focus;
    }
}

TEST(TraceDrawer1, AFlatCanvasHasNoMarkAndStaysUnchanged) {
    Scene scene(96, 80, [](int, int) { return 128; });
    const std::vector<std::uint8_t> before = scene.CanvasBytes();
    TraceDrawer1 tracer(scene.context);
    const Tables tables;
    EXPECT_EQ(tracer.Run(EdgeParams(tables)), 1);
    EXPECT_EQ(tracer.LineCount(), 0);
    // No marks give a density of 0, which is raised to the lower bound of 0.2.
    EXPECT_DOUBLE_EQ(tracer.Density(), 0.2);
    tracer.DrawAll(1);
    EXPECT_EQ(scene.CanvasBytes(), before);
}

TEST(TraceDrawer1, CrossingRowAndColumnRunsMarkAPixelOnce) {
    Scene scene(128, 128, Square);
    TraceDrawer1 tracer(scene.context);
    const Tables tables;
    // Run would not do here, because following a line erases its marks and nothing would be left
    // to count.
    const std::int64_t marks = tracer.MarkEdges(EdgeParams(tables));
    std::int64_t marked = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) marked += scene.Work(x, y)[2] != 0;
    EXPECT_GT(marked, 200);
    EXPECT_EQ(marks, marked);
}

TEST(TraceDrawer1, DropsWeakShortAndBorderLines) {
    const auto edge = [](int x, int) { return x < 64 ? 40 : 220; };
    // The step at x = 6 lies inside the 10-pixel strip, so the trace never reaches past it and is
    // dropped, however long it is.
    const auto nearBorder = [](int x, int) { return x < 6 ? 40 : 220; };
    struct Case {
        std::string name;
        std::function<int(int, int)> grey;
        std::function<void(Tables&, TraceParams1&)> change;
        bool stored;
    };
    // Strengths 4 and 3 sit on both sides of the test for more than 3. In the length case 1000
    // scales to 909 and is capped at 2 x (128 + 128) = 512; the table's 255 / 256 makes that 510,
    // more points than this edge can supply.
    const std::vector<Case> cases = {
        {"an edge down the middle", edge, [](Tables&, TraceParams1&) {}, true},
        {"strength 4", edge, [](Tables& t, TraceParams1&) { t.wight = Flat(4); }, true},
        {"strength 3", edge, [](Tables& t, TraceParams1&) { t.wight = Flat(3); }, false},
        {"shorter than the least length", edge, [](Tables& t, TraceParams1& p) { t.minLength = Flat(255), p.minLength = 1000; }, false},
        {"within 10 pixels of a border", nearBorder, [](Tables&, TraceParams1&) {}, false},
    };
    for (const Case& c : cases) {
        Scene scene(128, 128, c.grey);
        TraceDrawer1 tracer(scene.context);
        Tables tables;
        TraceParams1 params = EdgeParams(tables);
        // Replacing a table here still reaches the tracer: the assignment copies into the same
        // array, so the pointers taken by EdgeParams stay valid.
        c.change(tables, params);
        ASSERT_EQ(tracer.Run(params), 1) << c.name;
        EXPECT_EQ(tracer.LineCount() > 0, c.stored) << c.name;
    }
}

TEST(TraceDrawer1, AnUnknownModeOrAMissingTableTracesNothing) {
    Scene scene(128, 128, Square);
    const std::vector<std::uint8_t> before = scene.CanvasBytes();
    const Tables tables;
    std::vector<TraceParams1> refused;
    for (const int mode : {0, 3, -1, INT_MAX}) {
        refused.push_back(EdgeParams(tables));
        refused.back().mode = mode;
    }
    refused.push_back(EdgeParams(tables));
    // This table is needed in both modes, while spotSize below is asked for in edge mode alone.
    refused.back().wightTable = nullptr;
    refused.push_back(EdgeParams(tables));
    refused.back().spotSize = nullptr;
    for (const TraceParams1& params : refused) {
        TraceDrawer1 tracer(scene.context);
        EXPECT_EQ(tracer.Run(params), 0) << params.mode;
        EXPECT_EQ(tracer.LineCount(), 0);
        // A refused run has already emptied the store, so drawing finds no line and the canvas
        // must come out byte for byte the same.
        tracer.DrawAll(1);
        EXPECT_EQ(scene.CanvasBytes(), before);
    }
}

// Each case spoils one group of parameters. In the second one the window length is 2147483647 +
// 128 x (-4294967295) / 256 = 0 when worked in 64 bits, which is then raised to 1.
TEST(TraceDrawer1, HostileNumbersKeepEveryPointAndRadiusInBounds) {
    const std::vector<std::pair<std::string, std::function<void(TraceParams1&)>>> cases = {
        {"windows 0 and below", [](TraceParams1& p) { p.windowSharp = 0, p.windowSoft = -5; }},
        {"windows beyond any int product", [](TraceParams1& p) { p.windowSharp = INT_MIN, p.windowSoft = INT_MAX; }},
        {"largest radius", [](TraceParams1& p) { p.maxRadius = INT_MAX, p.minRadius = INT_MAX; }},
        {"negative narrowing", [](TraceParams1& p) { p.densityInfluence = -1000; }},
        {"no taper, no divisor", [](TraceParams1& p) { p.taper = 0, p.strengthDivisor = INT_MIN; }},
        {"no tolerance", [](TraceParams1& p) { p.deviation = INT_MIN; }},
        {"points and lengths", [](TraceParams1& p) { p.maxPoints = INT_MAX, p.minLength = INT_MIN; }},
        {"threshold", [](TraceParams1& p) { p.threshold = INT_MIN; }},
        {"profile", [](TraceParams1& p) { p.profile = 7; }},
    };
    const Tables tables;
    for (const auto& [name, change] : cases) {
        Scene scene(128, 128, Square);
        TraceDrawer1 tracer(scene.context);
        TraceParams1 params = EdgeParams(tables);
        change(params);
        EXPECT_EQ(tracer.Run(params), 1) << name;
        for (const StoredLine1& line : tracer.Lines())
            for (const StoredPoint1& p : line.points) {
                EXPECT_TRUE(p.x >= 0 && p.x < 128 && p.y >= 0 && p.y < 128) << name;
                // Both radius limits are at most 1000 and a profile adds the least radius to at
                // most the full one, so 2000 is the real ceiling. A profile without a case stores
                // 0, hence the lower bound.
                EXPECT_TRUE(p.radius >= 0 && p.radius <= 3000) << name << " " << p.radius;
            }
        EXPECT_EQ(tracer.DrawAll(1), 1) << name;
    }
}

TEST(TraceDrawer1, KeepsCoordinatesAndCountsBeyondSixteenBits) {
    constexpr int kWide = 70000;
    // The edge at row 16 lies between the two 10-pixel border strips of a 32-pixel height, so the
    // line is not dropped as a border line.
    Scene scene(kWide, 32, [](int, int y) { return y >= 16 ? 40 : 220; });
    TraceDrawer1 tracer(scene.context);
    const Tables tables;
    ASSERT_EQ(tracer.Run(EdgeParams(tables)), 1);
    int farthest = 0;
    for (const StoredLine1& line : tracer.Lines())
        for (const StoredPoint1& p : line.points) farthest = std::max(farthest, p.x);
    // Reaching column 69999 takes about 70000 points in one trace. The limit allows it: 50000
    // scales to roughly 139700, just under the cap of 2 x (70000 + 32).
    EXPECT_EQ(farthest, kWide - 1) << "one line runs the whole width";
}

TEST(TraceDrawer1, HatchesDarkGreyAreasAlongRows) {
    Scene scene(128, 128, [](int x, int y) { return x >= 20 && x < 108 && y >= 20 && y < 108 ? 30 : 230; });
    TraceDrawer1 tracer(scene.context);
    const Tables tables;
    TraceParams1 p = EdgeParams(tables);
    p.mode = TraceParams1::kHatch;
    p.hatchDirection = 0;
    p.windowSharp = 6;  // spacing
    p.windowSoft = 100; // the lightest hatched
    // In this mode the threshold is compared with the mean darkness of a line: grey 30 gives 255 -
    // 30 = 225, far above 10.
    p.threshold = 10;
    p.minLength = 10;
    p.focusLow = 0;
    p.focusHigh = 256;
    ASSERT_EQ(tracer.Run(p), 1);
    // Repeats the spacing HatchMarks works out: 6 x 0.909 is cut to 5, so rows 20, 25 .. 105 cross
    // the dark area, 18 of them, where at least 16 are asked for.
    const int spacing = std::max(2, static_cast<int>(6 * tracer.Scale()));
    ASSERT_GE(tracer.LineCount(), 80 / spacing);
    for (const StoredLine1& line : tracer.Lines()) {
        EXPECT_TRUE(line.hatched);
        for (const StoredPoint1& q : line.points) {
            EXPECT_EQ(q.y % spacing, 0);
            EXPECT_TRUE(q.x >= 20 && q.x < 108 && q.y >= 20 && q.y < 108);
        }
    }
}

}  // namespace
}  // namespace canvora::engine1

namespace canvora::engine1 {
namespace {

// The smoothed luminance as the plain passes make it: the levels stretched
// by the focused pixels, then twice every inner pixel in reading order,
// in place, toward the mean of its eight neighbours.
std::vector<int> PlainLuminance(const Scene& scene, int width, int height) {
    std::vector<int> lum(std::size_t(width) * height);
    std::uint64_t bins[256] = {};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = scene.Canvas(x, y);
            const int l = (77 * p[2] + 151 * p[1] + 28 * p[0]) >> 8;
            lum[std::size_t(y) * width + x] = l;
            if (engine::PlaneOf(scene.focus.get()).Row(y)[x] >= 128) ++bins[l];
        }
    std::uint8_t map[256];
    if (engine::StretchLevels(bins, map))
        for (int& l : lum) l = map[l];
    const engine::ByteTable keep = engine::LogisticTable(0.05, 0.5, 1.0, 0.0);
    const auto at = [&](int x, int y) -> int& { return lum[std::size_t(y) * width + x]; };
    // Working in place matters: a pixel reads the row before it and its left neighbour as this
    // pass has already changed them, and the tracer must show the same dependence.
    for (int pass = 0; pass < 2; ++pass)
        for (int y = 1; y < height - 1; ++y)
            for (int x = 1; x < width - 1; ++x) {
                int sum = 0, low = 255, high = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        // Leaving out the centre keeps a lone speck from widening the range, so it
                        // is still drawn toward its surroundings.
                        if (dx == 0 && dy == 0) continue;
                        const int v = at(x + dx, y + dy);
                        sum += v, low = std::min(low, v), high = std::max(high, v);
                    }
                const int l = at(x, y);
                at(x, y) = l + (sum / 8 - l) * (keep[high - low] + 1) / 256;
            }
    return lum;
}

TEST(TraceDrawer1, SmoothsTheLuminanceAsThePlainPassesOnEveryShape) {
    const auto noise = [](int x, int y) { return static_cast<int>(((x * 7919u + y * 104729u) * 2654435761u) >> 24); };
    const auto bands = [](int x, int y) { return (x / 3 + y / 2) % 2 ? 200 : 30; };
    const Tables tables;
    // Sizes below 3 have no inner pixel and must pass through unsmoothed. Width 33 has 31 inner
    // pixels, which take one lane of 16 and then 15 single steps, so both loops of the row
    // gathering are compared.
    for (const auto& [width, height] : {std::pair{1, 1}, {1, 6}, {6, 1}, {2, 2}, {3, 3}, {4, 3}, {9, 5}, {33, 17}})
        for (const auto& grey : {std::function<int(int, int)>(noise), std::function<int(int, int)>(bands)})
            for (const int focus : {0, 255}) {
                Scene scene(width, height, grey, focus);
                TraceDrawer1 tracer(scene.context);
                tracer.MarkEdges(EdgeParams(tables));
                const std::vector<int> plain = PlainLuminance(scene, width, height);
                for (int y = 0; y < height; ++y)
                    for (int x = 0; x < width; ++x) {
                        ASSERT_EQ(scene.Work(x, y)[0], plain[std::size_t(y) * width + x])
                            << width << " x " << height << " at " << x << ", " << y << ", focus " << focus;
                        // Channel 2 is left out of the comparison because edge detection writes
                        // its marks there.
                        ASSERT_EQ(scene.Work(x, y)[1], 0);
                    }
            }
}

TEST(TraceDrawer1, ACancelledRunKeepsNoLineAndLeavesTheCanvas) {
    const Tables tables;
    TraceParams1 hatch = EdgeParams(tables);
    hatch.mode = TraceParams1::kHatch;
    hatch.windowSharp = 6;
    hatch.windowSoft = 100;
    hatch.minLength = 10;
    for (const TraceParams1& params : {EdgeParams(tables), hatch}) {
        Scene scene(128, 128, Square);
        const std::vector<std::uint8_t> before = scene.CanvasBytes();
        int cancel = 0;
        // The tracer copies this pointer when it is built, so it must be set first; later changes
        // of the word itself are seen.
        scene.context.cancel = &cancel;
        TraceDrawer1 tracer(scene.context);
        ASSERT_EQ(tracer.Run(params), 1) << params.mode << ": a clear word traces";
        ASSERT_GT(tracer.LineCount(), 0);
        cancel = 1;
        // The same tracer still holds the lines of its first run, so this also shows that a
        // cancelled run drops those.
        EXPECT_EQ(tracer.Run(params), TraceDrawer1::kCancelled) << params.mode;
        EXPECT_EQ(tracer.LineCount(), 0);
        EXPECT_TRUE(tracer.Lines().empty());
        if (params.mode == TraceParams1::kEdges) {
            EXPECT_EQ(tracer.MarkEdges(params), TraceDrawer1::kCancelled);
        }
        tracer.DrawAll(1);
        EXPECT_EQ(scene.CanvasBytes(), before) << params.mode;
    }
}

}  // namespace
}  // namespace canvora::engine1
