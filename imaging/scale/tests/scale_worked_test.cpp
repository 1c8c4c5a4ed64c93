// Worked numbers of the kernels and the invariants every kernel keeps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "imaging/scale/image_scale.h"
#include "imaging/scale/row_bands.h"
#include "imaging/scale/scale_kernels.h"
#include "imaging/testing/test_pictures.h"

using canvora::imaging::testing::CreatePicture;
using canvora::imaging::testing::MakePicture;
using canvora::imaging::testing::ByteAt;
using canvora::imaging::testing::MakeBusyPicture;
using canvora::imaging::testing::PixelBytes;

namespace {

using Run = std::function<int(Image*, Image*)>;

// One kernel behind a common call, target first and source second, so the invariant tests can loop
// over them; name goes into the failure message.
struct NamedKernel {
    std::string name;
    Run run;
};

// Every kernel, the interpolating ones under every border mode.
std::vector<NamedKernel> AllKernels() {
    std::vector<NamedKernel> out;
    // The index of a name is passed on as the border mode, so this order has to match the values
    // of the BOUND_ constants or failures carry the wrong label.
    const char* borders[] = {"clamp", "mirror", "wrap"};
    for (int border = 0; border < 3; ++border) {
        out.push_back({std::string("bilinear/") + borders[border],
                       [border](Image* d, Image* s) { return IMAGE_ScaleBilinear(d, s, nullptr, nullptr, border); }});
        out.push_back({std::string("bicubic/") + borders[border],
                       [border](Image* d, Image* s) { return IMAGE_ScaleBicubic(d, s, nullptr, nullptr, border); }});
        out.push_back({std::string("bezier/") + borders[border],
                       [border](Image* d, Image* s) { return IMAGE_ScaleBezier(d, s, nullptr, nullptr, border); }});
    }
    out.push_back({"nearest", [](Image* d, Image* s) { return IMAGE_ScaleNearest(d, s, nullptr, nullptr); }});
    out.push_back({"average", [](Image* d, Image* s) { return IMAGE_ScaleAverage(d, s, nullptr, nullptr); }});
    // Both masks are null, so this runs the masked kernel as a plain reduction.
    out.push_back({"masked", [](Image* d, Image* s) {
                       return IMAGE_ScaleMasked(d, nullptr, s, nullptr, nullptr, nullptr);
                   }});
    return out;
}

}  // namespace

TEST(ScaleWorked, BilinearTwoPixelsToFourFollowTheBorder) {
    struct Case { int border; std::vector<int> expected; };
    // Target x reads source position x * 2 / 4, so x 1 lies halfway from 0 to 255 and gives 127. x
    // 3 lies halfway between pixel 1 and the one past the edge: clamp and mirror see 255 there,
    // wrap sees pixel 0. The numbers fit first + difference * fraction / 256 with the product
    // truncated toward zero, hence 255 - 127 = 128 on the way down.
    const Case cases[] = {
        {BOUND_CLAMP, {0, 127, 255, 255}},
        {BOUND_MIRROR, {0, 127, 255, 255}},
        {BOUND_WRAP, {0, 127, 255, 128}},
    };
    for (const Case& c : cases) {
        Image src, dst;
        MakePicture(src, 2, 1, 8, [](int x, int, std::uint8_t* p) { *p = x ? 255 : 0; });
        CreatePicture(dst, 4, 1, 8);
        ASSERT_EQ(IMAGE_Scale(&dst, &src, nullptr, nullptr, IMAGE_SCALE_BILINEAR, c.border), 1);
        for (int x = 0; x < 4; ++x) EXPECT_EQ(ByteAt(dst, x, 0), c.expected[std::size_t(x)]) << "border " << c.border << " x " << x;
    }
}

TEST(ScaleWorked, NearestPicksTheMiddleOfEachStep) {
    Image src, dst;
    MakePicture(src, 1, 10, 8, [](int, int y, std::uint8_t* p) { *p = static_cast<std::uint8_t>(y * 10); });
    CreatePicture(dst, 1, 3, 8);
    ASSERT_EQ(IMAGE_Scale(&dst, &src, nullptr, nullptr, 0, BOUND_CLAMP), 1);
    EXPECT_EQ(ByteAt(dst, 0, 0), 10);
    EXPECT_EQ(ByteAt(dst, 0, 1), 40);
    EXPECT_EQ(ByteAt(dst, 0, 2), 70);
    struct Case { long long i, src, dst; int index; };
    // The indices fit i * src / dst plus src / (2 * dst), each truncated on its own: for i 1 that
    // is 10 / 3 = 3 plus 10 / 6 = 1, giving 4. One combined division for the centre, 30 / 6, would
    // give 5 and move the picked row.
    const Case cases[] = {{0, 10, 3, 1}, {1, 10, 3, 4}, {2, 10, 3, 7}, {4, 3, 5, 2}, {0, 7, 7, 0},
                          // Products beyond 32 bits.
                          {99999, 100000, 100000, 99999}, {49999, 3000000, 50000, 2999970}};
    for (const Case& c : cases) EXPECT_EQ(NearestSourceIndex(c.i, c.src, c.dst), c.index) << c.i;
}

TEST(ScaleWorked, SamplePositionsWithoutHalfPixelOffset) {
    struct Case { long long i, src, dst; int pixel, fraction; };
    // The position is i * src * 256 / dst, split into pixel (divided by 256) and fraction (the
    // remainder): 3 * 2 * 256 / 4 = 384 gives pixel 1 and fraction 128. Target 0 therefore lands
    // exactly on source 0.
    const Case cases[] = {
        {0, 2, 4, 0, 0}, {1, 2, 4, 0, 128}, {3, 2, 4, 1, 128}, {1, 3, 4, 0, 192},
        // i x sH x 256 is far beyond 32 bits here.
        {12345, 54321, 65432, 10248, 178},
        {2000000, 3000000, 4000000, 1500000, 0},
    };
    for (const Case& c : cases) {
        const SamplePosition p = ScaleSamplePosition(c.i, c.src, c.dst);
        EXPECT_EQ(p.pixel, c.pixel) << c.i;
        EXPECT_EQ(p.fraction, c.fraction) << c.i;
    }
}

TEST(ScaleWorked, SupersampleFactors) {
    struct Case { long long sW, sH, dW, dH; int a; };
    // The factors fit the truncated square root of 65536 / (ratio + 1), held within 1 to 16, where
    // ratio is the source area divided by the target area. Ratio 256 gives 65536 / 257 = 255 and
    // root 15; ratio 1000 gives 65 and root 8. The last row needs 64-bit areas, as 2147483647
    // squared is about 4.6e18.
    const Case cases[] = {
        {400, 300, 100, 75, 16},     // ratio 16: 62, used as 16
        {1600, 1600, 100, 100, 15},  // ratio 256
        {1000, 1000, 10, 100, 8},    // ratio 1000
        {100, 100, 200, 200, 16},    // enlarging: ratio 0
        {65535, 1, 1, 1, 1},         // 65536 / 65536 = 1
        {65536, 1, 1, 1, 1},         // would be 0
        {5000, 4000, 16, 12, 1},     // ratio 104166: would be 0
        {2147483647, 2147483647, 1, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IMAGE_SupersampleFactor(c.sW, c.sH, c.dW, c.dH), c.a) << c.sW << "x" << c.sH;
}

TEST(ScaleWorked, SupersampleSpansCoverTheSourceOnce) {
    // Cells tile the source in sub-cells; neighbouring cells share the
    // boundary sub-row (the cell includes S1), never skip a pixel.
    struct Case { int a, src, dst; };
    const Case cases[] = {{16, 400, 100}, {15, 1600, 100}, {1, 4000, 12}, {16, 7, 3}, {8, 1000, 33}};
    for (const Case& c : cases) {
        // One past the last source row covered so far. A cell may start at or before it, since
        // neighbours can share a row, but a start beyond it would leave a row out.
        int expectFirst = 0;
        for (int i = 0; i < c.dst; ++i) {
            const SupersampleSpan span = IMAGE_SupersampleSpan(i, c.a, c.src, c.dst);
            EXPECT_LE(span.first, expectFirst);
            EXPECT_GE(span.first, 0);
            EXPECT_LE(span.last, c.src - 1);
            EXPECT_GE(span.last, span.first);
            EXPECT_GE(span.firstWeight, 1);
            EXPECT_GE(span.lastWeight, 1);
            EXPECT_LE(span.firstWeight, c.a);
            expectFirst = span.last + 1;
        }
        // The last cell has to end on the last source row; the checks in the loop alone would let
        // the cells stop short.
        EXPECT_EQ(expectFirst, c.src) << "a " << c.a << " src " << c.src;
    }
    // 400 rows x 16 / 100 make 64 sub-rows per cell. Cell 0 runs from sub-row 0 to 64 inclusive,
    // so rows 0 to 3 count in full and row 4 adds one sub-row.
    const SupersampleSpan first = IMAGE_SupersampleSpan(0, 16, 400, 100);
    EXPECT_EQ(first.first, 0);
    EXPECT_EQ(first.last, 4);
    EXPECT_EQ(first.firstWeight, 16);
    EXPECT_EQ(first.lastWeight, 1);
    // The last cell ends at the picture's last sub-row, not one past it.
    const SupersampleSpan last = IMAGE_SupersampleSpan(99, 16, 400, 100);
    // Cell 99 starts at sub-row 6336, which is row 396. Its end would be 6400, but the source
    // stops at 6399, the sixteenth sub-row of row 399.
    EXPECT_EQ(last.first, 396);
    EXPECT_EQ(last.last, 399);
    EXPECT_EQ(last.lastWeight, 16) << "the last source row weighs its full share";
}

TEST(ScaleWorked, HugeReductionStillAverages) {
    // 5000 x 4000 to 16 x 12: the sub-cell factor clamps to 1 instead of 0.
    Image src, dst;
    CreatePicture(src, 5000, 4000, 8);
    // A flat source makes the expected byte independent of how the cells are cut, so a wrong one
    // points at the weights or their sum.
    src.FillValue(173);
    CreatePicture(dst, 16, 12, 8);
    ASSERT_EQ(IMAGE_Scale(&dst, &src, nullptr, nullptr, 0x12, BOUND_CLAMP), 1);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(ByteAt(dst, x, y), 173);
}

TEST(ScaleWorked, MaskedSumsBeyond32Bits) {
    // 90000 pixels x mask 255 x channel 255 per cell overflows 32 bits.
    Image src, srcMask, dst, dstMask;
    CreatePicture(src, 300, 300, 24);
    src.Fill(255, 255, 255);
    CreatePicture(srcMask, 300, 300, 8);
    srcMask.FillValue(255);
    CreatePicture(dst, 1, 1, 24);
    CreatePicture(dstMask, 1, 1, 8);
    // The sum is 90000 x 255 x 255 = 5852250000. Wrapped to 32 bits it would be 1557282704, and
    // divided by the mask sum 22950000 that would give 67 instead of 255.
    ASSERT_EQ(IMAGE_ScaleMasked(&dst, nullptr, &src, &srcMask, nullptr, nullptr), 1);
    EXPECT_EQ(ByteAt(dst, 0, 0, 0), 255);
    EXPECT_EQ(ByteAt(dst, 0, 0, 2), 255);
    // Cleared before the next run, as the 255 left by the previous one would hide a run that
    // writes nothing.
    dst.Fill(0, 0, 0);
    ASSERT_EQ(IMAGE_ScaleMasked(&dst, &dstMask, &src, &srcMask, nullptr, nullptr), 1);
    EXPECT_EQ(ByteAt(dst, 0, 0, 1), 255);
    EXPECT_EQ(ByteAt(dstMask, 0, 0), 255);
    dst.Fill(0, 0, 0);
    ASSERT_EQ(IMAGE_ScaleMasked(&dst, nullptr, &src, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(ByteAt(dst, 0, 0, 1), 255);
}

TEST(ScaleWorked, SourceMaskLaysTheReductionOver) {
    // colour is the expected byte after the blend, mask the expected target mask, where -1 means
    // that no target mask is passed and nothing is checked.
    struct Case { int srcMask; bool withDstMask; int oldDstMask; int colour; int mask; };
    // With a target mask the weight is the larger of the source mask and 255 minus the old target
    // mask, plus 1: for 128 over 50 that is 205 + 1 = 206, and 100 + 206 * 100 / 256 = 180. The
    // new target mask is the larger of the two masks, 128 here.
    const Case cases[] = {
        {0, false, 0, 100, -1},      // transparent: unchanged
        {128, false, 0, 150, -1},    // 100 + 129 x 100 / 256
        {255, false, 0, 200, -1},    // opaque: the reduction itself
        {128, true, 200, 150, 200},  // weight max(128, 55) + 1
        {128, true, 50, 180, 128},   // weight max(128, 205) + 1
        {0, true, 0, 100, 0},        // nothing anywhere: unchanged
        {0, true, 90, 100, 90},      // transparent source keeps the mask; weight would be 166 but the masked sum is 0
    };
    for (const Case& c : cases) {
        Image src, srcMask, dst, dstMask;
        CreatePicture(src, 4, 4, 24);
        src.Fill(200, 200, 200);
        CreatePicture(srcMask, 4, 4, 8);
        srcMask.FillValue(c.srcMask);
        CreatePicture(dst, 2, 2, 24);
        dst.Fill(100, 100, 100);
        CreatePicture(dstMask, 2, 2, 8);
        dstMask.FillValue(c.oldDstMask);
        ASSERT_EQ(IMAGE_ScaleMasked(&dst, c.withDstMask ? &dstMask : nullptr, &src, &srcMask, nullptr, nullptr), 1);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) {
                EXPECT_EQ(ByteAt(dst, x, y, 1), c.colour) << "mask " << c.srcMask << " old " << c.oldDstMask;
                if (c.mask >= 0) {
                    EXPECT_EQ(ByteAt(dstMask, x, y), c.mask);
                }
            }
    }
}

TEST(ScaleWorked, MasksOfTheWrongShapeAreRefused) {
    Image src, dst, goodSrcMask, smallMask, colourMask;
    MakeBusyPicture(src, 8, 8, 24);
    MakeBusyPicture(dst, 4, 4, 24, 1);
    CreatePicture(goodSrcMask, 8, 8, 8);
    // This mask has the right depth but fits neither picture, while the next has the source's size
    // but 24 bits, so size and depth are tested apart.
    CreatePicture(smallMask, 4, 3, 8);
    CreatePicture(colourMask, 8, 8, 24);
    const std::vector<std::uint8_t> before = PixelBytes(dst);
    EXPECT_EQ(IMAGE_ScaleMasked(&dst, nullptr, &src, &smallMask, nullptr, nullptr), 0);
    EXPECT_EQ(IMAGE_ScaleMasked(&dst, nullptr, &src, &colourMask, nullptr, nullptr), 0);
    // The source mask fits here, so the refusal has to come from the target mask.
    EXPECT_EQ(IMAGE_ScaleMasked(&dst, &smallMask, &src, &goodSrcMask, nullptr, nullptr), 0);
    // A refusal has to come before the first write: the target keeps its bytes through three
    // failed calls.
    EXPECT_EQ(PixelBytes(dst), before);
}

TEST(ScaleInvariants, ConstantPictureStaysConstant) {
    struct Size { int srcW, srcH, dstW, dstH; };
    // Covers enlarging, reducing, a single source pixel whose neighbours lie past the border, one
    // unchanged axis, and one axis shrinking while the other grows.
    const Size sizes[] = {{7, 5, 19, 13}, {19, 13, 7, 5}, {1, 1, 6, 4}, {9, 9, 9, 4}, {3, 2, 2, 3}};
    // The values 1 and 255 show a rounding loss first: weights adding up to 255 of 256 would
    // truncate them to 0 and 254.
    for (const NamedKernel& kernel : AllKernels())
        for (const Size& size : sizes)
            for (const int value : {0, 1, 128, 254, 255}) {
                for (const int bits : {8, 24}) {
                    Image src, dst;
                    CreatePicture(src, size.srcW, size.srcH, bits);
                    if (bits == 8) src.FillValue(value); else src.Fill(value, value, value);
                    CreatePicture(dst, size.dstW, size.dstH, bits);
                    ASSERT_EQ(kernel.run(&dst, &src), 1) << kernel.name;
                    for (const std::uint8_t byte : PixelBytes(dst))
                        ASSERT_EQ(byte, value) << kernel.name << " " << size.srcW << "x" << size.srcH << " to "
                                               << size.dstW << "x" << size.dstH << ", " << bits << " bits";
                }
            }
}

TEST(ScaleInvariants, SameBytesInEveryMemoryMode) {
    // Pictures large enough that their rows span several 64 KiB windows.
    struct Size { int srcW, srcH, dstW, dstH; };
    const Size sizes[] = {{150, 120, 310, 230}, {310, 230, 97, 61}};
    for (const int bits : {8, 24})
        for (const Size& size : sizes)
            for (const NamedKernel& kernel : AllKernels()) {
                std::vector<std::uint8_t> reference;
                // Mode 1 has to come first, because its bytes become the reference for the other
                // two.
                for (const int memory : {1, 2, 3}) {
                    Image src(memory), dst(memory);
                    MakeBusyPicture(src, size.srcW, size.srcH, bits, 7);
                    MakeBusyPicture(dst, size.dstW, size.dstH, bits, 8);
                    ASSERT_EQ(kernel.run(&dst, &src), 1) << kernel.name << " mode " << memory;
                    const std::vector<std::uint8_t> bytes = PixelBytes(dst);
                    if (memory == 1) reference = bytes;
                    else EXPECT_EQ(bytes, reference) << kernel.name << " mode " << memory << ", " << bits << " bits";
                }
            }
}

TEST(ScaleInvariants, MaskedVariantsSameBytesInEveryMemoryMode) {
    for (const bool bothMasks : {false, true}) {
        std::vector<std::uint8_t> referenceColour, referenceMask;
        for (const int memory : {1, 2, 3}) {
            Image src(memory), srcMask(memory), dst(memory), dstMask(memory);
            MakeBusyPicture(src, 300, 220, 24, 1);
            MakeBusyPicture(srcMask, 300, 220, 8, 2);
            MakeBusyPicture(dst, 90, 70, 24, 3);
            MakeBusyPicture(dstMask, 90, 70, 8, 4);
            ASSERT_EQ(IMAGE_ScaleMasked(&dst, bothMasks ? &dstMask : nullptr, &src, &srcMask, nullptr, nullptr), 1);
            if (memory == 1) {
                referenceColour = PixelBytes(dst);
                referenceMask = PixelBytes(dstMask);
                continue;
            }
            EXPECT_EQ(PixelBytes(dst), referenceColour) << "mode " << memory << (bothMasks ? ", both masks" : "");
            // Compared in the pass without a target mask too, where the kernel was not given this
            // picture and has to leave it alone.
            EXPECT_EQ(PixelBytes(dstMask), referenceMask) << "mode " << memory;
        }
    }
}

TEST(ScaleInvariants, RowBandsGiveTheSameBytesAsOneThread) {
    AllowScaleThreads(true);  // off again at the end: painters never use them
    // Large enough to be split across threads in memory mode 1; mode 2 always
    // runs on one thread.
    struct Case { int flags, srcW, srcH, dstW, dstH, border; };
    const Case cases[] = {
        {IMAGE_SCALE_AVERAGE, 1500, 1100, 377, 251, BOUND_CLAMP},
        {IMAGE_SCALE_MASKED, 1500, 1100, 377, 251, BOUND_CLAMP},
        {IMAGE_SCALE_BILINEAR, 600, 400, 1501, 1003, BOUND_WRAP},
        {IMAGE_SCALE_BICUBIC, 600, 400, 1501, 1003, BOUND_WRAP},
        {IMAGE_SCALE_BEZIER, 600, 400, 1501, 1003, BOUND_MIRROR},
    };
    for (const Case& c : cases) {
        // The pairs differ in memory mode alone: equal seeds give equal sources, so the mode 2
        // result serves as the one-thread reference.
        Image src(1), dst(1), srcSection(2), dstSection(2);
        MakeBusyPicture(src, c.srcW, c.srcH, 24, 21);
        MakeBusyPicture(srcSection, c.srcW, c.srcH, 24, 21);
        CreatePicture(dst, c.dstW, c.dstH, 24);
        CreatePicture(dstSection, c.dstW, c.dstH, 24);
        ASSERT_EQ(IMAGE_Scale(&dst, &src, nullptr, nullptr, c.flags, c.border), 1);
        ASSERT_EQ(IMAGE_Scale(&dstSection, &srcSection, nullptr, nullptr, c.flags, c.border), 1);
        EXPECT_EQ(PixelBytes(dst), PixelBytes(dstSection)) << "flags " << c.flags;
    }
    // The masked kernel got no masks above; here it gets both. The targets start busy rather than
    // black because the blend depends on the old target pixels and mask, which each band has to
    // read correctly as well.
    Image src(1), srcMask(1), dst(1), dstMask(1), srcSection(2), srcMaskSection(2), dstSection(2), dstMaskSection(2);
    for (Image* image : {&src, &srcSection}) MakeBusyPicture(*image, 1500, 1100, 24, 22);
    for (Image* image : {&srcMask, &srcMaskSection}) MakeBusyPicture(*image, 1500, 1100, 8, 23);
    for (Image* image : {&dst, &dstSection}) MakeBusyPicture(*image, 377, 251, 24, 24);
    for (Image* image : {&dstMask, &dstMaskSection}) MakeBusyPicture(*image, 377, 251, 8, 25);
    ASSERT_EQ(IMAGE_ScaleMasked(&dst, &dstMask, &src, &srcMask, nullptr, nullptr), 1);
    ASSERT_EQ(IMAGE_ScaleMasked(&dstSection, &dstMaskSection, &srcSection, &srcMaskSection, nullptr, nullptr), 1);
    EXPECT_EQ(PixelBytes(dst), PixelBytes(dstSection));
    EXPECT_EQ(PixelBytes(dstMask), PixelBytes(dstMaskSection));
    AllowScaleThreads(false);
}
