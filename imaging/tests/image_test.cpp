/*
 * Checks an Image through its life: creating it from width, height and depth, reaching rows
 * through mapped windows, converting, copying, filling and loading from a resource. GetRow,
 * GetHeader and GetPalette hand out pointers into a mapped part, so a test finishes with one part
 * before asking for the next, and calls Release before converting or copying. Tests written with
 * TEST_P run once per memory mode, the others on a default-constructed Image.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "imaging/image.h"
#include "support/ka_failure.h"
#include "imaging/testing/test_pictures.h"

using canvora::support::KaFailure;
using canvora::imaging::testing::CreatePicture;

namespace {
// Every memory mode an Image can live in.
class ImageModes : public testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(AllModes, ImageModes, testing::Values(1, 2, 3));
}  // namespace

TEST(ImageCreate, NumbersFollowTheHeaderRules) {
    struct Case { int w, h, bits, rowBytes, paletteCount; std::int64_t dibBytes; };
    // Rows are padded to four bytes: 3 pixels of 24 bits are 9 bytes, stored in 12. The total is
    // 40 header bytes, four per palette entry and the rows, so 10 x 10 at 8 bits needs 40 + 1024 +
    // 120 = 1184.
    const Case cases[] = {
        {3, 2, 24, 12, 0, 40 + 24},
        {10, 10, 8, 12, 256, 40 + 1024 + 120},
        {5, 5, 1, 4, 2, 40 + 8 + 20},
        {7, 3, 4, 4, 16, 40 + 64 + 12},
        {3, 1, 32, 12, 0, 40 + 12},
        {3, 1, 16, 8, 0, 40 + 8},
    };
    for (const Case& c : cases) {
        Image image;
        EXPECT_EQ(image.Create(c.w, c.h, c.bits), 1);
        EXPECT_EQ(image.rowBytes, c.rowBytes) << c.w << "x" << c.h << "x" << c.bits;
        EXPECT_EQ(image.paletteCount, c.paletteCount);
        EXPECT_EQ(image.dibBytes, c.dibBytes);
        EXPECT_EQ(image.pixelBytes, std::int64_t{c.rowBytes} * c.h);
        EXPECT_EQ(image.dpi, 100);
        EXPECT_EQ(image.valid, 1);
        EXPECT_EQ(image.bytesPerPixel, std::max(c.bits / 8, 1));
    }
}

TEST(ImageCreate, GreyPaletteAndHeader) {
    Image eight;
    CreatePicture(eight, 10, 10, 8);
    const std::uint8_t* p = eight.GetPalette();
    EXPECT_EQ(p[4 * 37 + 0], 37);
    EXPECT_EQ(p[4 * 37 + 2], 37);
    EXPECT_EQ(p[4 * 37 + 3], 0);
    Image one;
    CreatePicture(one, 5, 5, 1);
    p = one.GetPalette();
    EXPECT_EQ(p[0], 0);
    // The grey step is 256 / entry count, so the brightest entry falls short of 255: 1 x 128 with
    // two entries, 15 x 16 = 240 with sixteen.
    EXPECT_EQ(p[4], 128);
    Image four;
    CreatePicture(four, 2, 2, 4);
    EXPECT_EQ(four.GetPalette()[4 * 15], 240);
    const BitmapInfoHeader* h = four.GetHeader();
    EXPECT_EQ(h->biSize, 40u);
    EXPECT_EQ(h->biHeight, 2);
    EXPECT_EQ(h->biXPelsPerMeter, 3937);
}

TEST(ImageCreate, EmptyOrHugeSizesAreRefused) {
    Image zero;
    EXPECT_EQ(zero.Create(0, 10, 24), 0);
    EXPECT_EQ(zero.valid, 0);
    EXPECT_EQ(zero.Fill(1, 2, 3), 0);
    EXPECT_EQ(zero.ConvertTo24(), 0);
    EXPECT_EQ(zero.ToGlobal().size(), 0u);

    Image negative;
    EXPECT_EQ(negative.Create(-5, 10, 24), 0);
    EXPECT_EQ(negative.pixelBytes, 0);

    // 70000 x 70000 x 3 overflows 32 bits: refused, never a short block.
    Image huge;
    // A row takes 210000 bytes, so the rows need 14700000000. Cut to 32 bits that is 1815098112, a
    // size an allocation could grant, and later rows would lie past its end. Unlike an empty size,
    // which returns 0, this throws.
    try {
        (void)huge.Create(70000, 70000, 24);
        FAIL() << "expected out of memory";
    } catch (const canvora::support::KaFailure& f) {
        EXPECT_EQ(f.code, -1);
    }
    EXPECT_EQ(huge.valid, 0);
    EXPECT_EQ(huge.dibBytes, 0);

    Image odd;
    EXPECT_THROW((void)odd.Create(4, 4, 12), canvora::support::KaFailure);
}

TEST_P(ImageModes, NewImagesAreBlackAlsoWhenTheBlockIsReused) {
    Image image(GetParam());
    CreatePicture(image, 300, 200, 24);
    image.Fill(200, 10, 30);
    CreatePicture(image, 300, 200, 24);
    // Rows now take 932 bytes instead of 900, so leftovers of the filled picture would show at
    // shifted positions; the check below includes the padding.
    CreatePicture(image, 310, 200, 24);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.GetRow(y);
        for (int i = 0; i < image.rowBytes; ++i) ASSERT_EQ(row[i], 0) << "row " << y;
    }
    image.Release();
}

TEST_P(ImageModes, RowsKeepTheirBytesAcrossWindowMoves) {
    Image image(GetParam());
    // 24-bit, 3000 x 100: rows span several 64 KiB windows in modes 2 and 3.
    CreatePicture(image, 3000, 100, 24);
    for (int y = 0; y < image.height; ++y) {
        std::uint8_t* row = image.GetRow(y);
        // Moving one row changes a byte by 7, and 7 x k is no multiple of 256 for k from 1 to 99,
        // so a read from a wrong row shows up.
        for (int i = 0; i < image.rowBytes; ++i) row[i] = static_cast<std::uint8_t>(y * 7 + i);
    }
    // Reads from the top row down, against the writing order, so windows have to be mapped again
    // and must bring back what was written.
    for (int y = image.height - 1; y >= 0; y -= 3) {
        const std::uint8_t* row = image.GetRow(y);
        for (int i = 0; i < image.rowBytes; i += 97)
            ASSERT_EQ(row[i], static_cast<std::uint8_t>(y * 7 + i));
    }
    const std::uint8_t* whole = image.MapBits();
    // MapBits gives the rows as one run, so row 57 starts at 57 x 9000; the byte checked is 57 * 7
    // + 5 = 404, cut to 148.
    EXPECT_EQ(whole[std::int64_t{57} * image.rowBytes + 5], static_cast<std::uint8_t>(57 * 7 + 5));
    image.Release();
}

TEST_P(ImageModes, SameRowTwiceIsCachedUntilAnotherPartIsMapped) {
    Image image(GetParam());
    CreatePicture(image, 100, 100, 24);
    std::uint8_t* first = image.GetRow(40, 0);
    EXPECT_EQ(image.GetRow(40, 2), first + 6);
    // viewState is 4 while a row is mapped, 1 for the header and 0 after Release. Once the header
    // is mapped, first is no longer used and the row is asked for again.
    EXPECT_EQ(image.viewState, 4);
    image.GetHeader();
    EXPECT_EQ(image.viewState, 1);
    std::uint8_t* again = image.GetRow(40);
    again[0] = 9;
    EXPECT_EQ(image.GetRow(40)[0], 9);
    image.Release();
    EXPECT_EQ(image.viewState, 0);
}

namespace {
// The callback receives nothing but the percentage, so its list lives at namespace scope and has
// to be cleared before use.
std::vector<int> gReports;
int RecordProgress(int percent) {
    gReports.push_back(percent);
    return 1;
}
}  // namespace

TEST(ImageRows, ProgressIsThrottledToSteps) {
    Image image;
    CreatePicture(image, 4, 1000, 8);
    image.progressCallback = &RecordProgress;
    gReports.clear();
    for (int y = 0; y < 1000; ++y) image.GetRow(y);
    ASSERT_GE(gReports.size(), 3u);
    EXPECT_EQ(gReports.front(), 0);
    EXPECT_EQ(gReports.back(), 100);
    // The first and last reports are checked on their own; those between have to climb by exactly
    // ten, as in 0, 10, 20 up to 100 for a thousand rows.
    for (std::size_t i = 1; i + 1 < gReports.size(); ++i) EXPECT_EQ(gReports[i], 10 * int(i));
    image.Release();
    EXPECT_EQ(gReports.back(), 0) << "Release reports 0";
}

TEST(ImageConvert, PaletteImagesUnpackMostSignificantBitsFirst) {
    Image image;
    CreatePicture(image, 3, 1, 4);
    std::uint8_t* palette = image.GetPalette();
    for (int i = 0; i < 16; ++i) {
        palette[4 * i + 0] = static_cast<std::uint8_t>(i);       // B
        palette[4 * i + 1] = static_cast<std::uint8_t>(i * 2);   // G
        palette[4 * i + 2] = static_cast<std::uint8_t>(i * 3);   // R
    }
    std::uint8_t* row = image.GetRow(0);
    // The high half of a byte comes first: 0x1F holds indices 1 and 15, 0x20 holds 2 and an unused
    // half. Palette entry i is (i, 2i, 3i), so index 15 becomes 15, 30, 45.
    row[0] = 0x1F;
    row[1] = 0x20;
    image.Release();
    ASSERT_EQ(image.ConvertTo24(), 1);
    EXPECT_EQ(image.bitsPerPixel, 24);
    const std::uint8_t* out = image.GetRow(0);
    const std::uint8_t expected[] = {1, 2, 3, 15, 30, 45, 2, 4, 6};
    EXPECT_EQ(std::memcmp(out, expected, 9), 0);
    image.Release();
    EXPECT_EQ(image.ConvertTo24(), 0) << "already 24-bit";
}

TEST(ImageConvert, OneBitThirtyTwoBitAndSixteenBit) {
    Image mono;
    CreatePicture(mono, 9, 1, 1);
    mono.GetRow(0)[0] = 0x80;  // pixel 0 white-ish (entry 1), others entry 0
    mono.GetRow(0)[1] = 0x80;  // pixel 8 entry 1
    mono.Release();
    mono.ConvertTo24();
    const std::uint8_t* m = mono.GetRow(0);
    EXPECT_EQ(m[0], 128);
    EXPECT_EQ(m[3], 0);
    // Pixel 8 sits in the top bit of the second byte and lands at output byte 8 x 3 = 24.
    EXPECT_EQ(m[24], 128);
    mono.Release();

    Image wide;
    CreatePicture(wide, 2, 1, 32);
    std::uint8_t* w = wide.GetRow(0);
    const std::uint8_t px[] = {1, 2, 3, 99, 4, 5, 6, 99};
    std::memcpy(w, px, 8);
    wide.Release();
    wide.ConvertTo24();
    const std::uint8_t expect[] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(std::memcmp(wide.GetRow(0), expect, 6), 0);
    wide.Release();

    Image sixteen;
    CreatePicture(sixteen, 2, 2, 16);
    sixteen.FillValue(0x1234);
    EXPECT_EQ(sixteen.ConvertTo24(), 1);
    EXPECT_EQ(sixteen.GetRow(1)[0], 0);
    sixteen.Release();
}

TEST(ImageConvert, KeepsTheResolution) {
    Image image;
    CreatePicture(image, 4, 4, 8);
    image.GetHeader()->biXPelsPerMeter = 11811;  // 300 dpi
    image.Release();
    image.ReadHeader();
    EXPECT_EQ(image.dpi, 299);
    image.ConvertTo24();
    EXPECT_EQ(image.dpi, 299);
    // The header value is carried over, not worked out again from dpi: 299 / 0.0254 would give
    // 11771.
    EXPECT_EQ(image.GetHeader()->biXPelsPerMeter, 11811);
    image.Release();
}

TEST(ImageHeader, ResolutionTruncates) {
    // dpi is pixels per metre x 0.0254, truncated: 3937 gives 99.9998 and so 99, 2835 gives 72.009
    // and so 72.
    for (auto [ppm, dpi] : {std::pair{3937, 99}, {2835, 72}, {0, 0}}) {
        Image image;
        CreatePicture(image, 2, 2, 24);
        image.GetHeader()->biXPelsPerMeter = ppm;
        image.Release();
        image.ReadHeader();
        EXPECT_EQ(image.dpi, dpi) << ppm;
    }
}

TEST(ImageHeader, AHeaderLargerThanTheBlockIsNotTrusted) {
    Image image;
    CreatePicture(image, 4, 4, 24);
    // The header now claims 100000 rows of 12 bytes in a block made for 40 + 48 bytes. ReadHeader
    // has to refuse it and set height to 0, so that a loop over the rows does nothing.
    image.GetHeader()->biHeight = 100000;
    image.Release();
    EXPECT_EQ(image.ReadHeader(), 0);
    EXPECT_EQ(image.valid, 0);
    EXPECT_EQ(image.height, 0);
}

TEST_P(ImageModes, CopyKeepsOwnModeAndDpi) {
    Image source(1);
    CreatePicture(source, 5, 3, 24);
    source.Fill(1, 2, 3);
    Image copy(GetParam());
    CreatePicture(copy, 5, 3, 24);
    copy.dpi = 300;
    copy.Copy(&source);
    EXPECT_EQ(copy.storageMode, GetParam());
    EXPECT_EQ(copy.dpi, 300);
    EXPECT_EQ(copy.GetRow(2)[2], 1);
    copy.Release();

    Image other(GetParam());
    other.Copy(&source);
    EXPECT_EQ(other.width, 5);
    EXPECT_EQ(other.valid, 1);
    EXPECT_EQ(other.GetRow(0)[0], 3);
    other.Release();
}

TEST(ImageCopy, DifferentPaletteCountsGiveAMatchingHeader) {
    // An 8-bit source with a 16-entry palette into an 8-bit target of 256.
    Image source;
    CreatePicture(source, 4, 2, 8);
    BitmapInfoHeader* h = source.GetHeader();
    h->biClrUsed = 16;
    source.Release();
    std::vector<std::uint8_t> dib = source.ToGlobal();
    // Re-pack the bitmap with only 16 palette entries.
    std::vector<std::uint8_t> packed(dib.begin(), dib.begin() + 40 + 64);
    // In dib the pixels follow the full 1024-byte palette, so the 960 bytes of the 240 dropped
    // entries are skipped.
    packed.insert(packed.end(), dib.begin() + 40 + 1024, dib.end());
    Image small;
    // Filled by hand instead of by Create, so size and block are put in place before ReadHeader
    // derives the other fields. Alloc reports success with 0, not 1.
    small.dibBytes = static_cast<std::int64_t>(packed.size());
    ASSERT_EQ(small.pixels.Alloc(packed.size()), 0);
    std::memcpy(small.pixels.Map(), packed.data(), packed.size());
    ASSERT_EQ(small.ReadHeader(), 1);
    ASSERT_EQ(small.paletteCount, 16);

    Image target;
    CreatePicture(target, 4, 2, 8);
    // The target held 256 entries. Its pixels now have to start at 40 + 64 = 104 rather than 1064,
    // and biClrUsed has to say 16, or a reader would look for them in the wrong place.
    target.Copy(&small);
    EXPECT_EQ(target.paletteCount, 16);
    EXPECT_EQ(target.paletteBytes, 64);
    EXPECT_EQ(target.GetHeader()->biClrUsed, 16u);
    target.Release();
    // The copy reads back as the same bitmap.
    EXPECT_EQ(target.ToGlobal(), small.ToGlobal());
}

TEST(ImageFill, FillsEveryPixelOrByte) {
    Image image;
    CreatePicture(image, 3, 2, 24);
    image.Fill(10, 20, 30);
    const std::uint8_t* row = image.GetRow(1);
    EXPECT_EQ(row[6], 30);
    EXPECT_EQ(row[7], 20);
    EXPECT_EQ(row[8], 10);
    image.Release();
    Image grey;
    CreatePicture(grey, 3, 2, 8);
    EXPECT_EQ(grey.Fill(1, 1, 1), 0);
    EXPECT_EQ(grey.FillValue(77), 1);
    EXPECT_EQ(grey.GetRow(1)[2], 77);
    grey.Release();
}

TEST(ImageResource, LoadsAPackedBitmapResourceAndConverts) {
    Image image;
    EXPECT_EQ(image.LoadBitmapResource(&CanvoraFindResource, "swatch", 1), 1);
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.bitsPerPixel, 24);
    // Top row (stored row 1) starts with index 3: entry (48, 207, 3).
    const std::uint8_t* top = image.GetRow(1);
    EXPECT_EQ(top[0], 48);
    EXPECT_EQ(top[1], 207);
    EXPECT_EQ(top[2], 3);
    image.Release();
    Image untouched;
    CreatePicture(untouched, 2, 2, 24);
    EXPECT_EQ(untouched.LoadBitmapResource(&CanvoraFindResource, "missing", 1), 0);
    EXPECT_EQ(untouched.valid, 1) << "a missing resource leaves the image as it was";
    EXPECT_EQ(untouched.LoadBitmapResource(&CanvoraFindResource, nullptr, 1), 0);
}

TEST(ImageResource, WithoutALookupReadsTheProgramsOwnResources) {
    Image image;
    // With convert 0 the picture stays at 4 bits, which shows that the 24 bits in the test above
    // come from the convert argument.
    ASSERT_EQ(image.LoadBitmapResource(nullptr, "Swatch", 0), 1);
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.bitsPerPixel, 4) << "convert 0 keeps the depth";
    Image untouched;
    ASSERT_TRUE(untouched.Create(2, 2, 24));
    EXPECT_EQ(untouched.LoadBitmapResource(nullptr, "missing", 1), 0);
    EXPECT_EQ(untouched.width, 2);
}
