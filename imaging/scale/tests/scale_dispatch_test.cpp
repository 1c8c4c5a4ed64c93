// How IMAGE_Scale chooses its kernel, and what every entry point refuses.
#include <gtest/gtest.h>

#include <vector>

#include "imaging/scale/image_scale.h"
#include "imaging/testing/test_pictures.h"

using canvora::imaging::testing::ByteAt;
using canvora::imaging::testing::CreatePicture;
using canvora::imaging::testing::MakeBusyPicture;
using canvora::imaging::testing::PixelBytes;

namespace {

using Direct = int (*)(Image*, const Image*);

// These wrappers give the kernels' entry points one common signature, so a table can hold them.
// Null rectangles stand for the whole picture, and the border mode is the one the dispatch test
// passes to IMAGE_Scale.
int ViaBilinear(Image* d, const Image* s) { return IMAGE_ScaleBilinear(d, s, nullptr, nullptr, BOUND_CLAMP); }
int ViaBicubic(Image* d, const Image* s) { return IMAGE_ScaleBicubic(d, s, nullptr, nullptr, BOUND_CLAMP); }
int ViaBezier(Image* d, const Image* s) { return IMAGE_ScaleBezier(d, s, nullptr, nullptr, BOUND_CLAMP); }
int ViaNearest(Image* d, const Image* s) { return IMAGE_ScaleNearest(d, s, nullptr, nullptr); }
int ViaAverage(Image* d, const Image* s) { return IMAGE_ScaleAverage(d, s, nullptr, nullptr); }
int ViaMasked(Image* d, const Image* s) {
    // Both masks are null, so this is plain supersampling. The cast is needed because this entry
    // point takes its source as non-const.
    return IMAGE_ScaleMasked(d, nullptr, const_cast<Image*>(s), nullptr, nullptr, nullptr);
}

}  // namespace

// The choice is not visible from outside, so each case runs IMAGE_Scale and the expected kernel on
// the same input and compares the pixels. The cases treat a scaling as reducing only if neither
// side grows: 10 x 10 to 15 x 8 still uses the enlarging flags 0x01, 0x02 and 0x04, while 40 x 30
// to 40 x 7 uses 0x08 and 0x10. Without a flag for its direction, a scaling falls back to nearest.
TEST(ScaleDispatch, FlagsAndDirectionChooseTheKernel) {
    struct Case { int srcW, srcH, dstW, dstH, flags; Direct expected; const char* kernel; };
    const Case cases[] = {
        {10, 10, 15, 8, 0x12, ViaBicubic, "bicubic: wider though lower"},
        {40, 30, 10, 7, 0x12, ViaMasked, "supersampled when reducing"},
        {10, 8, 25, 20, 0x01, ViaBilinear, "bilinear"},
        {10, 8, 25, 20, 0x05, ViaBilinear, "first enlarging flag wins"},
        {10, 8, 25, 20, 0x06, ViaBicubic, "bicubic before Bezier"},
        {10, 8, 25, 20, 0x04, ViaBezier, "Bezier"},
        {10, 8, 25, 20, 0x18, ViaNearest, "reducing flags do not enlarge"},
        {10, 8, 25, 20, 0x00, ViaNearest, "no flag enlarging"},
        {40, 30, 10, 7, 0x18, ViaAverage, "average before supersampled"},
        {40, 30, 10, 7, 0x10, ViaMasked, "supersampled"},
        {40, 30, 10, 7, 0x07, ViaNearest, "enlarging flags do not reduce"},
        {40, 30, 40, 7, 0x12, ViaMasked, "one side equal counts as reducing"},
        {1, 10, 1, 3, 0x00, ViaNearest, "nearest reducing"},
    };
    for (const int bits : {8, 24}) {
        for (const Case& c : cases) {
            Image src;
            MakeBusyPicture(src, c.srcW, c.srcH, bits, 3);
            Image viaScale, viaKernel;
            // Both destinations start from the same seed, so a pixel that neither call writes
            // still compares equal and a difference can only come from the scaling.
            MakeBusyPicture(viaScale, c.dstW, c.dstH, bits, 4);
            MakeBusyPicture(viaKernel, c.dstW, c.dstH, bits, 4);
            ASSERT_EQ(IMAGE_Scale(&viaScale, &src, nullptr, nullptr, c.flags, BOUND_CLAMP), 1) << c.kernel;
            ASSERT_EQ(c.expected(&viaKernel, &src), 1) << c.kernel;
            EXPECT_EQ(PixelBytes(viaScale), PixelBytes(viaKernel)) << c.kernel << ", " << bits << " bits";
        }
    }
}

TEST(ScaleDispatch, KernelsDifferOnTheFixture) {
    // Guards the test above: were two kernels equal there, it could not tell them apart.
    struct Group { int dstW, dstH; std::vector<Direct> kernels; };
    // The sizes and the source seed are those of the dispatch cases, in 24 bits, so a difference
    // found here holds for that comparison too.
    const Group groups[] = {
        {25, 20, {ViaBilinear, ViaBicubic, ViaBezier, ViaNearest}},
        {10, 7, {ViaNearest, ViaAverage, ViaMasked}},
    };
    Image enlarged, reduced;
    MakeBusyPicture(enlarged, 10, 8, 24, 3);
    MakeBusyPicture(reduced, 40, 30, 24, 3);
    for (const Group& group : groups) {
        // The first group is 25 wide and takes the 10 x 8 source; the second is 10 wide and takes
        // the 40 x 30 one.
        const Image& src = group.dstW > 10 ? enlarged : reduced;
        std::vector<std::vector<std::uint8_t>> results;
        for (Direct kernel : group.kernels) {
            Image dst;
            CreatePicture(dst, group.dstW, group.dstH, 24);
            kernel(&dst, &src);
            // Comparing with all earlier results covers every pair in a group: six pairs for four
            // kernels, three for three.
            for (const auto& earlier : results) EXPECT_NE(PixelBytes(dst), earlier);
            results.push_back(PixelBytes(dst));
        }
    }
}

// Bezier is the flag that would show a missing shortcut. At fraction 0 its table holds 75, 113, 56
// and 12, which blurs, while the bicubic table holds 0, 256, 0 and 0 and returns the pixel
// unchanged.
TEST(ScaleDispatch, EqualSizesCopyExactlyWhateverTheFlags) {
    for (const int bits : {8, 16, 24, 32}) {
        Image src;
        MakeBusyPicture(src, 9, 7, bits, 5);
        for (const int flags : {0, 0x01, 0x02, 0x04, 0x08, 0x10, 0x12, 0x1F}) {
            Image dst;
            CreatePicture(dst, 9, 7, bits);
            ASSERT_EQ(IMAGE_Scale(&dst, &src, nullptr, nullptr, flags, BOUND_WRAP), 1);
            EXPECT_EQ(PixelBytes(dst), PixelBytes(src)) << bits << " bits, flags " << flags;
        }
    }
}

TEST(ScaleDispatch, RefusesWhatItCannotDraw) {
    Image src, dst, empty, eight, thirtyTwo, thirtyTwoDst;
    MakeBusyPicture(src, 6, 6, 24);
    MakeBusyPicture(dst, 4, 4, 24, 1);
    MakeBusyPicture(eight, 4, 4, 8);
    MakeBusyPicture(thirtyTwo, 6, 6, 32);
    MakeBusyPicture(thirtyTwoDst, 3, 3, 32);
    // Taken before the refused calls and compared after them, so a call that returns 0 but has
    // already drawn something fails the test.
    const std::vector<std::uint8_t> before = PixelBytes(dst);
    // This lies beyond both the 6 x 6 source and the 4 x 4 destination, so nothing of it is left
    // after clamping.
    const ImageRect outside{10, 10, 20, 20};
    // ClampRect passes a rectangle with left beyond right through unchanged, so the entry point
    // itself has to turn this one down.
    const ImageRect inverted{3, 3, 1, 1};
    EXPECT_EQ(IMAGE_Scale(&dst, &empty, nullptr, nullptr, 0x12, 0), 0);
    EXPECT_EQ(IMAGE_Scale(&empty, &src, nullptr, nullptr, 0x12, 0), 0);
    EXPECT_EQ(IMAGE_Scale(nullptr, &src, nullptr, nullptr, 0x12, 0), 0);
    EXPECT_EQ(IMAGE_Scale(&eight, &src, nullptr, nullptr, 0x12, 0), 0);
    EXPECT_EQ(IMAGE_Scale(&dst, &src, &outside, nullptr, 0x12, 0), 0);
    EXPECT_EQ(IMAGE_Scale(&dst, &src, nullptr, &outside, 0x12, 0), 0);
    EXPECT_EQ(IMAGE_Scale(&dst, &src, &inverted, nullptr, 0x12, 0), 0);
    // Nearest and average check depths too: an 8-bit source read as 24-bit
    // would run past its rows.
    EXPECT_EQ(IMAGE_ScaleNearest(&dst, &eight, nullptr, nullptr), 0);
    EXPECT_EQ(IMAGE_ScaleAverage(&dst, &eight, nullptr, nullptr), 0);
    EXPECT_EQ(IMAGE_CopyRect(&dst, &eight, nullptr, nullptr), 0);
    // 32-bit pictures copy but have no kernel.
    EXPECT_EQ(IMAGE_Scale(&thirtyTwoDst, &thirtyTwo, nullptr, nullptr, 0x12, 0), 0);
    EXPECT_EQ(PixelBytes(dst), before);
}

TEST(ScaleDispatch, OntoItselfOnlyInCommittedMemory) {
    // The first two rectangles do not overlap, so the refusals below depend on the kind of memory
    // and not on overlapping pixels. The larger one also covers the source and asks for real
    // scaling instead of a copy.
    const ImageRect from{0, 0, 4, 4};
    const ImageRect to{4, 4, 8, 8};
    const ImageRect bigger{0, 0, 8, 8};
    for (const int memory : {2, 3}) {
        Image image(memory);
        MakeBusyPicture(image, 8, 8, 24);
        const std::vector<std::uint8_t> before = PixelBytes(image);
        EXPECT_EQ(IMAGE_Scale(&image, &image, &to, &from, 0, 0), 0);
        EXPECT_EQ(IMAGE_Scale(&image, &image, &bigger, &from, 0x12, 0), 0);
        EXPECT_EQ(IMAGE_CopyRect(&image, &image, &to, &from), 0);
        EXPECT_EQ(IMAGE_ScaleMasked(&image, nullptr, &image, nullptr, &from, &bigger), 0);
        EXPECT_EQ(PixelBytes(image), before);
    }
    Image committed;
    MakeBusyPicture(committed, 8, 8, 24);
    // The same call as the first one in the loop. It succeeds here because the default-constructed
    // image has the memory kind that may be its own destination.
    EXPECT_EQ(IMAGE_Scale(&committed, &committed, &to, &from, 0, 0), 1);
}

TEST(ClampRectTest, Rules) {
    Image image;
    CreatePicture(image, 10, 6, 8);
    struct Case { bool nullIn; ImageRect in, out; };
    const Case cases[] = {
        {true, {}, {0, 0, 10, 6}},
        {false, {-3, -1, 4, 5}, {0, 0, 4, 5}},
        {false, {2, 3, 40, 60}, {2, 3, 10, 6}},
        {false, {8, 5, 2, 1}, {8, 5, 2, 1}},  // left < right is the caller's business
    };
    // Each edge is limited on its own: in the second case -3 and -1 rise to 0 while 4 and 5 stay,
    // and in the third 40 and 60 drop to 10 and 6.
    for (const Case& c : cases) {
        ImageRect out{};
        ClampRect(&image, c.nullIn ? nullptr : &c.in, &out);
        EXPECT_EQ(out.left, c.out.left);
        EXPECT_EQ(out.top, c.out.top);
        EXPECT_EQ(out.right, c.out.right);
        EXPECT_EQ(out.bottom, c.out.bottom);
    }
    // Starting from ones shows that the zeros are really written. Without a picture, a null
    // rectangle becomes empty, and a given one is copied unclamped, so -5 survives.
    ImageRect out{1, 1, 1, 1};
    ClampRect(nullptr, nullptr, &out);
    EXPECT_TRUE(out.left == 0 && out.top == 0 && out.right == 0 && out.bottom == 0);
    const ImageRect kept{-5, -5, 50, 50};
    ClampRect(nullptr, &kept, &out);
    EXPECT_EQ(out.left, -5);
}

TEST(CopyRectTest, CopiesTheOverlapOfBothRectangles) {
    Image src, dst;
    MakeBusyPicture(src, 8, 6, 24, 1);
    MakeBusyPicture(dst, 5, 5, 24, 2);
    std::vector<std::uint8_t> expected = PixelBytes(dst);
    const ImageRect from{2, 1, 8, 6};  // 6 x 5
    const ImageRect to{1, 2, 4, 9};    // clamped to 3 x 3
    // Both copies start at their rectangle's top left corner, and the smaller extent decides the
    // size. Source pixel (2, 1) goes to destination pixel (1, 2), which is pixel 2 * 5 + 1 = 11 of
    // the packed rows and starts at byte 33.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int c = 0; c < 3; ++c)
                expected[(std::size_t(2 + i) * 5 + 1 + j) * 3 + c] = canvora::imaging::testing::BusyByte(2 + j, 1 + i, c, 1);
    ASSERT_EQ(IMAGE_CopyRect(&dst, &src, &to, &from), 1);
    EXPECT_EQ(PixelBytes(dst), expected);
}

TEST(CopyRectTest, OverlappingWithinOnePictureActsLikeACopyOfTheSource) {
    // Each direction breaks one naive row order. Moving rows 2 to 5 down by one from the top would
    // overwrite row 3 before it is read, and moving them up from the bottom would do the same to
    // row 4.
    for (const int shift : {1, -1}) {
        Image image, reference;
        MakeBusyPicture(image, 6, 8, 8, 6);
        // The same seed gives an untouched twin, which still holds the source rows after the copy
        // has overwritten them in the image.
        MakeBusyPicture(reference, 6, 8, 8, 6);
        const ImageRect from{0, 2, 6, 6};
        const ImageRect to{0, 2 + shift, 6, 6 + shift};
        ASSERT_EQ(IMAGE_CopyRect(&image, &image, &to, &from), 1);
        for (int i = 0; i < 4; ++i)
            for (int x = 0; x < 6; ++x)
                EXPECT_EQ(ByteAt(image, x, 2 + shift + i), ByteAt(reference, x, 2 + i))
                    << "shift " << shift << " row " << i;
    }
}
