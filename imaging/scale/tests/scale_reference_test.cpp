// Every kernel against a plain per-pixel statement of its rule, on small
// pictures, rectangles inside them, every border mode and both depths. The
// whole destination is compared, so pixels outside the rectangle must stay.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>
#include <vector>

#include "imaging/block/block_border.h"
#include "imaging/scale/image_scale.h"
#include "imaging/scale/scale_kernels.h"
#include "imaging/testing/test_pictures.h"

using canvora::imaging::testing::ByteAt;
using canvora::imaging::testing::MakeBusyPicture;
using canvora::imaging::testing::PixelBytes;

namespace {

// The source picture read as a grid of numbers; neighbours outside follow the
// block buffer's border rules.
struct Grid {
    int width, height, channels, mode;
    // A copy of the pixels in packed rows, taken at construction, so later changes to the image do
    // not reach the rules.
    std::vector<std::uint8_t> bytes;
    Grid(Image& image, int borderMode)
        : width(image.width), height(image.height), channels(image.bytesPerPixel), mode(borderMode),
          bytes(PixelBytes(image)) {}
    // Coordinates are relative to the whole picture, not to the source rectangle. A tap just
    // outside the rectangle therefore reads the real neighbour, and the border mode matters only
    // past the picture's edge.
    int operator()(int x, int y, int ch) const {
        const int column = BlockSourceColumn(x, width, mode);
        const int row = BlockSourceRow(y, height, mode);
        return bytes[(std::size_t(row) * width + column) * channels + ch];
    }
};

using PixelRule = std::function<int(const Grid&, const ImageRect&, const ImageRect&, int i, int j, int ch, int old)>;

int BilinearRule(const Grid& g, const ImageRect& d, const ImageRect& s, int i, int j, int ch, int) {
    // Positions are in 256ths of a pixel. For row 1 when 5 rows become 11, 1 * 5 * 256 / 11 = 116,
    // which is pixel 0 with fraction 116.
    const SamplePosition py = ScaleSamplePosition(i, s.Height(), d.Height());
    const SamplePosition px = ScaleSamplePosition(j, s.Width(), d.Width());
    const int r = s.top + py.pixel, c = s.left + px.pixel;
    // The rows are blended across first and then down, and each step truncates toward zero, so the
    // order and the separate divisions are part of the rule. From 10 to 5 at fraction 100 the step
    // is -500 / 256 = -1, which gives 9.
    const int top = g(c, r, ch) + (g(c + 1, r, ch) - g(c, r, ch)) * px.fraction / 256;
    const int bottom = g(c, r + 1, ch) + (g(c + 1, r + 1, ch) - g(c, r + 1, ch)) * px.fraction / 256;
    return top + (bottom - top) * py.fraction / 256;
}

PixelRule FourTapRule(void (*makeTable)(int*)) {
    // The table is shared because std::function copies the lambda; the copies then use one table,
    // built once.
    auto table = std::make_shared<std::vector<int>>(1024);
    makeTable(table->data());
    return [table](const Grid& g, const ImageRect& d, const ImageRect& s, int i, int j, int ch, int) {
        const SamplePosition py = ScaleSamplePosition(i, s.Height(), d.Height());
        const SamplePosition px = ScaleSamplePosition(j, s.Width(), d.Width());
        const int r = s.top + py.pixel, c = s.left + px.pixel;
        int sum = 0;
        for (int t = 0; t < 4; ++t) {
            int column = 0;
            // Each of the four columns is filtered downwards and divided by 256 before the pass
            // across. Joining the two divisions would round differently. Tap 1 belongs to the
            // pixel at the sample position, hence the start at -1.
            for (int u = 0; u < 4; ++u) column += (*table)[4 * py.fraction + u] * g(c - 1 + t, r - 1 + u, ch);
            sum += column / 256 * (*table)[4 * px.fraction + t];
        }
        // The bicubic outer weights can be negative, so the sum can leave the byte range. At
        // fraction 128 the weights are -32, 160, 160 and -32, and across columns of 0, 255, 255
        // and 0 they give 255 * 320 / 256 = 318, which becomes 255.
        return std::clamp(sum / 256, 0, 255);
    };
}

int AverageRule(const Grid& g, const ImageRect& d, const ImageRect& s, int i, int j, int ch, int) {
    // The end of one cell is the start of the next, so no source pixel is counted twice or lost.
    // Reducing 13 columns to 5 puts the boundaries at 0, 2, 5, 7, 10 and 13.
    const int r0 = s.top + i * s.Height() / d.Height(), r1 = s.top + (i + 1) * s.Height() / d.Height();
    const int c0 = s.left + j * s.Width() / d.Width(), c1 = s.left + (j + 1) * s.Width() / d.Width();
    // A cell is empty where an axis is enlarged: with 9 columns to 12, cell 0 runs from 0 to 0. It
    // then takes the single pixel at its start, which also avoids dividing by zero.
    if (r1 <= r0 || c1 <= c0) return g(c0, r0, ch);
    int sum = 0;
    for (int y = r0; y < r1; ++y)
        for (int x = c0; x < c1; ++x) sum += g(x, y, ch);
    return sum / ((r1 - r0) * (c1 - c0));
}

// Sub-cell weight of source index k (relative) for destination cell i.
int SubcellWeight(int i, int k, int a, int srcLength, int dstLength) {
    // With a = 16 and 13 columns to 5, cell 0 covers sub-columns 0 to 41 and cell 1 covers 41 to
    // 83. Column 2 thus weighs 10 in cell 0 and 7 in cell 1; both ends are inclusive, so
    // sub-column 41 counts in both.
    const SupersampleSpan span = IMAGE_SupersampleSpan(i, a, srcLength, dstLength);
    if (k < span.first || k > span.last) return 0;
    return span.Weight(k, a);
}

int MaskedRule(const Grid& g, const ImageRect& d, const ImageRect& s, int i, int j, int ch, int old) {
    const int a = IMAGE_SupersampleFactor(s.Width(), s.Height(), d.Width(), d.Height());
    long long sum = 0, weights = 0;
    // Goes over the whole source rectangle and lets the zero weights drop what lies outside the
    // cell. This is slow, but it keeps the rule free of any span handling of its own.
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) {
            const long long w = SubcellWeight(i, y, a, s.Height(), d.Height()) *
                                SubcellWeight(j, x, a, s.Width(), d.Width());
            sum += w * g(s.left + x, s.top + y, ch);
            weights += w;
        }
    return weights ? int(sum / weights) : old;
}

struct Kernel {
    const char* name;
    int (*run)(Image*, const Image*, const ImageRect*, const ImageRect*, int);
    PixelRule rule;
    // False for kernels whose run ignores its border argument; the test then runs them for
    // BOUND_CLAMP only, as the other modes would repeat the same work.
    bool usesBorder;
};

std::vector<Kernel> Kernels() {
    return {
        {"bilinear", IMAGE_ScaleBilinear, BilinearRule, true},
        {"bicubic", IMAGE_ScaleBicubic, FourTapRule(IMAGE_MakeBicubicTable), true},
        {"bezier", IMAGE_ScaleBezier, FourTapRule(IMAGE_MakeBezierTable), true},
        {"average", [](Image* d, const Image* s, const ImageRect* dr, const ImageRect* sr,
                       int) { return IMAGE_ScaleAverage(d, s, dr, sr); },
         AverageRule, false},
        {"masked", [](Image* d, const Image* s, const ImageRect* dr, const ImageRect* sr,
                      int) { return IMAGE_ScaleMasked(d, nullptr, const_cast<Image*>(s), nullptr, dr, sr); },
         MaskedRule, false},
    };
}

struct Geometry {
    int srcW, srcH, dstW, dstH;
    ImageRect srcRect, dstRect;
};

// Adding a row is enough to test a new geometry, because the suite takes its index range from the
// size of this array. In the tiny rectangle case the four-tap kernels read column 0, outside the
// rectangle but inside the picture, and also columns past the right edge.
const Geometry kGeometries[] = {
    {7, 5, 13, 11, {0, 0, 7, 5}, {0, 0, 13, 11}},   // enlarge both ways
    {13, 11, 5, 4, {0, 0, 13, 11}, {0, 0, 5, 4}},   // reduce
    {9, 9, 12, 6, {0, 0, 9, 9}, {0, 0, 12, 6}},     // wider but lower
    {10, 8, 9, 9, {2, 1, 8, 7}, {1, 2, 8, 8}},      // rectangles inside both pictures
    {3, 2, 8, 7, {1, 0, 3, 2}, {0, 0, 8, 7}},       // tiny source rectangle at the right edge
    {40, 30, 3, 2, {0, 0, 40, 30}, {0, 0, 3, 2}},   // strong reduction
};

}  // namespace

class KernelRule : public testing::TestWithParam<std::tuple<int, int, int>> {};
INSTANTIATE_TEST_SUITE_P(DepthsBordersGeometries, KernelRule,
                         testing::Combine(testing::Values(8, 24),
                                          testing::Values(BOUND_CLAMP, BOUND_MIRROR, BOUND_WRAP),
                                          testing::Range(0, int(std::size(kGeometries)))));

TEST_P(KernelRule, MatchesThePerPixelRule) {
    const auto [bits, border, geometryIndex] = GetParam();
    const Geometry& geo = kGeometries[geometryIndex];
    Image src;
    MakeBusyPicture(src, geo.srcW, geo.srcH, bits, 1);
    const Grid grid(src, border);
    for (const Kernel& kernel : Kernels()) {
        if (!kernel.usesBorder && border != BOUND_CLAMP) continue;
        Image dst;
        MakeBusyPicture(dst, geo.dstW, geo.dstH, bits, 2);
        // Starts as a copy of the destination, and only pixels inside the rectangle are replaced,
        // so a kernel that writes outside it fails the comparison.
        std::vector<std::uint8_t> expected = PixelBytes(dst);
        const int channels = bits / 8;
        const ImageRect& d = geo.dstRect;
        for (int i = 0; i < d.Height(); ++i)
            for (int j = 0; j < d.Width(); ++j)
                for (int ch = 0; ch < channels; ++ch) {
                    // For the case with inner rectangles, the first pixel is (2 * 9 + 1) = 19 in
                    // the packed rows, which is byte 57 at 24 bits.
                    std::uint8_t& byte = expected[(std::size_t(d.top + i) * geo.dstW + d.left + j) * channels + ch];
                    byte = static_cast<std::uint8_t>(kernel.rule(grid, d, geo.srcRect, i, j, ch, byte));
                }
        ASSERT_EQ(kernel.run(&dst, &src, &geo.dstRect, &geo.srcRect, border), 1) << kernel.name;
        EXPECT_EQ(PixelBytes(dst), expected) << kernel.name;
        // The source is shared by all kernels of the loop, so a buffer left attached to it would
        // carry over into the next run.
        EXPECT_EQ(src.blockBase, nullptr) << kernel.name << " left its block buffer";
    }
}

TEST(MaskedRule, SourceAndBothMasksMatchThePerPixelRule) {
    struct Geometry2 { int srcW, srcH, dstW, dstH; ImageRect srcRect, dstRect; };
    const Geometry2 geometries[] = {
        {13, 11, 5, 4, {0, 0, 13, 11}, {0, 0, 5, 4}},
        {12, 10, 7, 6, {1, 2, 11, 9}, {1, 1, 6, 5}},
        {40, 30, 3, 2, {0, 0, 40, 30}, {0, 0, 3, 2}},
    };
    for (const Geometry2& geo : geometries)
        for (const bool both : {false, true}) {
            Image src, srcMask, dst, dstMask;
            MakeBusyPicture(src, geo.srcW, geo.srcH, 24, 11);
            MakeBusyPicture(srcMask, geo.srcW, geo.srcH, 8, 12);
            MakeBusyPicture(dst, geo.dstW, geo.dstH, 24, 13);
            MakeBusyPicture(dstMask, geo.dstW, geo.dstH, 8, 14);
            const Grid colour(src, BOUND_CLAMP), mask(srcMask, BOUND_CLAMP);
            std::vector<std::uint8_t> expected = PixelBytes(dst), expectedMask = PixelBytes(dstMask);
            const ImageRect& s = geo.srcRect;
            const ImageRect& d = geo.dstRect;
            const int a = IMAGE_SupersampleFactor(s.Width(), s.Height(), d.Width(), d.Height());
            for (int i = 0; i < d.Height(); ++i)
                for (int j = 0; j < d.Width(); ++j) {
                    long long weights = 0, masked = 0, sums[3] = {};
                    for (int y = 0; y < s.Height(); ++y)
                        for (int x = 0; x < s.Width(); ++x) {
                            const long long w = SubcellWeight(i, y, a, s.Height(), d.Height()) *
                                                SubcellWeight(j, x, a, s.Width(), d.Width());
                            // The mask value scales the pixel's share, so masked-out source pixels
                            // add nothing to the colour. The colour is later divided by the sum of
                            // these products, not by the plain weights.
                            const long long wm = w * mask(s.left + x, s.top + y, 0);
                            weights += w;
                            masked += wm;
                            for (int ch = 0; ch < 3; ++ch) sums[ch] += wm * colour(s.left + x, s.top + y, ch);
                        }
                    const int v = weights ? int(masked / weights) : 0;
                    const std::size_t at = std::size_t(d.top + i) * geo.dstW + d.left + j;
                    int weight = 0;
                    if (!both) {
                        // Adding 1 makes a full mask replace the pixel completely: 255 becomes 256
                        // of 256. With v = 127, a byte of 40 and a source mean of 200, the result
                        // is 40 + 160 * 128 / 256 = 120.
                        if (v > 0 && masked) weight = v + 1;
                    } else {
                        // The old mask value must be read before the next line raises it, because
                        // the blend weight depends on it.
                        const int old = expectedMask[at];
                        expectedMask[at] = static_cast<std::uint8_t>(std::max(old, v));
                        // The less the destination was covered, the more the source counts. With
                        // old = 100 and v = 60 the mask stays 100 and the weight is max(60, 155) +
                        // 1 = 156. The test on masked matters here, since an old value above 0 can
                        // meet a cell whose source mask is all zero.
                        if (std::max(old, v) > 0 && masked) weight = std::max(v, 255 - old) + 1;
                    }
                    // Leaves the pixel as it is and also keeps the division by masked below from
                    // meeting a zero.
                    if (!weight) continue;
                    for (int ch = 0; ch < 3; ++ch) {
                        std::uint8_t& byte = expected[at * 3 + ch];
                        byte = static_cast<std::uint8_t>(byte + (int(sums[ch] / masked) - byte) * weight / 256);
                    }
                }
            ASSERT_EQ(IMAGE_ScaleMasked(&dst, both ? &dstMask : nullptr, &src, &srcMask, &d, &s), 1);
            EXPECT_EQ(PixelBytes(dst), expected) << (both ? "both masks" : "source mask") << " " << geo.srcW;
            EXPECT_EQ(PixelBytes(dstMask), expectedMask) << geo.srcW;
        }
}
