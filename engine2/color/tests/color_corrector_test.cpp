/*
 * Exercises the colour corrector through its public calls: loading a map, building the lightness,
 * chroma and colour tables, and painting with them. CanvasRun ties a canvas and a focus plane to a
 * paint context; a corrector gets that context, is configured through its setters, then Build
 * makes the tables and Apply rewrites the front canvas. Recolored sends a single colour through
 * the same corrector, so many checks need no painted picture. The map loading test answers lookups
 * from two global byte vectors, which it has to fill before it calls LoadMap.
 */
#include "engine2/color/color_corrector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/color/color_distance.h"
#include "engine2/analysis/abstract.h"
#include "engine2/paint_context.h"
#include "imaging/image.h"
#include "imaging/scale/image_scale.h"
#include "imaging/testing/test_pictures.h"
#include "platform/message_recorder.h"
#include "support/ka_failure.h"
#include "support/little_endian.h"

namespace canvora::engine2 {
namespace {

using Curve = ColorCorrector::Curve;
using engine::NeutralColorMap;
using imaging::testing::CreatePicture;
using imaging::testing::PaintPixels;

// Each entry gets the low byte of v, so a caller has to pass 0..255 to get back the value it
// wrote.
Curve Constant(int v) {
    Curve c;
    c.fill(static_cast<std::uint8_t>(v));
    return c;
}

// Entry i holds i, so a lookup changes nothing. The counter is an int because a byte would wrap
// from 255 to 0 and never reach 256.
Curve Identity() {
    Curve c;
    for (int i = 0; i < 256; ++i) c[i] = static_cast<std::uint8_t>(i);
    return c;
}

// A canvas, a focus plane and (optionally) an analysis in one context.
struct CanvasRun {
    // Holds raw pointers to the members below, so a CanvasRun has to stay where it was built:
    // after a move the pointers would still lead to the old object.
    PaintContext context;
    engine::ColorDistance distance;
    Image canvas, focus, analysis, region;
    // Declared after the context, the distance and the images, so it is destroyed before them; it
    // was constructed with the context's address.
    std::unique_ptr<Abstract> abstract;
    int cancel = 0;

    CanvasRun(int w, int h) {
        CreatePicture(canvas, w, h, 24);
        CreatePicture(focus, w, h, 8);
        context.canvasA = &canvas;
        context.focusPlane = &focus;
        // With front at 1 the corrector paints canvasA; the test that swaps the canvases relies on
        // this.
        context.front = 1;
        // The context holds the flag's address, not its value, so a test can ask for a stop later
        // by writing cancel.
        context.cancel = &cancel;
        context.canvasWidth = w;
        context.canvasHeight = h;
    }
    // Paints every pixel of the canvas with paint(x, y, bgr).
    template <typename Paint>
    void Fill(Paint paint) {
        PaintPixels(canvas, paint);
    }
    // Analyses a copy of the canvas (it must be the analysis size).
    void Analyse() {
        // Call this after Fill: the copy keeps the pixels as they are now, and later changes to
        // the canvas do not reach it. The sizes and pointers go into the context before Create
        // runs. A failed ASSERT returns from this function alone, so the calling test goes on.
        CreatePicture(analysis, canvas.width, canvas.height, 24);
        CreatePicture(region, canvas.width, canvas.height, 8);
        ASSERT_EQ(IMAGE_CopyRect(&analysis, &canvas, nullptr, nullptr), 1);
        context.analysisWidth = canvas.width;
        context.analysisHeight = canvas.height;
        context.analysisImage = &analysis;
        context.regionMap = &region;
        context.colorDistance = &distance;
        abstract = std::make_unique<Abstract>(&context);
        context.abstract = abstract.get();
        ASSERT_EQ(abstract->Create(), 1);
    }
    MapColor At(int x, int y) const {
        using imaging::testing::ByteAt;
        // Pixels lie in memory as blue, green, red, so byte 2 is read first to fill MapColor's
        // red.
        return {ByteAt(canvas, x, y, 2), ByteAt(canvas, x, y, 1), ByteAt(canvas, x, y, 0)};
    }
};

// Recolor works in place on ints, so the bytes are widened first and the results narrowed again. A
// result outside 0..255 would wrap here and appear as a wrong colour.
MapColor Recolored(const ColorCorrector& corrector, MapColor c) {
    int r = c.red, g = c.green, b = c.blue;
    corrector.Recolor(&r, &g, &b);
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
}

// The largest channel difference of two colours.
int Distance(MapColor a, MapColor b) {
    // The bytes are promoted to int before the subtraction, so 10 - 250 gives -240 and counts as
    // 240. For {120, 90, 60} and {118, 91, 60} the result is 2.
    return std::max({std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
}

// Resources a test lookup answers with: a whole map and a cut one.
std::vector<std::uint8_t> gWholeMap, gCutMap;

// Type and name have to match exactly. A hit returns a pointer into the global vector, valid until
// that vector is assigned again; a miss returns null and leaves size untouched.
const void* TestLookup(const char* type, const char* name, std::size_t* size) {
    const std::vector<std::uint8_t>* found = nullptr;
    if (std::strcmp(type, "CMP") == 0 && std::strcmp(name, "Whole") == 0) found = &gWholeMap;
    if (std::strcmp(type, "CMP") == 0 && std::strcmp(name, "Cut") == 0) found = &gCutMap;
    if (!found) return nullptr;
    *size = found->size();
    return found->data();
}

// The neutral map with 40 added to each red and capped at 255, so a red of 230 becomes 255 instead
// of wrapping to 14. It differs visibly from the neutral map, which lets a test tell which of the
// two is in use.
ColorMap WarmMap() {
    ColorMap map = NeutralColorMap();
    for (auto& group : map.colors)
        for (auto& level : group)
            for (MapColor& c : level) c.red = static_cast<std::uint8_t>(std::min(255, c.red + 40));
    return map;
}

TEST(ColorCorrectorTest, AMissingOrCutMapFallsBackToTheNeutralMapAndSaysSo) {
    const auto whole = ColorMapBytes(WarmMap());
    gWholeMap.assign(whole.begin(), whole.end());
    // 600 bytes are fewer than the 1438 of a whole map, so this one has to be refused; both
    // figures come back in the expected debug text.
    gCutMap.assign(whole.begin(), whole.begin() + 600);
    struct Case {
        const char* name;
        int result;
        bool warm;
        const char* box;  // the debug text, or null for none
    };
    const Case cases[] = {
        {"Whole", 1, true, nullptr},
        {"Cut", 0, false, "ColorMap Cut holds 600 bytes of 1438: the neutral colour map is used"},
        {"Missing", 0, false, "ColorMap Missing missing: the neutral colour map is used"},
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so that the message count below covers this load alone.
        platform::MessageRecorder boxes;
        CanvasRun run(4, 4);
        ColorCorrector corrector(&run.context);
        corrector.SetMap(WarmMap());  // an earlier map must not survive a failed load
        EXPECT_EQ(corrector.LoadMap(&TestLookup, c.name), c.result) << c.name;
        EXPECT_EQ(corrector.Map(), c.warm ? WarmMap() : NeutralColorMap()) << c.name;
        const auto messages = boxes.Messages();
        if (c.box) {
            ASSERT_EQ(messages.size(), 1u) << c.name;
            EXPECT_EQ(messages[0].caption, "Debug");
            EXPECT_EQ(messages[0].text, c.box);
        } else {
            EXPECT_TRUE(messages.empty()) << c.name;
        }
    }
    platform::MessageRecorder boxes;
    CanvasRun run(4, 4);
    ColorCorrector corrector(&run.context);
    // A null lookup has to be handled like a missing resource: result 0 and the neutral map.
    EXPECT_EQ(corrector.LoadMap(nullptr, "ColorMap"), 0) << "no lookup at all";
    EXPECT_EQ(corrector.Map(), NeutralColorMap());
}

TEST(ColorCorrectorTest, ANewCorrectorPaintsWithTheNeutralMap) {
    CanvasRun run(4, 4);
    const ColorCorrector corrector(&run.context);
    EXPECT_EQ(corrector.Map(), NeutralColorMap());
    // Build has not been called, so the constructor alone must leave usable tables. A difference
    // of 2 per channel is accepted, since the colour need not come back exactly.
    EXPECT_LE(Distance(Recolored(corrector, {120, 90, 60}), {120, 90, 60}), 2);
}

TEST(ColorCorrectorTest, ShiftsSteerHowFarLightnessFollowsTheTargetHistogram) {
    // A dark picture (lightness 20..80) against a flat target: matching
    // spreads it, and the shift says how far the table goes.
    CanvasRun run(40, 32);
    // x + y runs from 0 to 39 + 31 = 70, so the grey runs from 20 to 20 + 60 = 80.
    run.Fill([](int x, int y, std::uint8_t* p) { p[0] = p[1] = p[2] = static_cast<std::uint8_t>(20 + (x + y) * 60 / 70); });
    run.Analyse();
    struct Case {
        int mapShift;
        double histLight;
        const char* what;
    };
    // Each call builds a new corrector on the same analysis, so a table depends on the two shifts
    // alone and nothing carries over from the call before.
    auto tableOf = [&](int mapShift, double histLight) {
        ColorMap map = NeutralColorMap();
        map.lightnessShift = mapShift;
        ColorCorrector corrector(&run.context);
        corrector.SetMap(map);
        corrector.Build(histLight, 0);
        EXPECT_EQ(corrector.ChromaTable(), Identity()) << "chroma shift 0";
        return corrector.LightnessTable();
    };
    EXPECT_EQ(tableOf(0, 0), Identity()) << "shift 0 keeps the identity";
    // -3 + 2.5 = -0.5, which is raised to 0 and so gives the identity again.
    EXPECT_EQ(tableOf(-3, 2.5), Identity()) << "a negative sum is kept at 0";
    const Curve full = tableOf(8, 0);
    EXPECT_EQ(tableOf(0, 8), full) << "HistLight adds to the map's shift";
    // 6 + 5 = 11, which is cut to 8, so the table equals the one for a plain shift of 8.
    EXPECT_EQ(tableOf(6, 5), full) << "the sum is kept at 8";
    // Even at the full shift the two ends of the table stay in place, so black stays black and
    // white stays white.
    EXPECT_EQ(full[0], 0);
    EXPECT_EQ(full[255], 255);
    EXPECT_GT(full[50], 100) << "the dark picture is spread toward the light";
    const Curve half = tableOf(4, 0);
    EXPECT_GT(half[50], 50);
    // A shift of 4 has to land strictly between the identity's 50 and the full table's entry,
    // which shows that the shift blends and does not merely switch matching on.
    EXPECT_LT(half[50], full[50]);
}

TEST(ColorCorrectorTest, Hue251LiesBetweenTheLastGroupAndTheFirst) {
    ColorMap map = NeutralColorMap();
    map.colors[11][2][1] = {10, 20, 30};
    map.colors[0][2][1] = {220, 110, 51};
    CanvasRun run(4, 4);
    ColorCorrector corrector(&run.context);
    corrector.SetMap(map);
    corrector.Build(0, 0);
    // Groups stand 21 hues apart: group 11 is at 231 and group 0 at 252, which is hue 0 again. Hue
    // 251 is therefore 20/21 of the way: red 10 + 200 = 210, green 20 + 85 = 105 with the fraction
    // dropped, blue 30 + 20 = 50.
    EXPECT_EQ(corrector.TableColor(251, 2, 1), (MapColor{10 + 210 * 20 / 21, 20 + 90 * 20 / 21, 30 + 21 * 20 / 21}));
    EXPECT_EQ(corrector.TableColor(231, 2, 1), (MapColor{10, 20, 30}));
    EXPECT_EQ(corrector.TableColor(0, 2, 1), (MapColor{220, 110, 51}));
}

TEST(ColorCorrectorTest, GreyishPixelsAndTheDarkAndLightLimits) {
    struct Case {
        const char* what;
        int lowChromaLimit, darkLimit, lightLimit, mode;
        MapColor in;
        // Picks the check: true expects the input back within 1 per channel, false expects the
        // magenta of mode 5 or, in another mode, a stronger green.
        bool staysAsItIs;
    };
    // Mid 101 gives the lightness hue 50 + 168 = 218: magenta, red and blue above green.
    const Case cases[] = {
        {"limit 0: never greyish", 0, 0, 255, 5, {100, 102, 100}, true},
        {"below the limit: lightness hue", 10, 0, 255, 5, {100, 102, 100}, false},
        {"mean 40 is below mean low: not greyish", 60, 0, 255, 5, {40, 40, 40}, true},
        {"dark limit: grey keeps chroma 0", 60, 60, 255, 5, {40, 40, 40}, true},
        {"mode 4 without focus keeps its hue", 10, 0, 255, 4, {100, 102, 100}, false},
    };
    for (const Case& c : cases) {
        ColorMap map = NeutralColorMap();
        map.lowChromaLimit = c.lowChromaLimit;
        map.darkLimit = c.darkLimit;
        map.lightLimit = c.lightLimit;
        CanvasRun run(4, 4);
        ColorCorrector corrector(&run.context);
        corrector.SetMap(map);
        // The mode is set before Build, as the map is, so that the tables and the low colour
        // settings belong together when Recolored runs.
        corrector.SetLowColorMode(c.mode, 50, 256);
        corrector.Build(0, 0);
        const MapColor out = Recolored(corrector, c.in);
        if (c.staysAsItIs) {
            EXPECT_LE(Distance(out, c.in), 1) << c.what;
        } else if (c.mode == 5) {
            EXPECT_GT(out.red, out.green) << c.what;
            EXPECT_GT(out.blue, out.green) << c.what;
        } else {
            EXPECT_GT(out.green, out.red) << c.what << ": stays green, chroma raised to the limit";
            // The input's green leads its red by only 2. With the limit at 10 the lead has to grow
            // to about 10, and asking for 8 leaves room for rounding.
            EXPECT_GE(out.green - out.red, 8) << c.what;
        }
    }
}

TEST(ColorCorrectorTest, ApplyMatchesRecolorWithoutFocusSettings) {
    CanvasRun run(37, 23);
    // Blue reaches 36 * 7 = 252 and green 22 * 11 = 242, while x * y goes up to 792 and wraps at
    // 256, so neighbouring pixels get widely different reds.
    run.Fill([](int x, int y, std::uint8_t* p) {
        p[0] = static_cast<std::uint8_t>(x * 7), p[1] = static_cast<std::uint8_t>(y * 11), p[2] = static_cast<std::uint8_t>(x * y);
    });
    // The colours are saved first because Apply overwrites the canvas in place.
    std::vector<MapColor> before;
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x) before.push_back(run.At(x, y));
    ColorCorrector corrector(&run.context);
    corrector.SetMap(WarmMap());
    corrector.Build(0, 0);
    ASSERT_EQ(corrector.Apply(), 1);
    // i follows the row by row order in which before was filled, so pixel (x, y) is compared with
    // entry y * 37 + x. The ASSERT stops at the first mismatch instead of reporting hundreds.
    for (int y = 0, i = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x, ++i) ASSERT_EQ(run.At(x, y), Recolored(corrector, before[i])) << x << "," << y;
}

TEST(ColorCorrectorTest, BlackWhiteOverTheWholeFocusRangeLeavesOnlyBlackAndWhite) {
    CanvasRun run(32, 16);
    // Blue climbs to 248 across the columns and green to 240 down the rows, so the picture holds
    // both dark and light pixels and each side of the threshold is met.
    run.Fill([](int x, int y, std::uint8_t* p) { p[0] = static_cast<std::uint8_t>(8 * x), p[1] = static_cast<std::uint8_t>(16 * y), p[2] = 90; });
    ColorCorrector corrector(&run.context);
    // The range 0..255 covers every value a focus byte can have, so the result does not depend on
    // what the focus plane holds.
    corrector.SetBlackWhite(256, 128, 0, 255);
    corrector.Build(0, 0);
    ASSERT_EQ(corrector.Apply(), 1);
    int white = 0, black = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) {
            const MapColor c = run.At(x, y);
            if (c == MapColor{255, 255, 255}) ++white;
            else if (c == MapColor{0, 0, 0}) ++black;
            else ADD_FAILURE() << x << "," << y << " is neither black nor white";
        }
    // Without these two checks a canvas painted entirely in one of the two colours would pass.
    EXPECT_GT(white, 0);
    EXPECT_GT(black, 0);
}

TEST(ColorCorrectorTest, GroundTintIsFullAtTheCentreAndFadesToTheEdgesOfAWideCanvas) {
    // 640 columns: (320)^4 overflows 32 bits.
    const int w = 640, h = 40;
    CanvasRun run(w, h);
    // An even grey, so that any difference between pixels comes from the tint.
    run.Fill([](int, int, std::uint8_t* p) { p[0] = p[1] = p[2] = 128; });
    ColorCorrector corrector(&run.context);
    corrector.SetGround(200, 40, 0, Constant(255), Identity());
    corrector.Build(0, 0);
    ASSERT_EQ(corrector.Apply(), 1);
    EXPECT_EQ(run.At(w / 2, h / 2), (MapColor{200, 40, 0})) << "strength 256 at the centre";
    // The middle of the left edge: e = 2/3 x 256 = 170, strength 256 - 170.
    const int s = 256 - 170;
    // With s = 86 the grey 128 moves 86/256 of the way to the ground colour: red 128 + 24 = 152,
    // green 128 - 29 = 99, blue 128 - 43 = 85, fractions dropped.
    EXPECT_EQ(run.At(0, h / 2), (MapColor{static_cast<std::uint8_t>(128 + 72 * s / 256),
                                          static_cast<std::uint8_t>(128 - 88 * s / 256),
                                          static_cast<std::uint8_t>(128 - 128 * s / 256)}));
    // Red rises from 128 toward 200 as the tint strengthens, so it may not drop on the way to the
    // centre. Equal neighbours are allowed, because the strength is rounded to whole steps.
    for (int x = 1; x <= w / 2; ++x) EXPECT_GE(run.At(x, h / 2).red, run.At(x - 1, h / 2).red) << x;
}

TEST(ColorCorrectorTest, CurveTablesAreCopiedWhenSet) {
    CanvasRun run(8, 8);
    run.Fill([](int x, int y, std::uint8_t* p) { p[0] = static_cast<std::uint8_t>(30 * x), p[1] = 90, p[2] = static_cast<std::uint8_t>(30 * y); });
    // Every call paints its own copy of the picture with its own corrector. configure has returned
    // before Build runs, so the curves it declared no longer exist by then.
    auto painted = [&](auto configure) {
        CanvasRun copy(8, 8);
        EXPECT_EQ(IMAGE_CopyRect(&copy.canvas, &run.canvas, nullptr, nullptr), 1);
        ColorCorrector corrector(&copy.context);
        configure(corrector);
        corrector.Build(0, 0);
        corrector.Apply();
        std::vector<MapColor> out;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) out.push_back(copy.At(x, y));
        return out;
    };
    // The caller's tables change (or go out of scope) after the setters.
    const auto fromChangedTables = painted([](ColorCorrector& c) {
        Curve light = Constant(200), croma = Constant(40), shift = Constant(150), high = Constant(220);
        c.SetLightCroma(croma, light);
        c.SetShiftHue(shift);
        c.SetFocusTables(high, high, high, high, high);
        c.SetGround(10, 20, 30, high, high);
        // Zeroing the curves after the setters makes a corrector that kept references paint
        // differently from the steady run below.
        for (Curve* t : {&light, &croma, &shift, &high}) t->fill(0);
    });
    const auto fromSteadyTables = painted([](ColorCorrector& c) {
        const Curve light = Constant(200), croma = Constant(40), shift = Constant(150), high = Constant(220);
        c.SetLightCroma(croma, light);
        c.SetShiftHue(shift);
        c.SetFocusTables(high, high, high, high, high);
        c.SetGround(10, 20, 30, high, high);
    });
    EXPECT_EQ(fromChangedTables, fromSteadyTables);
}

TEST(ColorCorrectorTest, ACancelStopsAfterTheRowUnderWay) {
    CanvasRun run(16, 8);
    run.Fill([](int, int, std::uint8_t* p) { p[0] = 10, p[1] = 200, p[2] = 10; });
    ColorCorrector corrector(&run.context);
    corrector.SetMap(WarmMap());
    corrector.Build(0, 0);
    // Set after Build and before Apply, so the flag is already up when the first row starts. That
    // row is still finished, and Apply then returns 0.
    run.cancel = 1;
    EXPECT_EQ(corrector.Apply(), 0);
    EXPECT_NE(run.At(5, 0), (MapColor{10, 200, 10})) << "row 0 was corrected";
    EXPECT_EQ(run.At(5, 1), (MapColor{10, 200, 10})) << "row 1 was not";
}

TEST(ColorCorrectorTest, WithoutAContextOrA24BitFrontCanvasApplyFailsAndChangesNothing) {
    // SetMap and Build have to work without a context; Apply is the call that refuses.
    ColorCorrector alone(nullptr);
    alone.SetMap(WarmMap());
    alone.Build(0, 0);
    EXPECT_EQ(alone.Apply(), support::kBadParameters) << "no context";

    struct Case {
        const char* name;
        int bits;      // of the front canvas; 0: never created
        bool behind;   // the 24-bit canvas is the back one, no front canvas
    };
    for (const Case c : {Case{"8-bit front canvas", 8, false}, Case{"front canvas never created", 0, false},
                         Case{"no front canvas", 24, true}}) {
        CanvasRun run(16, 8);
        run.Fill([](int, int, std::uint8_t* p) { p[0] = 10, p[1] = 200, p[2] = 10; });
        Image front;
        if (c.bits) CreatePicture(front, 16, 8, c.bits);
        // The usable canvas is placed at the back in all three cases, so an Apply that fell back
        // to it would be caught by the pixel check at the end.
        if (c.behind) {
            run.context.canvasB = &run.canvas;
            run.context.canvasA = nullptr;
        } else {
            run.context.canvasA = &front;
            run.context.canvasB = &run.canvas;
        }
        ColorCorrector corrector(&run.context);
        corrector.SetMap(WarmMap());
        corrector.Build(0, 0);
        EXPECT_EQ(corrector.Apply(), support::kBadParameters) << c.name;
        EXPECT_EQ(run.At(5, 3), (MapColor{10, 200, 10})) << c.name << ": the other canvas is left alone";
    }
}

TEST(ColorCorrectorTest, HostileAnalysisHuesStayOnTheCircle) {
    // Mode 1 takes the dominant hue of the analysis, which may come from the
    // host's cache: whatever it says, the lookup stays inside the colour
    // table (ASan watches) and the hue is taken on the circle.
    CanvasRun run(40, 32);
    run.Fill([](int x, int, std::uint8_t* p) { p[0] = static_cast<std::uint8_t>(6 * x), p[1] = 40, p[2] = 200; });
    run.Analyse();
    std::vector<std::uint8_t> cache(static_cast<std::size_t>(run.abstract->CacheBytes()));
    // With 1 as the last argument Cache writes the analysis into the buffer; the call with 0 in
    // the loop loads the altered buffer back.
    ASSERT_EQ(run.abstract->Cache(cache.data(), std::int64_t(cache.size()), 1), 1);
    // Both values are hue 42 on a circle of 252: the first is a million full turns plus 42, and
    // -210 + 252 = 42.
    for (int hue : {1000000 * 252 + 42, -210}) {
        // The cache is addressed in 32-bit words, hence the factor 4; this word holds the dominant
        // hue.
        support::WriteWord32(cache.data() + 4 * (summary::kDominant + 3), hue);
        ASSERT_EQ(run.abstract->Cache(cache.data(), std::int64_t(cache.size()), 0), 1);
        ColorMap map = NeutralColorMap();
        map.lowChromaLimit = 30000;  // every pixel greyish, its chroma kept to a byte
        ColorCorrector corrector(&run.context);
        corrector.SetMap(map);
        corrector.SetLowColorMode(1, 0, 256);
        corrector.Build(0, 0);
        const MapColor out = Recolored(corrector, {100, 100, 100});
        // Hue 42 of 252 is a sixth of the circle, 60 degrees, where red and green are equal and
        // blue is lower.
        EXPECT_EQ(out.red, out.green) << hue << ": hue 42, yellow";
        EXPECT_GT(out.green, out.blue) << hue;
        EXPECT_EQ(corrector.Apply(), 1);
    }
}

}  // namespace
}  // namespace canvora::engine2
