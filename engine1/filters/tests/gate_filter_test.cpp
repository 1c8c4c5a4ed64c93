#include "engine1/filters/gate_filter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "engine/curves/byte_table.h"
#include "imaging/image.h"
#include "imaging/testing/test_pictures.h"

namespace canvora::engine1 {
namespace {

using imaging::testing::BusyByte;
using imaging::testing::ByteAt;
using imaging::testing::PixelBytes;
using Painter = std::function<void(int x, int y, std::uint8_t* pixel)>;

std::unique_ptr<Image> Make(int w, int h, const Painter& paint) {
    return imaging::testing::NewPicture(w, h, 24, paint);
}

Painter Flat(int r, int g, int b) {
    return [=](int, int, std::uint8_t* p) {
        p[0] = static_cast<std::uint8_t>(b);
        p[1] = static_cast<std::uint8_t>(g);
        p[2] = static_cast<std::uint8_t>(r);
    };
}

// Dark on the left, light on the right of column edge.
Painter VerticalEdge(int edge) {
    return [=](int x, int, std::uint8_t* p) { Flat(x < edge ? 40 : 210, x < edge ? 60 : 190, x < edge ? 90 : 30)(0, 0, p); };
}

Painter Noise(int seed) {
    return [=](int x, int y, std::uint8_t* p) {
        for (int k = 0; k < 3; ++k) p[k] = BusyByte(x, y, k, seed);
    };
}

// Each pass of the filter from the canvas (or on it); the result lands on the canvas.
const std::vector<std::pair<const char*, std::function<void(GateFilter&)>>>& Passes() {
    static const std::vector<std::pair<const char*, std::function<void(GateFilter&)>>> passes = {
        {"Sharpen", [](GateFilter& f) { f.Sharpen(8, true), f.Sharpen(7, false); }},
        {"Smooth", [](GateFilter& f) { f.Smooth(true); }},
        {"EdgeSmooth", [](GateFilter& f) { f.EdgeSmooth(true), f.EdgeSmooth(false); }},
        {"RangeSmooth", [](GateFilter& f) { f.RangeSmooth(3, 20, true), f.RangeSmooth(2, 5, false); }},
        {"HueSmooth", [](GateFilter& f) { f.HueSmooth(4, true); }},
        {"Denoise", [](GateFilter& f) { EXPECT_EQ(f.Denoise(8000), 0) << "a flat picture is quiet"; }},
    };
    return passes;
}

TEST(GateFilterTest, AFlatPictureStaysFlatUnderEveryPass) {
    for (const auto& [name, run] : Passes()) {
        auto canvas = Make(37, 33, Flat(180, 90, 45));
        auto work = Make(37, 33, Flat(1, 2, 3));
        const auto before = PixelBytes(*canvas);
        GateFilter filter(canvas.get(), work.get());
        ASSERT_TRUE(filter.Valid());
        run(filter);
        EXPECT_EQ(PixelBytes(*canvas), before) << name;
    }
}

TEST(GateFilterTest, AnEdgeStaysSharpUnderTheEdgeKeepingPasses) {
    auto canvas = Make(40, 32, VerticalEdge(17));
    auto work = Make(40, 32, Flat(0, 0, 0));
    const auto before = PixelBytes(*canvas);
    GateFilter filter(canvas.get(), work.get());
    ASSERT_EQ(filter.EdgeSmooth(true), 1);
    EXPECT_EQ(PixelBytes(*work), before) << "each side takes only neighbours of its own side";
    filter.RangeSmooth(3, 10, false);
    EXPECT_EQ(PixelBytes(*canvas), before) << "tones across the edge are not admitted";
}

TEST(GateFilterTest, EdgeSmoothTiesGoLeftAndToTheRowAfterAndThePixelItselfNeverCounts) {
    // Centre pixel (2, 2) of a 5 x 5 picture: left 10, right 30 (both 10 from
    // 20), row before 50, row after 70 (both 10 from 60 in the sum of
    // channels: distances measured on grey levels x 3).
    auto canvas = Make(5, 5, [](int x, int y, std::uint8_t* p) {
        int v = 100;
        if (y == 2 && x == 1) v = 10;
        if (y == 2 && x == 3) v = 30;
        if (y == 2 && x == 2) v = 20;
        if (y == 1 && x == 2) v = 10;
        if (y == 3 && x == 2) v = 30;
        p[0] = p[1] = p[2] = static_cast<std::uint8_t>(v);
    });
    auto work = Make(5, 5, Flat(0, 0, 0));
    GateFilter filter(canvas.get(), work.get());
    ASSERT_EQ(filter.EdgeSmooth(true), 1);
    EXPECT_EQ(ByteAt(*work, 2, 2), (10 + 30) >> 1) << "left (10) and row after (30)";

    auto ring = Make(5, 5, [](int x, int y, std::uint8_t* p) {
        const int v = x == 2 && y == 2 ? 250 : 77;
        p[0] = p[1] = p[2] = static_cast<std::uint8_t>(v);
    });
    GateFilter ringFilter(ring.get(), work.get());
    ringFilter.EdgeSmooth(true);
    EXPECT_EQ(ByteAt(*work, 2, 2), 77);
    EXPECT_EQ(ByteAt(*work, 0, 0), ByteAt(*work, 1, 1)) << "a corner repeats the diagonal inner pixel";
}

TEST(GateFilterTest, EdgeSmoothMatchesItsDefinitionOnABusyPicture) {
    // 45 pixels a row: whole runs of sixteen and a tail.
    auto canvas = Make(45, 12, Noise(5));
    auto work = Make(45, 12, Flat(0, 0, 0));
    GateFilter filter(canvas.get(), work.get());
    ASSERT_EQ(filter.EdgeSmooth(true), 1);
    auto d = [&](int x0, int y0, int x1, int y1) {
        int sum = 0;
        for (int k = 0; k < 3; ++k) sum += std::abs(ByteAt(*canvas, x0, y0, k) - ByteAt(*canvas, x1, y1, k));
        return sum;
    };
    for (int y = 1; y < 11; ++y)
        for (int x = 1; x < 44; ++x) {
            const int hx = d(x + 1, y, x, y) < d(x - 1, y, x, y) ? x + 1 : x - 1;
            const int vy = d(x, y - 1, x, y) < d(x, y + 1, x, y) ? y - 1 : y + 1;
            for (int k = 0; k < 3; ++k)
                ASSERT_EQ(ByteAt(*work, x, y, k), (ByteAt(*canvas, hx, y, k) + ByteAt(*canvas, x, vy, k)) >> 1)
                    << x << "," << y << " channel " << k;
        }
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(ByteAt(*work, 0, 5, k), ByteAt(*work, 1, 5, k));
        EXPECT_EQ(ByteAt(*work, 44, 0, k), ByteAt(*work, 43, 1, k));
    }
}

TEST(GateFilterTest, SharpenAtStrengthEightDoublesTheDifferenceAndKeepsTheFrame) {
    auto canvas = Make(6, 6, [](int x, int y, std::uint8_t* p) {
        const int v = x == 2 && y == 3 ? 200 : (x + y) * 9;
        p[0] = static_cast<std::uint8_t>(v);
        p[1] = static_cast<std::uint8_t>(v / 2);
        p[2] = 250;
    });
    auto work = Make(6, 6, Flat(0, 0, 0));
    GateFilter filter(canvas.get(), work.get());
    ASSERT_EQ(filter.Sharpen(8, true), 1);
    int sum = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy) sum += ByteAt(*canvas, 2 + dx, 3 + dy, 0);
    EXPECT_EQ(ByteAt(*work, 2, 3, 0), std::min(255, 2 * 200 - (sum >> 3)));
    EXPECT_EQ(ByteAt(*work, 3, 3, 2), 250) << "a flat channel stays";
    for (int i = 0; i < 6; ++i)
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(ByteAt(*work, i, 0, k), ByteAt(*canvas, i, 0, k));
            EXPECT_EQ(ByteAt(*work, i, 5, k), ByteAt(*canvas, i, 5, k));
            EXPECT_EQ(ByteAt(*work, 0, i, k), ByteAt(*canvas, 0, i, k));
            EXPECT_EQ(ByteAt(*work, 5, i, k), ByteAt(*canvas, 5, i, k));
        }
}

TEST(GateFilterTest, SmoothReadsTheRowBeforeAsAlreadySmoothed) {
    // One bright pixel in stored row 0: row 1 above it sees row 0 after its
    // pass, so the pixel straight above gets (c + (sum >> 3)) >> 1 of the
    // smoothed values, not of the originals.
    auto canvas = Make(5, 4, [](int x, int y, std::uint8_t* p) { p[0] = p[1] = p[2] = x == 2 && y == 0 ? 240 : 0; });
    auto work = Make(5, 4, Flat(0, 0, 0));
    GateFilter filter(canvas.get(), work.get());
    filter.Smooth(true);
    // Row 0: the bright pixel: (240 + (sum >> 3)) >> 1 with its row before
    // itself (row 0 as found: 240 below it) -> (240 + 30) >> 1.
    EXPECT_EQ(ByteAt(*canvas, 2, 0), (240 + (240 >> 3)) >> 1);
    // Its right neighbour: the row before is row 0 as found (240 at x 2
    // diagonal) and its left neighbour as found: sum = 240 + 240 = 480.
    EXPECT_EQ(ByteAt(*canvas, 3, 0), (0 + (480 >> 3)) >> 1);
    // Row 1, x 2: the row before is smoothed row 0 (x 1: 30, x 2: 135, x 3: 30).
    EXPECT_EQ(ByteAt(*canvas, 2, 1), (0 + ((30 + 135 + 30) >> 3)) >> 1);
}

TEST(GateFilterTest, DenoiseStopsWhenQuietAndRunsFivePassesAtMost) {
    auto quiet = Make(64, 48, VerticalEdge(30));
    auto work = Make(64, 48, Flat(0, 0, 0));
    const auto before = PixelBytes(*quiet);
    GateFilter quietFilter(quiet.get(), work.get());
    EXPECT_EQ(quietFilter.Denoise(8000), 0);
    EXPECT_EQ(PixelBytes(*quiet), before);

    auto noisy = Make(64, 48, Noise(3));
    auto expected = Make(64, 48, Noise(3));
    GateFilter noisyFilter(noisy.get(), work.get());
    EXPECT_EQ(noisyFilter.Denoise(1), 1);
    GateFilter byHand(expected.get(), work.get());
    for (int i = 0; i < 5; ++i) byHand.Smooth(true);
    EXPECT_EQ(PixelBytes(*noisy), PixelBytes(*expected)) << "exactly five passes";
}

TEST(GateFilterTest, DenoiseMeasuresLoudPicturesWithoutTheSumWrapping) {
    // A 110 x 110 checkerboard: 109 x 109 samples of six squares of 255^2
    // each sum to 4.6e9, past 32 bits; wrapped, the noise would read 28651
    // and the picture would pass as quiet.
    auto canvas = Make(110, 110, [](int x, int y, std::uint8_t* p) { p[0] = p[1] = p[2] = (x + y) % 2 ? 255 : 0; });
    auto work = Make(110, 110, Flat(0, 0, 0));
    GateFilter filter(canvas.get(), work.get());
    EXPECT_EQ(filter.Denoise(100000), 1) << "the noise is 390150";
}

TEST(GateFilterTest, RangeSmoothCopiesWithNoWindowOrNoToleranceAndAveragesAlikeTones) {
    for (const auto& [length, cd] : std::vector<std::pair<int, int>>{{0, 20}, {3, -1}}) {
        auto canvas = Make(33, 32, Noise(7));
        auto work = Make(33, 32, Flat(0, 0, 0));
        GateFilter filter(canvas.get(), work.get());
        filter.RangeSmooth(length, cd, true);
        EXPECT_EQ(PixelBytes(*work), PixelBytes(*canvas)) << length << " " << cd;
    }
    // Tones 100 and 104 alternate: all are admitted at cd 20; with the
    // window clipped at the corner the mean is over the admitted pixels.
    auto canvas = Make(32, 32, [](int x, int y, std::uint8_t* p) { p[0] = p[1] = p[2] = (x + y) % 2 ? 104 : 100; });
    auto work = Make(32, 32, Flat(0, 0, 0));
    GateFilter filter(canvas.get(), work.get());
    filter.RangeSmooth(1, 20, true);
    // Inner pixel of tone 100: 4 neighbours of 104, 4 of 100 plus itself
    // twice: (5 * 100 + 100 + 4 * 104) / 10.
    EXPECT_EQ(ByteAt(*work, 10, 10), (6 * 100 + 4 * 104) / 10);
    // Corner (0, 0), tone 100: the window is clipped to 2 x 2: itself twice,
    // (1, 1) and two of 104.
    EXPECT_EQ(ByteAt(*work, 0, 0), (3 * 100 + 2 * 104) / 5);
}

// The windowed mean written out as plainly as it is defined.
std::vector<std::uint8_t> RangeSmoothByDefinition(const Image& source, int length, int cd) {
    const engine::ByteTable curve = engine::LogisticTable(0.02, 0.5, -0.02, 1.02);
    const int w = source.width, h = source.height;
    std::vector<std::uint8_t> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < 3; ++k) {
                const int v = ByteAt(source, x, y, k);
                const int limit = k == 0 ? 4 * cd : k == 1 ? cd : 2 * cd;
                int sum = v, count = 1;
                for (int yy = std::max(0, y - length); yy <= std::min(h - 1, y + length); ++yy)
                    for (int xx = std::max(0, x - length); xx <= std::min(w - 1, x + length); ++xx) {
                        const int other = ByteAt(source, xx, yy, k);
                        if (std::abs(curve[other] - curve[v]) <= limit) sum += other, ++count;
                    }
                out.push_back(static_cast<std::uint8_t>(sum / count));
            }
    return out;
}

TEST(GateFilterTest, RangeSmoothMatchesItsDefinitionAtEveryWindowAndTolerance) {
    // Wide enough for whole runs of bytes between the side windows; a
    // smooth picture with noise so that tolerances admit some neighbours.
    for (const auto& [length, cd] : std::vector<std::pair<int, int>>{{1, 5}, {3, 20}, {3, 70}, {7, 10}, {8, 12}}) {
        auto canvas = Make(61, 23, [](int x, int y, std::uint8_t* p) {
            for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>((x * 4 + y * 3 + k * 50) % 256 ^ (BusyByte(x, y, k) & 15));
        });
        auto work = Make(61, 23, Flat(0, 0, 0));
        GateFilter filter(canvas.get(), work.get());
        filter.RangeSmooth(length, cd, true);
        EXPECT_EQ(PixelBytes(*work), RangeSmoothByDefinition(*canvas, length, cd)) << length << " " << cd;
    }
}

TEST(GateFilterTest, HueSmoothKeepsGreysAndTreatsSmallScalesAsTwo) {
    auto grey = Make(40, 40, [](int x, int y, std::uint8_t* p) {
        p[0] = p[1] = p[2] = static_cast<std::uint8_t>(x * 6);
        if (y > 30 && x < 5) p[2] = 255, p[1] = p[0] = 0;
    });
    auto work = Make(40, 40, Flat(0, 0, 0));
    GateFilter filter(grey.get(), work.get());
    filter.HueSmooth(3, true);
    for (int x = 5; x < 40; ++x) {
        EXPECT_EQ(ByteAt(*grey, x, 10, 0), ByteAt(*grey, x, 10, 2)) << x;
        EXPECT_EQ(ByteAt(*grey, x, 10, 1), ByteAt(*grey, x, 10, 2)) << x;
    }

    auto a = Make(36, 34, Noise(11));
    auto b = Make(36, 34, Noise(11));
    GateFilter fa(a.get(), work.get()), fb(b.get(), work.get());
    fa.HueSmooth(0, true);
    fb.HueSmooth(2, true);
    EXPECT_EQ(PixelBytes(*a), PixelBytes(*b));
}

TEST(GateFilterTest, ImagesThatDoNotMatchMakeAnInvalidFilterThatDoesNothing) {
    auto canvas = Make(40, 32, Noise(1));
    auto other = Make(39, 32, Noise(2));
    const auto before = PixelBytes(*canvas);
    GateFilter filter(canvas.get(), other.get());
    EXPECT_FALSE(filter.Valid());
    EXPECT_EQ(filter.Sharpen(7, true), 0);
    EXPECT_EQ(filter.EdgeSmooth(false), 0);
    EXPECT_EQ(filter.Denoise(0), 0);
    filter.Smooth(true);
    filter.RangeSmooth(3, 20, false);
    filter.HueSmooth(2, true);
    EXPECT_EQ(PixelBytes(*canvas), before);
    GateFilter none(nullptr, canvas.get());
    EXPECT_FALSE(none.Valid());
}

}  // namespace
}  // namespace canvora::engine1
