/*
 * Runs the picture analysis on small painted pictures and checks its maps, summary words, cache,
 * sampling and filters. Each test builds an AnalysisRun, which wires a context to an Abstract, and
 * the tests that read analysis results call Create or load a cache first. The filter test fills
 * the focus map by hand instead. Snapshot copies a run's results by value, so a cached run can be
 * compared with the one that wrote the cache, and a refused load with the state before it. Rows
 * are in storage order, so row 0 is the bottom of the picture.
 */
#include "engine2/analysis/abstract.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "engine/planes/image_plane.h"
#include "engine2/analysis/tests/analysis_run.h"
#include "imaging/testing/test_pictures.h"
#include "platform/message_recorder.h"

using canvora::imaging::testing::CreatePicture;
using canvora::imaging::testing::PaletteBytes;
using canvora::imaging::testing::StoredRows;

namespace canvora::engine2 {

using engine::ImagePlane;
using engine::PlaneOf;

namespace {

// A blue field with a green band along the bottom and a red disk in the
// middle: the disk is the subject.
void Scene(int w, int h, int x, int y, std::uint8_t* p) {
    // At 64 x 48 the disk has radius 12 around (32, 24) and covers rows 13 to 35, clear of the
    // green band in rows 0 to 7. The tests on outline and dominant colours rely on that gap.
    const double dx = x - w / 2.0, dy = y - h / 2.0;
    if (dx * dx + dy * dy < (h / 4.0) * (h / 4.0)) {
        p[0] = 40, p[1] = 40, p[2] = 210;
    } else if (y < h / 6) {
        p[0] = 50, p[1] = 160, p[2] = 60;
    } else {
        // Blue falls by one per row, from 192 at row 8 to 153 at row 47, so the field is not a
        // single flat colour.
        p[0] = static_cast<std::uint8_t>(200 - y), p[1] = 140, p[2] = 90;
    }
}

// Literals further down are worked out from this size (64 and 192 row bytes, the cache length, the
// changed size byte), so they have to change with it.
constexpr int kW = 64, kH = 48;

Painter ScenePainter() {
    return [](int x, int y, std::uint8_t* p) { Scene(kW, kH, x, y, p); };
}

TEST(AbstractTest, CreateMakesTheMapsAtAnalysisSize) {
    AnalysisRun run(kW, kH, ScenePainter());
    ASSERT_EQ(run.abstract->Create(), 1);
    for (Image* map : {run.abstract->LowMap(), run.abstract->FocusMap(), run.abstract->EdgeMap()}) {
        EXPECT_EQ(map->width, kW);
        EXPECT_EQ(map->height, kH);
        EXPECT_EQ(map->bitsPerPixel, 8);
    }
    const auto& s = run.abstract->Summary();
    EXPECT_EQ(s[summary::kWidth], kW);
    EXPECT_EQ(s[summary::kHeight], kH);
    EXPECT_EQ(s[summary::kMapRowBytes], 64);
    EXPECT_EQ(s[summary::kImageRowBytes], 192);
    EXPECT_EQ(run.context.abstract, run.abstract.get());
    EXPECT_GE(run.context.paletteCount, 3);
    EXPECT_LE(run.context.paletteCount, 62);
    // Every pixel is counted once in the histograms and in the statistics.
    long long hues = 0;
    for (int i = 0; i < 256; ++i) hues += s[summary::kHueHistogram + i];
    EXPECT_EQ(hues, kW * kH);
    // The first word of each statistics block is a pixel count, and the two blocks split the
    // picture without overlap.
    EXPECT_EQ(s[summary::kSubjectStatistics] + s[summary::kBackgroundStatistics], kW * kH);
}

TEST(AbstractTest, TheSubjectStandsOutAndItsOutlineIsAnEdge) {
    AnalysisRun run(kW, kH, ScenePainter());
    ASSERT_EQ(run.abstract->Create(), 1);
    const ImagePlane focus = PlaneOf(run.abstract->FocusMap());
    const ImagePlane edge = PlaneOf(run.abstract->EdgeMap());
    // Row 45, column 3 is near the top left, in the blue field rather than the green band.
    EXPECT_GT(focus.Row(kH / 2)[kW / 2], focus.Row(kH - 3)[3]) << "the disk is more subject than the corner";
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) EXPECT_LE(focus.Row(y)[x], 245) << "MakeFocus leaves 0..245, no marks";
    // Mean edge on the disk's outline against the flat field.
    double outline = 0, flat = 0;
    int outlineCount = 0, flatCount = 0;
    for (int y = 2; y < kH - 2; ++y)
        for (int x = 2; x < kW - 2; ++x) {
            const double r = std::hypot(x - kW / 2.0, y - kH / 2.0);
            // The outline is the ring within one pixel of radius 12. Flat pixels lie more than 17
            // from the centre and above row 12, which keeps the border between band and field at
            // row 8 out of their mean.
            if (std::abs(r - kH / 4.0) < 1.0) outline += edge.Row(y)[x], ++outlineCount;
            else if (r > kH / 4.0 + 5 && y > kH / 6 + 4) flat += edge.Row(y)[x], ++flatCount;
        }
    EXPECT_GT(outline / outlineCount, flat / flatCount + 40);
}

TEST(AbstractTest, AOneColourPictureIsOneRegionWithTheBlackFallbacks) {
    AnalysisRun run(40, 40, [](int, int, std::uint8_t* p) { p[0] = p[1] = p[2] = 128; });
    ASSERT_EQ(run.abstract->Create(), 1);
    std::set<int> lows, foci;
    const ImagePlane low = PlaneOf(run.abstract->LowMap());
    const ImagePlane focus = PlaneOf(run.abstract->FocusMap());
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            lows.insert(low.Row(y)[x]);
            foci.insert(focus.Row(y)[x]);
        }
    EXPECT_EQ(lows.size(), 1u) << "one palette entry in use";
    EXPECT_EQ(foci.size(), 1u) << "one region, one focus level";
    int valued = 0;
    for (int v : run.abstract->ValueHistogram()) valued += v ? 1 : 0;
    EXPECT_EQ(valued, 1);
    EXPECT_EQ(run.abstract->ValueHistogram()[253], 40 * 40) << "the largest border weight";
    // No chromatic colour covers a tenth: black from entry 0, hues 21, 21, 147.
    const auto& s = run.abstract->Summary();
    // Six words per dominant colour; the three fallback rows differ only in word 3.
    const int expected[3][6] = {{0, 0, 0, 21, 0, 0}, {0, 0, 0, 21, 0, 0}, {0, 0, 0, 147, 0, 0}};
    for (int d = 0; d < 3; ++d)
        for (int i = 0; i < 6; ++i) EXPECT_EQ(s[summary::kDominant + 6 * d + i], expected[d][i]) << d << "," << i;
    // No focus of 200 or more: the background statistics cover every pixel.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(s[summary::kSubjectStatistics + i], 0);
    EXPECT_EQ(s[summary::kBackgroundStatistics], 1600);
    EXPECT_EQ(s[summary::kBackgroundStatistics + 1], 128);
    EXPECT_EQ(s[summary::kBackgroundStatistics + 4], 0);
}

TEST(AbstractTest, AChromaticColourOverATenthIsDominant) {
    AnalysisRun run(kW, kH, ScenePainter());
    ASSERT_EQ(run.abstract->Create(), 1);
    const auto& s = run.abstract->Summary();
    // The graded field splits into many low colours; the green band (a sixth
    // of the picture) is the largest, the red disk the subject's.
    EXPECT_GT(s[summary::kDominant + 4], 15) << "chroma of a real colour of the picture";
    // Words 0 to 2 are red, green and blue, so green has to lead. The band covers 512 of 3072
    // pixels against about 450 for the disk; a disk much larger than this would overtake it.
    EXPECT_GT(s[summary::kDominant + 1], s[summary::kDominant + 0]);
    EXPECT_GT(s[summary::kDominant + 1], s[summary::kDominant + 2]);
    EXPECT_GT(s[summary::kSubjectDominant + 0], 200);
    EXPECT_EQ(s[summary::kSubjectDominant + 3], 0) << "red hue";
}

// Everything a later phase reads of the analysis.
struct Snapshot {
    std::vector<std::vector<std::uint8_t>> images;
    std::array<std::int32_t, summary::kWords> summary;
    std::vector<std::uint8_t> store;
    int low;
    // The palette exists twice, in the context and in the Abstract. Both are compared over the
    // full kMaxLowColors entries, so leftovers past the count in use matter too.
    std::vector<std::uint8_t> contextColors;
    std::vector<std::uint8_t> ownColors;

    explicit Snapshot(AnalysisRun& run) {
        Abstract& a = *run.abstract;
        for (Image* map : {a.LowMap(), a.FocusMap(), a.EdgeMap()}) {
            images.push_back(StoredRows(*map));
            images.push_back(PaletteBytes(*map));
        }
        images.push_back(StoredRows(*a.AnalysisImage()));
        images.push_back(StoredRows(*a.WorkingCopy()));  // what SampleColor reads
        images.push_back(PaletteBytes(run.region));
        summary = a.Summary();
        store.assign(a.PaletteStore(), a.PaletteStore() + Abstract::kPaletteStoreBytes);
        low = run.context.paletteCount;
        auto bytes = [](const LowColor* e) {
            const auto* p = reinterpret_cast<const std::uint8_t*>(e);
            return std::vector<std::uint8_t>(p, p + sizeof(LowColor) * kMaxLowColors);
        };
        contextColors = bytes(run.context.palette);
        ownColors = bytes(a.LowColors());
    }
    bool operator==(const Snapshot&) const = default;
};

TEST(AbstractTest, ACachedRunEqualsTheRunThatMadeTheCache) {
    AnalysisRun first(kW, kH, ScenePainter());
    ASSERT_EQ(first.abstract->Create(), 1);
    const std::int64_t bytes = first.abstract->CacheBytes();
    // For 64 x 48 this is 3224 + 3 x 4096 + 1000 = 16512 bytes.
    EXPECT_EQ(bytes, 3224 + 3 * (64 * 48 + 1024) + 1000);
    std::vector<std::uint8_t> cache(bytes + 16, 0xA5);
    ASSERT_EQ(first.abstract->Cache(cache.data(), bytes, 1), 1);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(cache[bytes + i], 0xA5) << "nothing written past the length";

    // Create is not called on this run, so what matches the first run must come from the cache or
    // from the identical input picture.
    AnalysisRun second(kW, kH, ScenePainter());
    ASSERT_EQ(second.abstract->Cache(cache.data(), bytes, 0), 1);
    EXPECT_TRUE(Snapshot(first) == Snapshot(second));
    EXPECT_STREQ(second.context.tag, "Load Cache / Abstract");

    // And a save of the loaded analysis gives the same bytes again.
    std::vector<std::uint8_t> again(bytes);
    ASSERT_EQ(second.abstract->Cache(again.data(), bytes, 1), 1);
    EXPECT_TRUE(std::equal(again.begin(), again.end(), cache.begin()));
}

TEST(AbstractTest, TheCacheRefusesWhatDoesNotFitOrDoesNotBelong) {
    AnalysisRun first(kW, kH, ScenePainter());
    ASSERT_EQ(first.abstract->Create(), 1);
    const std::int64_t bytes = first.abstract->CacheBytes();
    std::vector<std::uint8_t> cache(bytes, 0x5A);
    // Has to exist before the first refused call, as the message count below includes that one.
    canvora::platform::MessageRecorder recorder;
    EXPECT_EQ(first.abstract->Cache(cache.data(), bytes - 1, 1), 0);
    EXPECT_EQ(cache, std::vector<std::uint8_t>(bytes, 0x5A)) << "a short buffer is not written";
    EXPECT_EQ(first.abstract->Cache(nullptr, bytes, 1), 0);
    ASSERT_EQ(first.abstract->Cache(cache.data(), bytes, 1), 1);

    AnalysisRun second(kW, kH, ScenePainter());
    // Taken before the refused loads and without Create, so a load that copied some maps before
    // reaching the bad palette would show as a difference.
    const Snapshot fresh(second);
    EXPECT_EQ(second.abstract->Cache(cache.data(), bytes - 1, 0), 0);

    std::vector<std::uint8_t> otherSize = cache;
    // The length is still right, so the refusal has to come from the contents.
    otherSize[0] = 63;
    EXPECT_EQ(second.abstract->Cache(otherSize.data(), bytes, 0), 0);

    std::vector<std::uint8_t> damaged = cache;
    damaged[bytes - 1000 + 4] = 0xFF;  // a palette of far too many colours
    damaged[bytes - 1000 + 5] = 0xFF;
    EXPECT_EQ(second.abstract->Cache(damaged.data(), bytes, 0), 0);
    EXPECT_TRUE(Snapshot(second) == fresh) << "refused loads change nothing";
    // Five calls have been refused by now, so not every refusal leaves a message. Adding a refused
    // call above can change this count.
    EXPECT_EQ(recorder.Messages().size(), 4u);

    // By the sum used for 64 x 48, a 32 x 48 run needs 11904 bytes, so this buffer is not refused
    // for being too short.
    AnalysisRun small(32, 48, [](int, int, std::uint8_t* p) { p[0] = p[1] = p[2] = 9; });
    EXPECT_EQ(small.abstract->Cache(cache.data(), bytes, 0), 0) << "written for another analysis size";
}

TEST(AbstractTest, ACancelStopsCreateEarly) {
    AnalysisRun run(kW, kH, ScenePainter());
    // The context holds a pointer to this field, so setting it after construction still reaches
    // Create.
    run.cancel = 1;
    EXPECT_EQ(run.abstract->Create(), 0);
}

TEST(AbstractTest, SamplesInterpolateTheWorkingCopyAndTheEdgeMap) {
    // The ramp ends at 63 x 4 = 252, so it never wraps a byte, and its rows are equal, so y does
    // not affect the samples.
    AnalysisRun run(kW, kH, [](int x, int, std::uint8_t* p) { p[0] = p[1] = p[2] = static_cast<std::uint8_t>(x * 4); });
    ASSERT_EQ(run.abstract->Create(), 1);
    int r = -1, g = -1, b = -1;
    run.abstract->SampleColor(0, 0, &r, &g, &b);
    EXPECT_EQ(r, 0);
    run.abstract->SampleColor(3, 0, &r, &g, &b);  // analysis x 1.5: halfway from 4 to 8
    EXPECT_EQ(r, 6);
    EXPECT_EQ(b, 6);
    // Canvas x 127 is position 127 x 64 x 256 / 128 = 16256, cell 63. That is the last column, so
    // the read uses columns 62 and 63 with fraction 256 and gives 252.
    run.abstract->SampleColor(2 * kW - 1, 0, &r, &g, &b);  // past the last cell: the last column
    EXPECT_EQ(r, 4 * (kW - 1));
    const ImagePlane edge = PlaneOf(run.abstract->EdgeMap());
    // Canvas 10 maps to position 1280 = 5 x 256 on both axes. The fraction is 0, so the sample
    // equals the stored pixel.
    EXPECT_EQ(run.abstract->SampleEdge(10, 10), edge.Row(5)[5]);
}

TEST(AbstractTest, MaxAndMinFilterLeanFromThePlusTowardTheCross) {
    AnalysisRun run(8, 8, [](int, int, std::uint8_t* p) { p[0] = p[1] = p[2] = 0; });
    Image* focus = run.abstract->FocusMap();
    focus->FillValue(0);
    focus->GetRow(4)[4] = 100;
    run.abstract->MaxFilter(1, 0);
    // The centre keeps 100 only if the cross counts the pixel itself as well as its diagonals;
    // with a cross of 0 it would drop to 70.
    EXPECT_EQ(focus->GetRow(4)[4], 100);
    // 100 + (-300) / 10 = 70 for a side neighbour; the diagonal neighbour below gets 300 / 10 =
    // 30.
    EXPECT_EQ(focus->GetRow(4)[5], 100 + (3 * (0 - 100)) / 10) << "plus 100, cross 0";
    EXPECT_EQ(focus->GetRow(5)[5], 0 + (3 * 100) / 10) << "plus 0, cross 100";
    run.abstract->MinFilter(1, 0);
    // The corner lies outside the 3 x 3 block that the max filter raised, so its neighbours are
    // still zero.
    EXPECT_EQ(focus->GetRow(0)[0], 0);
}

}  // namespace
}  // namespace canvora::engine2
