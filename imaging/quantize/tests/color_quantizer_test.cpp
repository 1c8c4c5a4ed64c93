// The palette quantiser: what it keeps of a picture, the palette it writes,
// every picture size from 1 x 1, and the edge rule.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

#include "imaging/color/color_hcl.h"
#include "imaging/quantize/color_quantizer.h"
#include "imaging/testing/test_pictures.h"

namespace canvora::imaging {
namespace {

using testing::MakePicture;

// Tests the quantiser by building small pictures in code, reducing them to 8-bit index pictures
// with a palette, and checking both the pictures and the request. Most tests go through Reduce,
// which attaches a request, runs the quantiser and hands the request back with count changed from
// the number asked for to the number used. SourceAt and PaletteColour turn stored bytes into Rgb
// values, so that a pixel can be compared with the palette entry its index selects. Each Reduce
// makes the index picture anew, so results wanted from one run must be read before the next.
struct Rgb {
    int r, g, b;
    // Orders by red, then green, then blue, so that Rgb can be a std::map key; pixels of equal
    // colour fall into one map entry.
    bool operator<(const Rgb& o) const { return std::tie(r, g, b) < std::tie(o.r, o.g, o.b); }
};

// Quantises source into index with n colours (palette written) and returns the request.
std::unique_ptr<ColorQuantizerRequest> Reduce(Image& source, Image& index, int n, int edgeFlag = 0) {
    // On the heap because the caller reads the results after the local quantizer is gone. The
    // request holds the addresses of source and index, so it must not be used for another run once
    // those pictures have gone.
    auto request = std::make_unique<ColorQuantizerRequest>();
    testing::CreatePicture(index, source.width, source.height, 8);
    request->source = &source;
    request->index = &index;
    request->count = n;
    ColorQuantizer quantizer;
    // EXPECT, not ASSERT: a failing ASSERT returns without a value, which does not compile in a
    // function that returns the request.
    EXPECT_EQ(quantizer.Attach(request.get()), 1);
    EXPECT_EQ(quantizer.Quantize(1, edgeFlag), 1);
    return request;
}

Rgb SourceAt(const Image& image, int x, int y) {
    // Three bytes a pixel with blue first, so p[2] is red.
    const std::uint8_t* p = image.GetRow(y) + 3 * x;
    return {p[2], p[1], p[0]};
}
Rgb PaletteColour(const Image& index, int i) {
    // Entries are four bytes apart, again blue first; the fourth byte is not compared.
    const std::uint8_t* p = index.GetPalette() + 4 * i;
    return {p[2], p[1], p[0]};
}
int IndexAt(const Image& index, int x, int y) { return index.GetRow(y)[x]; }

// Mean over pixels and channels of |source - palette colour of its index|.
double MeanError(const Image& source, const Image& index) {
    double sum = 0;
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x) {
            const Rgb a = SourceAt(source, x, y);
            const Rgb b = PaletteColour(index, IndexAt(index, x, y));
            sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        }
    // Three channels a pixel: a one-pixel picture off by 3, 0 and 6 sums to 9 and gives 3.0.
    return sum / (3.0 * source.width * source.height);
}

// A photo-like picture: smooth colour fields, a lit sphere, and grain.
void MakeScene(Image& image, int w, int h) {
    MakePicture(image, w, h, 24, [&](int x, int y, std::uint8_t* p) {
        const double u = double(x) / w, v = double(y) / h;
        double r = 60 + 150 * v, g = 90 + 100 * u * v, b = 170 - 120 * u;
        const double dx = u - 0.6, dy = v - 0.45, d = std::sqrt(dx * dx + dy * dy);
        if (d < 0.25) {
            // Shade falls from 1 at the sphere's centre to 0 at its rim, so red runs from 230 down
            // to 30.
            const double shade = 1 - d / 0.25;
            r = 200 * shade + 30;
            g = 80 * shade + 20;
            b = 40 * shade + 10;
        }
        // Repeatable grain from -6 to 6, the same on every run: x = 1, y = 0 gives 7919 % 13 = 2,
        // so -4. The error limits in the tests rest on this fixed pattern.
        const int grain = ((x * 7919 + y * 104729) % 13) - 6;
        p[2] = static_cast<std::uint8_t>(std::clamp(int(r) + grain, 0, 255));
        p[1] = static_cast<std::uint8_t>(std::clamp(int(g) + grain, 0, 255));
        p[0] = static_cast<std::uint8_t>(std::clamp(int(b) + grain, 0, 255));
    });
}

TEST(ColorQuantizer, PictureOfNColoursComesBackWithThoseNColours) {
    // Eight colours far apart, each in a 6 x 6 block so every one has an inside.
    const Rgb colours[] = {{230, 30, 30},  {30, 200, 40},  {40, 60, 220},  {240, 230, 40},
                           {20, 20, 20},   {240, 240, 240}, {130, 40, 170}, {30, 190, 200}};
    Image source, index;
    MakePicture(source, 24, 12, 24, [&](int x, int y, std::uint8_t* p) {
        // Four blocks across and two down: pixel (13, 7) takes colour 1 * 4 + 2 = 6.
        const Rgb& c = colours[(y / 6) * 4 + x / 6];
        p[0] = std::uint8_t(c.b), p[1] = std::uint8_t(c.g), p[2] = std::uint8_t(c.r);
    });
    for (int n : {8, 16, 256}) {
        const auto request = Reduce(source, index, n);
        // Room for 16 or 256 entries must not split the eight colours further.
        EXPECT_EQ(request->count, 8) << n;
        std::map<Rgb, std::set<int>> indicesOf;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 24; ++x) indicesOf[SourceAt(source, x, y)].insert(IndexAt(index, x, y));
        std::set<int> used;
        for (const auto& [colour, indices] : indicesOf) {
            // Stops here if pixels of one colour were spread over several indices, since the
            // checks below look at the first index only.
            ASSERT_EQ(indices.size(), 1u) << "one colour, one index";
            used.insert(*indices.begin());
            const Rgb got = PaletteColour(index, *indices.begin());
            // The entry is the centre of the colour's cell, close to it.
            EXPECT_NEAR(got.r, colour.r, 28) << n;
            EXPECT_NEAR(got.g, colour.g, 28);
            EXPECT_NEAR(got.b, colour.b, 28);
        }
        // A set drops duplicates, so fewer than eight means that two source colours were merged
        // into one entry.
        EXPECT_EQ(used.size(), 8u) << "eight colours, eight indices";
        int pixels = 0;
        // usage counts every pixel mapped to an index, the picture's border included, so the sum
        // is the full area.
        for (int i = 0; i < 256; ++i) pixels += request->usage[i];
        EXPECT_EQ(pixels, 24 * 12);
    }
}

TEST(ColorQuantizer, FlatColourGivesOneEntryInEverySlot) {
    Image source, index;
    MakePicture(source, 9, 7, 24, [](int, int, std::uint8_t* p) { p[0] = 40, p[1] = 120, p[2] = 200; });
    const auto request = Reduce(source, index, 256);
    ASSERT_EQ(request->count, 1);
    // All 9 x 7 = 63 pixels, not just the 5 x 5 inside.
    EXPECT_EQ(request->usage[0], 63);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x) EXPECT_EQ(IndexAt(index, x, y), 0);
    const Rgb first = PaletteColour(index, 0);
    EXPECT_NEAR(first.r, 200, 20);
    EXPECT_NEAR(first.g, 120, 20);
    EXPECT_NEAR(first.b, 40, 20);
    // Slots past count repeat the first entry, so the whole 256-entry palette has defined colours
    // even when one is used.
    for (int i = 1; i < 256; ++i) {
        const Rgb slot = PaletteColour(index, i);
        EXPECT_TRUE(slot.r == first.r && slot.g == first.g && slot.b == first.b) << i;
    }
}

TEST(ColorQuantizer, GreyPictureStaysOnTheLightnessAxis) {
    Image source, index;
    MakePicture(source, 64, 16, 24, [](int x, int, std::uint8_t* p) { p[0] = p[1] = p[2] = std::uint8_t(x * 4); });
    const auto request = Reduce(source, index, 256);
    // Guards the loop below, which would prove little with only a few entries; the picture has 64
    // grey levels, 0 to 252 in steps of 4.
    ASSERT_GT(request->count, 8);
    for (int i = 0; i < request->count; ++i) {
        // Greys differ in lightness alone, so every entry must share one cell position in the
        // other two directions. The channels are compared without tolerance, because even a
        // difference of one would tint a grey.
        EXPECT_EQ(request->cellX[i], 15) << i;
        EXPECT_EQ(request->cellY[i], 15) << i;
        EXPECT_EQ(request->red[i], request->green[i]);
        EXPECT_EQ(request->green[i], request->blue[i]);
    }
}

TEST(ColorQuantizer, NeverMoreEntriesThanAskedAndEveryPixelCounted) {
    Image source, index;
    MakeScene(source, 90, 70);
    // Covers the smallest counts, counts that are not powers of two, and both sides of the last
    // step, 255 and 256.
    for (int n : {1, 2, 3, 7, 16, 100, 255, 256}) {
        const auto request = Reduce(source, index, n);
        EXPECT_GE(request->count, 1) << n;
        EXPECT_LE(request->count, n);
        long pixels = 0;
        for (int i = 0; i < 256; ++i) {
            pixels += request->usage[i];
            // Used entries are packed from 0, so no pixel may be mapped to an index at or past
            // count.
            if (i >= request->count) {
                EXPECT_EQ(request->usage[i], 0) << n << " index " << i;
            }
        }
        EXPECT_EQ(pixels, 90 * 70) << n;
    }
    // Asking for none or too many is asking for one or 256.
    EXPECT_EQ(Reduce(source, index, 0)->count, 1);
    // An index is one byte, so 256 is the most a palette can serve.
    EXPECT_LE(Reduce(source, index, 100000)->count, 256);
}

TEST(ColorQuantizer, OneColourKeepsTheMostPopulatedBranch) {
    // Three quarters red, one quarter blue: one colour is a red.
    Image source, index;
    MakePicture(source, 40, 40, 24, [](int x, int, std::uint8_t* p) {
        if (x < 30) p[0] = 20, p[1] = 20, p[2] = 220;
        else p[0] = 220, p[1] = 20, p[2] = 20;
    });
    const auto request = Reduce(source, index, 1);
    ASSERT_EQ(request->count, 1);
    // The bounds are loose because an entry need not equal a source colour; red was drawn as 220,
    // 20, 20, and an entry near the blue would fail both checks.
    EXPECT_GT(request->red[0], 150);
    EXPECT_LT(request->blue[0], 80);
}

TEST(ColorQuantizer, PhotoStaysCloseAtSixteenAndTwoHundredFiftySixColours) {
    Image source, index;
    MakeScene(source, 160, 120);
    Reduce(source, index, 256);
    // Measured before the second Reduce, which overwrites both the indices and the palette in
    // index.
    const double at256 = MeanError(source, index);
    Reduce(source, index, 16);
    const double at16 = MeanError(source, index);
    std::printf("mean error per channel: 256 colours %.2f, 16 colours %.2f\n", at256, at16);
    EXPECT_LT(at256, 5.0);
    EXPECT_LT(at16, 14.0);
    EXPECT_LE(at256, at16);
}

// A picture without an inside has no pixel off its border to count; every
// size from 1 x 1 still gets a palette of the picture's own colours. From 3 x 3 only the
// inside is counted, so a 3 x 3 picture gets its centre's colour.
TEST(ColorQuantizer, EverySizeFromOneByOneWorks) {
    const int sizes[][2] = {{1, 1}, {2, 2}, {1, 5}, {5, 1}, {2, 9}, {4, 2}, {3, 3}};
    for (const auto& s : sizes) {
        // Only 3 x 3 in this list has an inside, and that is a single pixel.
        const bool inside = s[0] >= 3 && s[1] >= 3;
        Image source, index;
        MakePicture(source, s[0], s[1], 24, [](int x, int y, std::uint8_t* p) {
            // In the 2 x 9 picture green drops below zero: at y = 7, 200 - 210 = -10 is stored as
            // 246. The check reads the source back, so it compares with the stored value.
            p[0] = std::uint8_t(40 + 50 * x), p[1] = std::uint8_t(200 - 30 * y), p[2] = 90;
        });
        const auto request = Reduce(source, index, 256);
        EXPECT_GE(request->count, 1) << s[0] << "x" << s[1];
        if (inside) {
            EXPECT_EQ(request->count, 1);
        }
        for (int y = 0; y < s[1]; ++y)
            for (int x = 0; x < s[0]; ++x) {
                const int i = IndexAt(index, x, y);
                // Checked before the palette is read, so that a bad index is reported as such and
                // not as a wrong colour.
                ASSERT_LT(i, request->count);
                // Pixels around the centre take its one entry and may be far from it: blue is 90
                // at the centre and 140 at x = 2.
                if (inside) continue;
                const Rgb want = SourceAt(source, x, y), got = PaletteColour(index, i);
                EXPECT_NEAR(got.r, want.r, 40) << s[0] << "x" << s[1] << " at " << x << "," << y;
                EXPECT_NEAR(got.g, want.g, 40) << s[0] << "x" << s[1] << " at " << x << "," << y;
                EXPECT_NEAR(got.b, want.b, 40) << s[0] << "x" << s[1] << " at " << x << "," << y;
            }
    }
}

TEST(ColorQuantizer, EdgeRuleChoosesThePaletteFromFlatAreas) {
    // Left half flat red; right half a one-pixel black and white checkerboard.
    Image source, index;
    MakePicture(source, 120, 120, 24, [](int x, int y, std::uint8_t* p) {
        if (x < 60) {
            p[0] = 30, p[1] = 30, p[2] = 210;
        } else {
            p[0] = p[1] = p[2] = ((x + y) & 1) ? 255 : 0;
        }
    });
    // At least red, black and white.
    EXPECT_GE(Reduce(source, index, 16, 0)->count, 3) << "without the rule the checkerboard counts";
    const auto flat = Reduce(source, index, 16, 1);
    ASSERT_EQ(flat->count, 1) << "with it only the flat red does";
    EXPECT_GT(flat->red[0], 150);

    // All edges and no flat pixel: counted whole rather than left without a palette.
    Image noise;
    MakePicture(noise, 100, 100, 24, [](int x, int y, std::uint8_t* p) {
        p[0] = p[1] = p[2] = ((x + y) & 1) ? 255 : 0;
    });
    // Black and white only, which shows that the fallback counts the same pixels the rule would
    // have left out.
    EXPECT_EQ(Reduce(noise, index, 16, 1)->count, 2);
}

TEST(ColorQuantizer, RefusesWhatItCannotReduceAndTouchesNothing) {
    Image eight, source, index, small;
    testing::CreatePicture(eight, 4, 4, 8);
    MakePicture(source, 4, 4, 24, [](int, int, std::uint8_t* p) { p[0] = p[1] = p[2] = 100; });
    testing::CreatePicture(index, 4, 4, 8);
    testing::CreatePicture(small, 3, 4, 8);
    // A marker that shows whether a refused call wrote to the index picture.
    index.GetRow(0)[0] = 77;
    ColorQuantizer quantizer;
    ColorQuantizerRequest request;
    request.count = 16;
    EXPECT_EQ(quantizer.Attach(nullptr), 0);
    EXPECT_EQ(quantizer.Attach(&request), 0) << "no pictures";
    // Each case from here mends the previous fault and brings in one other, so that a refusal can
    // be traced to a single check.
    request.source = &eight;
    request.index = &index;
    EXPECT_EQ(quantizer.Attach(&request), 0) << "an 8-bit source";
    request.source = &source;
    request.index = &small;
    EXPECT_EQ(quantizer.Attach(&request), 0) << "sizes differ";
    // The same 4 x 4 size as the source, so the depth is at fault and not the size.
    request.index = &source;
    EXPECT_EQ(quantizer.Attach(&request), 0) << "a 24-bit index picture";
    // No Attach has succeeded on this quantizer, so there is nothing to run on.
    EXPECT_EQ(quantizer.Quantize(1, 0), 0);
    // count is also an output, so it must still hold the number asked for.
    EXPECT_EQ(request.count, 16);
    EXPECT_EQ(index.GetRow(0)[0], 77);
}

TEST(ColorQuantizer, RunIsQuantizeWithoutTheEdgeRule) {
    Image source, a, b;
    MakeScene(source, 120, 110);
    testing::CreatePicture(a, 120, 110, 8);
    testing::CreatePicture(b, 120, 110, 8);
    ColorQuantizerRequest first, second;
    first.source = second.source = &source;
    first.index = &a;
    second.index = &b;
    first.count = second.count = 40;
    ColorQuantizer quantizer;
    ASSERT_EQ(quantizer.Attach(&first), 1);
    ASSERT_EQ(quantizer.Run(1), 1);
    // Reusing the quantizer also shows that a new Attach replaces the first request and that
    // nothing from the first run leaks into the second.
    ASSERT_EQ(quantizer.Attach(&second), 1);
    ASSERT_EQ(quantizer.Quantize(1, 0), 1);
    EXPECT_EQ(first.count, second.count);
    // Both pictures have the same size and depth, so the length of one serves for both.
    EXPECT_EQ(std::memcmp(a.MapDIB(), b.MapDIB(), static_cast<std::size_t>(a.dibBytes)), 0);
}

}  // namespace
}  // namespace canvora::imaging
