/*
 * Paints small synthetic pictures, runs the filter pass on them and compares the resulting bytes
 * with hand-computed colours or with a slow model of the same pass. PassRun owns the canvases,
 * focus plane and analysis; its painting methods fill the inputs, and Filter then makes canvasA
 * the source, canvasB the target and returns canvasB's rows. ReferencePass works on the same
 * fixture: it prepares the blurred reference, calls ReferenceWalk where the focus and difference
 * gates allow, then smooths and sharpens each pixel. Both write canvasB and the working copy, so
 * comparing them takes two fixtures painted alike. The random tests use fixed seeds, so a failure
 * repeats.
 */
#include "engine2/filters/filter_pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/color/color_models.h"
#include "engine/planes/image_plane.h"
#include "engine2/analysis/abstract.h"
#include "engine2/analysis/canvas_row_sampler.h"
#include "engine2/filters/painter_filters.h"
#include "engine2/standalone_run.h"
#include "imaging/testing/test_pictures.h"
#include "imaging/scale/image_scale.h"
#include "support/ka_failure.h"

namespace canvora::engine2 {
namespace {

using canvora::engine::PlaneOf;
using canvora::imaging::ColorHcl;
using canvora::imaging::testing::CreatePicture;
using canvora::imaging::testing::StoredRows;

struct Bgr {
    int b, g, r;
    bool operator==(const Bgr&) const = default;
};

// The test framework finds this operator through the namespace of Bgr and uses it to print colours
// in failure messages, so it has to stay beside the type.
std::ostream& operator<<(std::ostream& out, const Bgr& c) {
    return out << "(B " << c.b << ", G " << c.g << ", R " << c.r << ")";
}

using ColourAt = std::function<Bgr(int x, int y)>;
using ValueAt = std::function<int(int x, int y)>;

ColourAt Uniform(Bgr c) {
    return [c](int, int) { return c; };
}
ValueAt Everywhere(int v) {
    return [v](int, int) { return v; };
}

// The two overloads are told apart by what the callable returns, a Bgr or an int. Both call it row
// by row from row 0 with x rising, so a callable that draws random numbers gives the same picture
// for the same seed. Values are cut to their low 8 bits rather than clamped, so callers keep them
// in 0..255.
void Paint(Image& image, const ColourAt& colour) {
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Bgr c = colour(x, y);
            std::uint8_t* p = image.GetRow(y, x);
            p[0] = static_cast<std::uint8_t>(c.b), p[1] = static_cast<std::uint8_t>(c.g),
            p[2] = static_cast<std::uint8_t>(c.r);
        }
}

void Paint(Image& image, const ValueAt& value) {
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) *image.GetRow(y, x) = static_cast<std::uint8_t>(value(x, y));
}

Bgr PixelAt(Image& image, int x, int y) {
    const std::uint8_t* p = image.GetRow(y, x);
    return {p[0], p[1], p[2]};
}

// A painting run's context as the filter pass sees it: canvases of w x h,
// the focus plane, and an analysis of aw x ah whose analysis picture (the
// reference before blurring) and edge map the test paints.
struct PassRun {
    // Has to be declared before the references below: members are initialised in declaration
    // order, and each of those references binds to something inside this one.
    StandaloneRun run;
    Image focus;
    PaintContext& context = run.context;
    Image& analysis = run.analysis;
    Image& canvasA = run.canvasA;
    Image& canvasB = run.canvasB;
    std::unique_ptr<Abstract>& abstract = run.abstract;
    int& cancel = run.cancel;

    // The context is given the address of the member focus, and the members above refer into run,
    // so a PassRun must stay where it was built; the tests make it as a local and pass it by
    // reference.
    PassRun(int w, int h, int aw, int ah) : run(w, h, aw, ah) {
        CreatePicture(focus, w, h, 8);
        context.focusPlane = &focus;
    }

    void Picture(const ColourAt& colour) { Paint(canvasA, colour); }
    void Reference(const ColourAt& colour) { Paint(analysis, colour); }
    void Focus(const ValueAt& value) { Paint(focus, value); }
    void Edges(const ValueAt& value) { Paint(*abstract->EdgeMap(), value); }

    // Sets front on each call, so a test that needs the other direction has to build FilterPass
    // itself. A fresh pass is made each time and therefore sees whatever the test changed in the
    // context since the last call. canvasA stays the source, so several calls on one fixture start
    // from the same picture.
    std::vector<std::uint8_t> Filter(const FilterPassParams& params) {
        context.front = 1;
        FilterPass(&context).Apply(params);
        return StoredRows(canvasB);
    }
};

ByteCurve Flat(int v) {
    ByteCurve c;
    c.fill(static_cast<std::uint8_t>(v));
    return c;
}

// Both ends are exact, so Ramp(0, 255) is the identity table. A falling ramp works too, its
// negative step truncating toward zero: Ramp(10, 0) at 128 is 10 + (-1280 / 255) = 10 - 5 = 5.
ByteCurve Ramp(int from, int to) {
    ByteCurve c;
    for (int i = 0; i < 256; ++i) c[i] = static_cast<std::uint8_t>(from + (to - from) * i / 255);
    return c;
}

FilterPassParams NoWalk() { return FilterPassParams{}; }  // emsMinFocus 256: no focus is above it

// A minimum focus of -1 lets even focus 0 through, because the gate asks for focus strictly above
// it, and a minimum difference of 0 is met by any pixel. The three arguments are stored unclamped,
// which lets the tests hand the pass values outside its ranges.
FilterPassParams Walk(int length, int directions, int protect) {
    FilterPassParams p;
    p.emsMinFocus = -1;
    p.emsMinDiff = 0;
    p.emsLength = length;
    p.emsNumVec = directions;
    p.emsProtect = protect;
    return p;
}

// ---------------------------------------------------------------------------
// The pass as its description reads, pixel by pixel: the analysis's own
// samplers, a walk that keeps its samples in fixed buffers of 257 entries
// and sums squared differences member by member, and the colour models.

void ReferenceWalk(Image& source, int x, int y, int col[3], const FilterPassParams& p) {
    const int dx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
    const int dy[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    const int length = std::clamp(p.emsLength, 4, 256);
    const int half = length / 2;
    // Computed in 64 bits because the tests set emsProtect as high as INT_MAX. The largest
    // possible distance is 3 x 255 = 765, so a protect of 255 or more ends no walk, while a
    // negative one ends each walk at its first sample beyond half, even one of equal colour.
    const long long protectLimit = 3LL * p.emsProtect;
    const int n = p.emsNumVec >= 1 && p.emsNumVec <= 8 ? p.emsNumVec : 8;
    // The variance of three byte channels stays far below INT_MAX, so the first direction walked
    // is always taken. best starts as the pixel's own colour, which is what remains when every
    // direction is skipped.
    long long minVar = INT_MAX;
    int best[3] = {col[0], col[1], col[2]};
    int meanSum[3] = {0, 0, 0};
    int used = 0;
    for (int j = 0; j < n; ++j) {
        const int ex = x + dx[j] * length, ey = y + dy[j] * length;
        // Testing the end alone is enough: the walk is straight and starts inside, so each step
        // between is inside too. A direction whose end is outside is dropped even if the protect
        // limit would have stopped it earlier.
        if (ex < 0 || ex >= source.width || ey < 0 || ey >= source.height) continue;
        // Room for the pixel itself plus the longest walk of 256 samples. Entry 0 holds the pixel,
        // so it counts in the mean and the variance of every direction.
        int members[3][257];
        int count = 1;
        for (int c = 0; c < 3; ++c) members[c][0] = col[c];
        for (int k = 1; k <= length; ++k) {
            const std::uint8_t* s = source.GetRow(y + dy[j] * k, x + dx[j] * k);
            const long long distance = std::abs(s[0] - col[0]) + std::abs(s[1] - col[1]) + std::abs(s[2] - col[2]);
            // The sample that ends the walk is left out of the sums. With length 5, half is 2:
            // samples 1 and 2 count whatever their colour, and 3 to 5 are tested. The distance is
            // measured from the original pixel, since col is not changed until all directions are
            // done.
            if (k > half && distance > protectLimit) break;
            for (int c = 0; c < 3; ++c) members[c][count] = s[c];
            ++count;
        }
        int mean[3];
        long long squares = 0;
        for (int c = 0; c < 3; ++c) {
            int sum = 0;
            for (int i = 0; i < count; ++i) sum += members[c][i];
            // The deviations are taken from the truncated mean, so the shortcut of squares minus
            // count x mean x mean would not match. For values 1 and 2 the mean is 1 and the
            // deviations sum to 0 + 1 = 1, while the shortcut gives 5 - 2 = 3.
            mean[c] = sum / count;
            for (int i = 0; i < count; ++i) squares += (members[c][i] - mean[c]) * (members[c][i] - mean[c]);
            meanSum[c] += mean[c];
        }
        ++used;
        // Dividing with truncation turns differences smaller than one into ties, and the strict
        // comparison below gives a tie to the earlier direction. A faster version has to round
        // here in the same way to choose the same walk.
        const long long variance = squares / count;
        if (variance < minVar) {
            minVar = variance;
            std::copy(mean, mean + 3, best);
        }
    }
    std::copy(best, best + 3, col);
    // With no direction walked there is no mean of means to move away from; the test on used also
    // keeps the division below from dividing by zero.
    if (!p.emsContrast || used == 0) return;
    for (int c = 0; c < 3; ++c) {
        // meanSum covers every direction walked, the winner included, and is divided by the number
        // walked, not by n. A difference of 0 takes the subtracting branch, so a table whose entry
        // 0 is not zero darkens even a flat area.
        const int d = col[c] - meanSum[c] / used;
        col[c] = d > 0 ? std::min(255, col[c] + (*p.emsContrast)[d]) : std::max(0, col[c] - (*p.emsContrast)[-d]);
    }
}

// Moves v away from the reference by the curve's entry for the distance, scaled by e / 256 and
// truncated before it is applied. d must lie in -255..255 to index the curve. A difference of 0
// pushes down: v 100, curve[0] 100 and e 64 give 100 - 6400 / 256 = 75.
int Pushed(int v, int d, const ByteCurve& curve, int e) {
    return d > 0 ? std::min(255, v + curve[d] * e / 256) : std::max(0, v - curve[-d] * e / 256);
}

// Runs the pass the slow way on run, writing canvasB and leaving the blurred reference in the
// analysis's working copy. That copy has to be refreshed and blurred before the loop, because
// SampleColor reads from it.
std::vector<std::uint8_t> ReferencePass(PassRun& run, const FilterPassParams& p) {
    Abstract& analysis = *run.abstract;
    EXPECT_EQ(IMAGE_CopyRect(analysis.WorkingCopy(), analysis.AnalysisImage(), nullptr, nullptr), 1);
    // A spot of 0 is refused by the blur, which then leaves the fresh copy unblurred; the expected
    // return value follows from that.
    EXPECT_EQ(IMAGE_Blur(analysis.WorkingCopy(), p.spot, nullptr), p.spot > 0 ? 1 : 0);
    Image& source = run.canvasA;
    Image& target = run.canvasB;
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x) {
            const int t = *run.focus.GetRow(y, x);
            const int smooth = p.smooth[t], sharp = p.sharp[t];
            const std::uint8_t* s = source.GetRow(y, x);
            int col[3] = {s[0], s[1], s[2]};
            int ref[3];
            // SampleColor hands out red, green, blue while ref is stored blue, green, red like the
            // pixels, hence the reversed pointers.
            analysis.SampleColor(x, y, &ref[2], &ref[1], &ref[0]);
            // The gate looks at the picture's own colour, before any walk. The focus must be above
            // its minimum, whereas a difference equal to its minimum is enough.
            if (t > p.emsMinFocus &&
                std::abs(col[0] - ref[0]) + std::abs(col[1] - ref[1]) + std::abs(col[2] - ref[2]) >= p.emsMinDiff)
                ReferenceWalk(source, x, y, col, p);
            int d[3];
            // Taken after the walk but before the smoothing, and kept: the RGB sharpening below
            // still uses this distance after col has been moved toward the reference.
            for (int c = 0; c < 3; ++c) d[c] = col[c] - ref[c];
            for (int c = 0; smooth > 0 && c < 3; ++c) {
                // The weight is full up to a distance of smooth and fades to nothing at twice
                // smooth. For 107 against 100 with smooth 5 it is (10 - 7) x 256 / 5 = 153, and
                // the step -7 x 153 / 256 truncates to -4, giving 103. The loop condition keeps a
                // smooth of 0 out of the division.
                int w = ((2 * smooth - std::abs(d[c])) * 256) / smooth;
                if (w > 0) {
                    w = std::min(w, 256);
                    col[c] = col[c] + (ref[c] - col[c]) * w / 256;
                }
            }
            int e = 0;
            if (sharp > 0) e = p.edgeDetect[analysis.SampleEdge(x, y)] * sharp / 256;
            ColorHcl c{col[2], col[1], col[0], 0, 0, 0}, r{ref[2], ref[1], ref[0], 0, 0, 0};
            if (!p.useHsv) {
                // Without a hue step this branch never converts to HSV and back, so a pixel with
                // nothing to do keeps its exact bytes.
                if (e > 0)
                    for (int k = 0; k < 3; ++k) col[k] = Pushed(col[k], d[k], p.edgeCurve, e);
                if (p.hueStep) {
                    // Rebuilt because the sharpening above may have changed col since c was
                    // filled.
                    c = {col[2], col[1], col[0], 0, 0, 0};
                    engine::RgbToHsv(&c);
                    engine::RgbToHsv(&r);
                    if (c.chroma < r.chroma) c.hue = r.hue;
                    engine::HsvToRgb(&c);
                    col[0] = c.blue, col[1] = c.green, col[2] = c.red;
                }
            } else {
                engine::RgbToHsv(&c);
                engine::RgbToHsv(&r);
                // Here the distance is that of the smoothed pixel's value from the reference's,
                // unlike the RGB branch, which uses the distances kept from before smoothing. The
                // conversion around it runs for each pixel, so rounding can change a colour even
                // when no step applies.
                if (sharp > 0 && e > 0) c.lightness = Pushed(c.lightness, c.lightness - r.lightness, p.edgeCurve, e);
                if (p.hueStep == 1 && c.chroma < r.chroma) c.hue = r.hue;
                engine::HsvToRgb(&c);
                col[0] = c.blue, col[1] = c.green, col[2] = c.red;
            }
            std::uint8_t* o = target.GetRow(y, x);
            for (int k = 0; k < 3; ++k) o[k] = static_cast<std::uint8_t>(col[k]);
        }
    return StoredRows(target);
}

// ---------------------------------------------------------------------------

TEST(FilterPassTest, OneFilterStepOnAUniformPicture) {
    // Picture, reference and edges uniform, no walk: every pixel shows the
    // step alone. Colours are (B, G, R); e is the edge value.
    struct Case {
        const char* name;
        Bgr picture, reference;
        int focus;
        ByteCurve smooth, sharp, edgeDetect, edgeCurve;
        int useHsv, hueStep;
        Bgr expected;
    };
    const ByteCurve none = Flat(0);
    // Zero below focus 128 and 64 from there up, so the case with focus 50 shows that the
    // smoothing curve is indexed by the focus.
    const ByteCurve subjectOnly = [] {
        ByteCurve c = Flat(0);
        std::fill(c.begin() + 128, c.end(), 64);
        return c;
    }();
    // The last case traced: e is 200 x 128 / 256 = 100, the value difference is 20, and the
    // identity curve gives a push of 20 x 100 / 256 = 7, so the value goes from 120 to 127. The
    // other channels keep their ratio of 100 / 120 and land on 106. The grey reference has no
    // saturation, so the hue step leaves the hue alone.
    const Case cases[] = {
        {"nothing asked: the picture", {90, 100, 110}, {10, 20, 30}, 200, none, none, none, none, 0, 0, {90, 100, 110}},
        {"a wide smooth takes the reference", {100, 100, 100}, {120, 120, 120}, 200, Flat(64), none, none, none, 0, 0,
         {120, 120, 120}},
        {"the smooth follows the focus", {100, 100, 100}, {120, 120, 120}, 50, subjectOnly, none, none, none, 0, 0,
         {100, 100, 100}},
        {"a difference of twice the smooth is kept", {100, 100, 100}, {120, 120, 120}, 200, Flat(10), none, none,
         none, 0, 0, {100, 100, 100}},
        {"a part of the way: 20 x 192 / 256", {100, 100, 100}, {120, 120, 120}, 200, Flat(16), none, none, none, 0,
         0, {115, 115, 115}},
        {"moving down truncates toward zero", {107, 107, 107}, {100, 100, 100}, 200, Flat(5), none, none, none, 0, 0,
         {103, 103, 103}},
        {"sharpen: 120 + 50 x (200 x 128 / 256) / 256", {120, 120, 120}, {100, 100, 100}, 200, none, Flat(128),
         Flat(200), Flat(50), 0, 0, {139, 139, 139}},
        {"no edge, no sharpening", {120, 120, 120}, {100, 100, 100}, 200, none, Flat(128), Flat(0), Flat(50), 0, 0,
         {120, 120, 120}},
        {"a difference of 0 pushes down", {100, 100, 100}, {100, 100, 100}, 200, none, Flat(128), Flat(128),
         Flat(100), 0, 0, {75, 75, 75}},
        {"the push stops at 255", {250, 250, 250}, {100, 100, 100}, 200, none, Flat(255), Flat(255), Flat(255), 0, 0,
         {255, 255, 255}},
        {"the push stops at 0", {10, 10, 10}, {100, 100, 100}, 200, none, Flat(255), Flat(255), Flat(255), 0, 0,
         {0, 0, 0}},
        {"hue step: a pale pixel takes the reference's hue", {100, 100, 120}, {200, 50, 50}, 200, none, none, none,
         none, 0, 1, {120, 100, 100}},
        {"hue step: a more saturated pixel keeps its hue", {200, 50, 50}, {100, 100, 120}, 200, none, none, none,
         none, 0, 1, {200, 50, 50}},
        {"HSV: the round trip alone moves green 101 to 103", {50, 101, 200}, {50, 101, 200}, 200, none, none, none,
         none, 1, 0, {50, 103, 200}},
        {"HSV: value 120 + 20 x 100 / 256, saturation kept", {100, 100, 120}, {100, 100, 100}, 200, none,
         Flat(128), Flat(200), Ramp(0, 255), 1, 1, {106, 106, 127}},
    };
    for (const Case& c : cases) {
        PassRun run(12, 10, 6, 5);
        run.Picture(Uniform(c.picture));
        run.Reference(Uniform(c.reference));
        run.Focus(Everywhere(c.focus));
        // The value itself does not matter, since every edgeDetect curve in the table is flat.
        run.Edges(Everywhere(77));
        FilterPassParams p = NoWalk();
        p.smooth = c.smooth, p.sharp = c.sharp, p.edgeDetect = c.edgeDetect, p.edgeCurve = c.edgeCurve;
        p.useHsv = c.useHsv, p.hueStep = c.hueStep;
        run.Filter(p);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 12; ++x) ASSERT_EQ(PixelAt(run.canvasB, x, y), c.expected) << c.name << " at " << x << "," << y;
    }
}

TEST(FilterPassTest, WithoutSmoothOrSharpenOnlyTheHsvModesChangeAPictureTheWalkLeaves) {
    PassRun run(24, 16, 12, 8);
    std::mt19937 random(5);
    // The members of a braced list are evaluated from left to right, so the draws go to blue,
    // green and red in a fixed order.
    run.Picture([&](int, int) {
        return Bgr{int(random() % 256), int(random() % 256), int(random() % 256)};
    });
    run.Reference(Uniform({128, 128, 128}));
    run.Focus(Everywhere(255));
    const auto before = StoredRows(run.canvasA);
    FilterPassParams p = NoWalk();
    EXPECT_EQ(run.Filter(p), before) << "mode 1 with nothing to do copies the picture";
    p.hueStep = 0, p.useHsv = 1;
    EXPECT_NE(run.Filter(p), before) << "the HSV modes convert every pixel there and back";
}

// The walk's cases on small pictures: one pixel of interest at (x, y); only
// directions 0..3 and 4..7 reach where the test says.
struct WalkCase {
    const char* name;
    ColourAt picture;
    int x, y;
    FilterPassParams params;
    Bgr expected;
};

Bgr Grey(int v) { return {v, v, v}; }

TEST(FilterPassTest, TheWalkTakesTheCalmestDirection) {
    // Pixel (10, 10) of 21 x 21, grey 150; L = 4. Everything is a 0/255
    // checkerboard (restless) except the lines the case names.
    const auto checker = [](int x, int y) { return Grey((x + y) % 2 ? 255 : 0); };
    // Right of the pixel 200, above it 100: equal spread, different means.
    const ColourAt tie = [=](int x, int y) {
        // Both walks deviate by 40 once and by 10 four times, which gives 3 x 2000 / 5 = 1200
        // each, with means 190 and 110. The checkerboard is constant along the diagonals, but the
        // drop from 150 to 0 still costs 3 x 18000 / 5 = 10800, so those directions cannot win.
        if (x == 10 && y == 10) return Grey(150);
        if (y == 10 && x > 10) return Grey(200);
        if (x == 10 && y > 10) return Grey(100);
        return checker(x, y);
    };
    // Down-left of the pixel (direction 5) flat 150; right 160.
    const ColourAt downLeft = [=](int x, int y) {
        if (x == y && x <= 10) return Grey(150);
        if (y == 10 && x > 10) return Grey(160);
        return checker(x, y);
    };
    // To the right: 100 for the first half, 200 beyond it.
    const ColourAt edgeBeyondHalf = [=](int x, int y) {
        // With length 4, columns 11 and 12 are within the first half and 13 and 14 beyond it.
        // Those two are 3 x 100 = 300 away: over the limit of 30 that protect 10 gives, under the
        // 765 of protect 255.
        if (y == 10 && x >= 10) return Grey(x <= 12 ? 100 : 200);
        return checker(x, y);
    };
    // To the right: 200 inside the first half, 100 elsewhere.
    const ColourAt spikeInFirstHalf = [=](int x, int y) {
        // The case uses protect 0. Column 11 still counts because it is within the first half, and
        // columns 13 and 14 pass at distance 0, so the mean is (4 x 100 + 200) / 5 = 120.
        if (y == 10 && x >= 10) return Grey(x == 11 ? 200 : 100);
        return checker(x, y);
    };
    // In the last case length 11 takes column and row 10 to 21 or to -1, both just outside a 21 x
    // 21 picture, so none of the eight directions is walked.
    const WalkCase cases[] = {
        {"equal variances: the earlier direction (right) wins", tie, 10, 10, Walk(4, 8, 255), Grey(190)},
        {"all 8 directions find the flat one down-left", downLeft, 10, 10, Walk(4, 8, 255), Grey(150)},
        {"0 directions means all 8", downLeft, 10, 10, Walk(4, 0, 255), Grey(150)},
        {"-3 directions means all 8", downLeft, 10, 10, Walk(4, -3, 255), Grey(150)},
        {"9 directions means all 8", downLeft, 10, 10, Walk(4, 9, 255), Grey(150)},
        {"4 directions keep 0..3: right is the calmest of those", downLeft, 10, 10, Walk(4, 4, 255), Grey(158)},
        {"beyond half, a far sample ends the walk", edgeBeyondHalf, 10, 10, Walk(4, 1, 10), Grey(100)},
        {"a protect of 255 never ends it: (3 x 100 + 2 x 200) / 5", edgeBeyondHalf, 10, 10, Walk(4, 1, 255),
         Grey(140)},
        {"within the first half every sample counts", spikeInFirstHalf, 10, 10, Walk(4, 1, 0), Grey(120)},
        {"a pixel whose walks all leave the picture keeps its colour", downLeft, 10, 10, Walk(11, 8, 255),
         Grey(150)},
    };
    for (const WalkCase& c : cases) {
        PassRun run(21, 21, 8, 8);
        run.Picture(c.picture);
        run.Reference(Uniform(Grey(0)));
        run.Focus(Everywhere(255));
        run.Filter(c.params);
        EXPECT_EQ(PixelAt(run.canvasB, c.x, c.y), c.expected) << c.name;
    }
}

TEST(FilterPassTest, TheWalkRunsOnlyInFocusAndWhereThePictureLeavesTheReference) {
    struct Case {
        const char* name;
        int focus, minFocus, minDiff;
        bool walks;
    };
    const Case cases[] = {
        {"focus above the minimum", 101, 100, 0, true},
        {"focus at the minimum", 100, 100, 0, false},
        {"a minimum of 256 stops every walk", 255, 256, 0, false},
        {"difference from the reference 3 x 120 reaches 360", 255, 0, 360, true},
        {"but not 361", 255, 0, 361, false},
    };
    for (const Case& c : cases) {
        PassRun run(20, 20, 10, 10);
        // Columns of 0 and 240 alternate; pixel (10, 10) is 0 in a 240
        // column: walking, it takes the mean of its calm column walk.
        run.Picture([](int x, int y) { return Grey(x == 10 && y == 10 ? 0 : x % 2 ? 0 : 240); });
        run.Reference(Uniform(Grey(120)));
        run.Focus(Everywhere(c.focus));
        FilterPassParams p = Walk(4, 8, 255);
        p.emsMinFocus = c.minFocus, p.emsMinDiff = c.minDiff;
        run.Filter(p);
        const Bgr result = PixelAt(run.canvasB, 10, 10);
        // A walk makes the pixel (0 + 4 x 240) / 5 = 192 along its column, whose variance of 27648
        // beats the 41472 of the alternating rows and diagonals. Unwalked it stays 0, so comparing
        // with 0 is enough to tell whether the gate opened.
        EXPECT_EQ(result != Grey(0), c.walks) << c.name << ": " << result;
    }
}

TEST(FilterPassTest, ContrastMovesAwayFromTheMeanOfTheWalksMade) {
    // With a contrast table that leaves d = 0 alone and moves any other
    // difference by 50, a uniform picture must stay uniform, also within a
    // walk's length of the border where some directions are skipped.
    ByteCurve contrast = Flat(50);
    // Needed because a difference of 0 subtracts entry 0: left at 50, it would turn the uniform
    // 100 into 50.
    contrast[0] = 0;
    // Near the border the mean has to be divided by the walks made. A corner pixel walks three
    // directions; dividing their sum of 300 by 8 would give 37 and a false difference of 63.
    PassRun run(30, 20, 10, 10);
    run.Picture(Uniform(Grey(100)));
    run.Reference(Uniform(Grey(0)));
    run.Focus(Everywhere(255));
    FilterPassParams p = Walk(6, 8, 255);
    p.emsContrast = contrast;
    const auto before = StoredRows(run.canvasA);
    EXPECT_EQ(run.Filter(p), before);

    // A pixel between a dark left and a brighter right; of its five
    // directions only right and left stay inside a 5-row picture. Right is
    // calmer: (100 + 4 x 120) / 5 = 116; left (100 + 4 x 20) / 5 = 36; the
    // mean of the two walks made is 76, so 116 moves up by contrast[40].
    PassRun edge(21, 5, 8, 4);
    edge.Picture([](int x, int) { return Grey(x < 10 ? 20 : x == 10 ? 100 : 120); });
    edge.Reference(Uniform(Grey(0)));
    edge.Focus(Everywhere(255));
    // Five is the smallest count that includes left, which is direction 4. With four, right would
    // be the sole walk, the difference would be 0 and the pixel would stay at 116.
    FilterPassParams q = Walk(4, 5, 255);
    q.emsContrast = Ramp(0, 255);
    edge.Filter(q);
    EXPECT_EQ(PixelAt(edge.canvasB, 10, 2), Grey(156));
}

TEST(FilterPassTest, ParametersAtTheirClampsActLikeTheClamp) {
    // Pairs that must give the same bytes, and guards that prove the
    // fixture tells neighbouring values apart.
    struct Case {
        const char* name;
        // Each changes one field of the same base parameters, set up in the loop below, so the two
        // results of a case differ through that field alone.
        std::function<void(FilterPassParams&)> a, b;
        bool same;
    };
    const auto length = [](int v) { return [v](FilterPassParams& p) { p.emsLength = v; }; };
    const auto directions = [](int v) { return [v](FilterPassParams& p) { p.emsNumVec = v; }; };
    const auto protect = [](int v) { return [v](FilterPassParams& p) { p.emsProtect = v; }; };
    const auto spot = [](int v) { return [v](FilterPassParams& p) { p.spot = v; }; };
    const Case cases[] = {
        {"length 0 is 4", length(0), length(4), true},
        {"length -7 is 4", length(-7), length(4), true},
        {"length 300 is 256", length(300), length(256), true},
        {"length 4 is not 5 (guard)", length(4), length(5), false},
        {"length 256 is not 255 (guard)", length(256), length(255), false},
        {"directions 0 are 8", directions(0), directions(8), true},
        {"directions -1 are 8", directions(-1), directions(8), true},
        {"directions 100 are 8", directions(100), directions(8), true},
        {"directions 7 are not 8 (guard)", directions(7), directions(8), false},
        {"protect INT_MAX is 255", protect(INT_MAX), protect(255), true},
        {"protect 300 is 255", protect(300), protect(255), true},
        {"protect INT_MIN is -1", protect(INT_MIN), protect(-1), true},
        {"protect -1 is not 0 (guard)", protect(-1), protect(0), false},
        {"protect 254 is not 255 (guard)", protect(254), protect(255), false},
        {"spot -3 is 0", spot(-3), spot(0), true},
        {"spot INT_MAX is the largest", spot(INT_MAX), spot(FilterPass::kMaxSpot), true},
        {"spot 1 is not 0 (guard)", spot(1), spot(0), false},
    };
    // 600 x 12: walks of 256 fit horizontally around the middle columns.
    // Black next to white (765 apart) and to near-white (764) tells the
    // protect limits 762 and 765 apart.
    const Bgr palette[] = {{0, 0, 0}, {255, 255, 255}, {254, 255, 255}, {40, 220, 0}, {120, 40, 200}};
    std::mt19937 random(11);
    std::vector<Bgr> picture(600 * 12);
    for (Bgr& c : picture) c = palette[random() % 5];
    for (const Case& c : cases) {
        std::vector<std::uint8_t> results[2];
        for (int i = 0; i < 2; ++i) {
            // Built anew for each result, so nothing the first run wrote can reach the second.
            PassRun run(600, 12, 40, 6);
            run.Picture([&](int x, int y) { return picture[std::size_t(y) * 600 + x]; });
            run.Reference([](int x, int y) { return Bgr{x * 6, y * 40, 128}; });
            run.Focus(Everywhere(255));
            FilterPassParams p = Walk(5, 8, 40);
            // The smoothing carries the reference's colours into the result; the pairs that vary
            // spot rely on it, because blurring the reference would otherwise not show.
            p.smooth = Flat(30);
            (i == 0 ? c.a : c.b)(p);
            results[i] = run.Filter(p);
        }
        EXPECT_EQ(results[0] == results[1], c.same) << c.name;
    }
}

TEST(FilterPassTest, TheFastPassEqualsTheReferenceByteForByte) {
    std::mt19937 random(2024);
    auto pick = [&](std::initializer_list<int> values) { return *(values.begin() + random() % values.size()); };
    auto randomCurve = [&] {
        switch (random() % 4) {
        case 0: return Flat(0);
        case 1: return Flat(int(random() % 256));
        case 2: return Ramp(int(random() % 256), int(random() % 256));
        default: {
            ByteCurve c;
            for (auto& v : c) v = static_cast<std::uint8_t>(random() % 256);
            return c;
        }
        }
    };
    for (int round = 0; round < 80; ++round) {
        // None of these widths is a multiple of the sixteen pixels walked together: 33 leaves 1
        // over, 40 leaves 8 and 57 leaves 9.
        const int w = pick({33, 40, 57}), h = pick({32, 37, 45});
        // Analysis widths lie on both sides of the canvas widths, so the reference is sampled both
        // enlarged and reduced.
        const int aw = pick({8, 20, 32, 64}), ah = pick({8, 16, 30});
        PassRun fast(w, h, aw, ah), slow(w, h, aw, ah);
        // Blocks of colour with noise, so walks meet edges and flat stretches.
        const int noise = pick({0, 6, 40});
        std::vector<Bgr> picture(std::size_t(w) * h);
        const int blocks = int(random() % 6) + 2;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // A step to the next block sideways changes the number by 1 and a step to the next
                // block row by 3, modulo 5, so side neighbours differ in colour and walks meet
                // real edges.
                const int block = (x * blocks / w + 3 * (y * blocks / h)) % 5;
                auto jitter = [&] { return noise ? int(random() % noise) : 0; };
                picture[std::size_t(y) * w + x] = {std::min(255, block * 50 + jitter()),
                                                  std::min(255, (4 - block) * 60 + jitter()),
                                                  std::min(255, (block * 97) % 256 + jitter())};
            }
        std::vector<int> focus(std::size_t(w) * h);
        for (int& v : focus) v = int(random() % 256);
        std::vector<int> edges(std::size_t(aw) * ah);
        for (int& v : edges) v = int(random() % 256);
        const ColourAt reference = [&](int x, int y) { return Bgr{x * 255 / aw, y * 255 / ah, (x * y) % 256}; };
        for (PassRun* run : {&fast, &slow}) {
            run->Picture([&](int x, int y) { return picture[std::size_t(y) * w + x]; });
            run->Focus([&](int x, int y) { return focus[std::size_t(y) * w + x]; });
            run->Reference(reference);
            run->Edges([&](int x, int y) { return edges[std::size_t(y) * aw + x]; });
        }
        FilterPassParams p;
        // Mode 1 is RGB without a hue step, 3 is RGB with it, and 2 and 4 both give HSV with it.
        const int mode = pick({1, 2, 3, 4});
        p.useHsv = mode == 2 || mode == 4;
        p.hueStep = mode >= 2;
        p.spot = pick({0, 1, 3, 6});
        p.emsMinFocus = pick({-1, 0, 100, 200, 256});
        p.emsMinDiff = pick({0, 10, 60, 200});
        // Includes values under the minimum, odd ones whose half truncates, and 300, which is kept
        // at 256 and so is longer than every picture here: all directions are then skipped.
        p.emsLength = pick({0, 3, 4, 5, 8, 9, 13, 16, 22, 40, 300});
        p.emsProtect = pick({-5, -1, 0, 5, 20, 60, 254, 255, 1000});
        p.emsNumVec = pick({-1, 0, 1, 3, 4, 7, 8, 9});
        p.smooth = randomCurve();
        p.sharp = randomCurve();
        p.edgeDetect = randomCurve();
        p.edgeCurve = randomCurve();
        if (random() % 2) p.emsContrast = randomCurve();
        const auto expected = ReferencePass(slow, p);
        const auto actual = fast.Filter(p);
        ASSERT_EQ(actual, expected) << "round " << round << ": mode " << mode << " length " << p.emsLength
                                    << " directions " << p.emsNumVec << " protect " << p.emsProtect
                                    << " contrast " << p.emsContrast.has_value();
        EXPECT_EQ(StoredRows(*fast.abstract->WorkingCopy()), StoredRows(*slow.abstract->WorkingCopy()))
            << "the blurred reference stays in the working copy";
    }
}

TEST(FilterPassTest, TheRowSamplerReadsWhatTheAnalysisSamples) {
    struct Size {
        int w, h, aw, ah;
    };
    // The analysis is smaller than the canvas, equal to it, larger, and reduced far more in width
    // than in height.
    for (const Size s : {Size{33, 40, 8, 10}, Size{40, 40, 40, 40}, Size{37, 32, 64, 48}, Size{100, 35, 33, 32}}) {
        PassRun run(s.w, s.h, s.aw, s.ah);
        std::mt19937 random(s.w * 7 + s.aw);
        Paint(*run.abstract->WorkingCopy(), [&](int, int) {
            return Bgr{int(random() % 256), int(random() % 256), int(random() % 256)};
        });
        run.Edges([&](int, int) { return int(random() % 256); });
        CanvasRowSampler colours(PlaneOf(run.abstract->WorkingCopy()), s.w, s.h);
        CanvasRowSampler edges(PlaneOf(run.abstract->EdgeMap()), s.w, s.h);
        // Repeating row 2 after row 3 and the last rows shows that what LoadRow delivers does not
        // depend on which row was loaded before.
        for (int y : {0, 1, 2, s.h / 2, s.h - 2, s.h - 1, 3, 2}) {  // also back up
            colours.LoadRow(y);
            edges.LoadRow(y);
            for (int x = 0; x < s.w; ++x) {
                int r, g, b;
                run.abstract->SampleColor(x, y, &r, &g, &b);
                ASSERT_EQ((Bgr{colours.Row()[3 * x], colours.Row()[3 * x + 1], colours.Row()[3 * x + 2]}),
                          (Bgr{b, g, r}))
                    << x << "," << y << " of " << s.w << "x" << s.h;
                ASSERT_EQ(edges.Row()[x], run.abstract->SampleEdge(x, y)) << x << "," << y;
            }
        }
    }
}

TEST(FilterPassTest, ACancelEndsThePassAfterTheRowUnderWay) {
    PassRun run(16, 12, 8, 6);
    run.Picture(Uniform(Grey(100)));
    run.Reference(Uniform(Grey(100)));
    // A colour the pass would not produce from these inputs, so rows it did not write can be
    // recognised.
    run.canvasB.Fill(7, 7, 7);
    // Set before the pass starts, yet row 0 is expected complete: the request takes effect after a
    // row, not before the first.
    run.cancel = 1;
    run.Filter(NoWalk());
    for (int x = 0; x < 16; ++x) EXPECT_EQ(PixelAt(run.canvasB, x, 0), Grey(100));
    for (int y = 1; y < 12; ++y) EXPECT_EQ(PixelAt(run.canvasB, 3, y), Grey(7)) << "row " << y << " unwritten";
}

TEST(FilterPassTest, ReadsTheFrontCanvasAndWritesTheOther) {
    PassRun run(16, 12, 8, 6);
    run.canvasA.Fill(10, 20, 30);
    run.canvasB.Fill(40, 50, 60);
    run.Reference(Uniform(Grey(0)));
    run.context.front = 0;
    // Calls the pass directly because Filter would set front back to 1. With front 0, canvasB is
    // read and canvasA written. Fill takes red, green, blue, so the 40, 50, 60 given above reads
    // back as blue 60, green 50, red 40.
    FilterPass(&run.context).Apply(NoWalk());
    EXPECT_EQ(PixelAt(run.canvasA, 5, 5), (Bgr{60, 50, 40}));
}

TEST(FilterPassTest, RefusesAContextWithoutFittingPlanes) {
    PassRun run(16, 12, 8, 6);
    Image small;
    CreatePicture(small, 8, 12, 8);
    run.context.focusPlane = &small;
    EXPECT_THROW(FilterPass{&run.context}, support::KaFailure);
    run.context.focusPlane = nullptr;
    EXPECT_THROW(FilterPass{&run.context}, support::KaFailure);
    // The good focus plane goes back first, so the last refusal can come from the canvas alone:
    // the focus image has the right size but 8 bits a pixel.
    run.context.focusPlane = &run.focus;
    run.context.canvasB = &run.focus;
    EXPECT_THROW(FilterPass{&run.context}, support::KaFailure);
}

}  // namespace
}  // namespace canvora::engine2
