// Files from outside are hostile: cut, patched or mutated files must give a
// clear error (or, where the damage missed the picture, the same picture),
// never a crash, an overrun or a huge allocation.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <random>

#include "imgio/tests/imgio_test_support.h"


using namespace imgio_test;

namespace {
// One good picture to write and then damage. bits, grey and pattern go to MakePicture, alpha adds
// an alpha plane, and extension ends the file name given to the library.
struct Fixture {
    const char* name;
    const char* extension;
    int bits;
    bool grey;
    bool alpha;
    Pattern pattern;
};
// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of the struct's raw bytes.
void PrintTo(const Fixture& f, std::ostream* out) { *out << f.name; }

const Fixture kFixtures[] = {
    {"bmp8", "bmp", 8, false, false, Pattern::Busy},
    {"bmp24", "bmp", 24, false, false, Pattern::Busy},
    {"png8", "png", 8, false, false, Pattern::Busy},
    {"png24alpha", "png", 24, false, true, Pattern::Busy},
    {"pngGrey", "png", 8, true, false, Pattern::Busy},
    {"jpeg24", "jpg", 24, false, false, Pattern::Smooth},
    {"jpegGrey", "jpg", 8, true, false, Pattern::Smooth},
    {"tiff8", "tif", 8, false, false, Pattern::Busy},
    {"tiff24alpha", "tif", 24, false, true, Pattern::Busy},
};

// Writes the fixture's picture afresh for each test and keeps its bytes. Tests damage copies of
// bytes_ and read them through ReadPatched under another file name, so path_ still holds the whole
// file to compare with.
class HostileInput : public testing::TestWithParam<Fixture> {
protected:
    void SetUp() override {
        const Fixture& f = GetParam();
        path_ = folder_.Path(std::string("fixture.") + f.extension);
        Image picture;
        MakePicture(picture, 21, 13, f.bits, f.pattern, f.grey);
        Image alpha;
        if (f.alpha) MakeAlpha(alpha, 21, 13);
        ASSERT_EQ(Library().Write(path_, picture, f.alpha ? &alpha : nullptr), 0);
        bytes_ = ReadBytes(path_);
        ASSERT_GT(bytes_.size(), 40u);
        Image whole;
        // If the whole file did not read, the cut tests would see their expected errors for the
        // wrong reason. A failed ASSERT here keeps the test body from running.
        ASSERT_EQ(Library().Read(path_, whole), kImgioOk) << "the uncut file reads";
    }

    // Reads bytes as a file; the library's result.
    int ReadPatched(const std::vector<std::uint8_t>& bytes, Image& image) {
        const std::string path = folder_.Path(std::string("patched.") + GetParam().extension);
        WriteBytes(path, bytes);
        Image alpha;
        // An alpha plane is asked for even when the fixture has none, so that side of the read is
        // exercised for every format.
        return Library().Read(path, image, &alpha);
    }

    TempFolder folder_;
    std::string path_;
    std::vector<std::uint8_t> bytes_;
};

// Every length up to 256 bytes (all the headers), then about 200 lengths
// spread over the rest, and the last few bytes (end markers).
std::vector<std::size_t> CutPoints(std::size_t size) {
    std::vector<std::size_t> cuts;
    // For 1000 bytes the step is 1 up to 256, then 1 + 1000 / 200 = 6, giving 256, 262, 268 and so
    // on. The full size is never among the cuts.
    for (std::size_t cut = 0; cut < size; cut += cut < 256 ? 1 : 1 + size / 200) cuts.push_back(cut);
    // These may repeat lengths already listed, which only costs a second read. The size check
    // keeps the subtraction from wrapping below zero.
    for (std::size_t back = 1; back <= 4 && back <= size; ++back) cuts.push_back(size - back);
    return cuts;
}

// A JPEG file may lose its end marker (the last two bytes) and nothing else:
// that one reads whole.
TEST_P(HostileInput, EveryCutIsAnErrorButAJpegsEndMarker) {
    Image whole;
    ASSERT_EQ(Library().Read(path_, whole), kImgioOk);
    const bool jpeg = std::string(GetParam().extension) == "jpg";
    for (std::size_t cut : CutPoints(bytes_.size())) {
        // The first cut is 0, so an empty file is tried as well.
        std::vector<std::uint8_t> part(bytes_.begin(), bytes_.begin() + cut);
        Image image;
        const int result = ReadPatched(part, image);
        // For a JPEG of 1000 bytes, cuts at 998 and 999 must read and match the whole picture,
        // while 997 must fail.
        if (jpeg && cut + 2 >= bytes_.size()) {
            EXPECT_EQ(result, kImgioOk) << "cut at " << cut << " of " << bytes_.size();
            EXPECT_TRUE(SamePicture(image, whole));
        } else {
            EXPECT_NE(result, kImgioOk) << "cut at " << cut << " of " << bytes_.size();
        }
    }
}

// Reads 300 damaged copies, each with one to four changes: a random byte, one flipped bit, or a
// byte forced to 00 or FF. The reads run in the test process itself, so a crash ends the whole
// test program.
TEST_P(HostileInput, MutatedFilesNeverCrashAndStayInBounds) {
    std::mt19937 random(20261217);  // fixed: the same mutations every run
    for (int round = 0; round < 300; ++round) {
        // Each round starts again from the good bytes, so damage does not pile up and the modulus
        // below is never zero.
        std::vector<std::uint8_t> mutated = bytes_;
        const int changes = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < changes; ++i) {
            const std::size_t at = random() % mutated.size();
            switch (random() % 3) {
                case 0: mutated[at] = static_cast<std::uint8_t>(random()); break;
                case 1: mutated[at] ^= static_cast<std::uint8_t>(1u << (random() % 8)); break;
                default: mutated[at] = (random() & 1) ? 0xFF : 0x00; break;
            }
        }
        // About one round in five also loses its tail. The new length is 0 to size - 1, so the
        // file always gets shorter and may become empty.
        if (random() % 5 == 0) mutated.resize(random() % mutated.size());
        Image image;
        // Either outcome is allowed, as a change may touch only pixel values or unused bytes. On
        // success just the form of the picture is checked, not its colours.
        if (ReadPatched(mutated, image) == kImgioOk) {
            EXPECT_EQ(image.valid, 1);
            EXPECT_TRUE(image.bitsPerPixel == 8 || image.bitsPerPixel == 24);
        }
    }
}

// The fixture name becomes part of the test name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Formats, HostileInput, testing::ValuesIn(kFixtures),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Patched headers -------------------------------------------------------

void Put32Le(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    // Lowest byte first: 100000 (0x000186A0) is stored as A0 86 01 00.
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
// Only the low 16 bits of v are stored; higher bits are dropped.
void Put16Le(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32Be(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    // The shifts run 24, 16, 8, 0, so the highest byte comes first: 100000 becomes 00 01 86 A0.
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}
void Put16Be(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v >> 8);
    b[at + 1] = static_cast<std::uint8_t>(v);
}

// PNG header fields sit in IHDR at byte 16; its CRC must follow any change.
void PatchPngHeader(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v, int bytes) {
    // Width (16) and height (20) take four bytes. Any other count writes one byte, as bit depth
    // (24) and colour type (25) need.
    if (bytes == 4) Put32Be(b, at, v);
    else b[at] = static_cast<std::uint8_t>(v);
    // The CRC covers the chunk type and its data, 4 + 13 = 17 bytes from 12, and so is stored at
    // 29. Left stale, it would get the file refused before the patched field was judged.
    Put32Be(b, 29, static_cast<std::uint32_t>(crc32(0, b.data() + 12, 17)));
}

// The start of the JPEG frame header (after FF C0).
std::size_t JpegFrame(const std::vector<std::uint8_t>& b) {
    // Starts after the two-byte start marker. The bound keeps the fields the cases patch inside
    // the buffer: from the returned position, precision is at +2, height at +3 and width at +5.
    for (std::size_t i = 2; i + 9 < b.size(); ++i)
        if (b[i] == 0xFF && b[i + 1] == 0xC0) return i + 2;
    return 0;
}

// Sets a TIFF tag of the first directory (little-endian file) to one LONG value.
void PatchTiffTag(std::vector<std::uint8_t>& b, std::uint16_t tag, std::uint32_t value) {
    // Bytes 4 to 7 hold the directory's offset. The top byte is widened to unsigned first, because
    // shifting it by 24 as an int could reach the sign bit.
    const std::uint32_t ifd = b[4] | b[5] << 8 | b[6] << 16 | static_cast<std::uint32_t>(b[7]) << 24;
    const int count = b[ifd] | b[ifd + 1] << 8;
    for (int i = 0; i < count; ++i) {
        // Entries are 12 bytes each and follow a two-byte count: with the directory at 8, entry 2
        // starts at 8 + 2 + 24 = 34.
        const std::size_t entry = ifd + 2 + 12 * i;
        if ((b[entry] | b[entry + 1] << 8) != tag) continue;
        // Type and count are rewritten with the value, since a tag stored as a 16-bit SHORT could
        // not hold 100000. One LONG fits in the entry's last four bytes, so no data elsewhere in
        // the file has to change.
        Put16Le(b, entry + 2, 4);  // LONG
        Put32Le(b, entry + 4, 1);
        Put32Le(b, entry + 8, value);
        return;
    }
    ADD_FAILURE() << "tag " << tag << " not found";
}

// One header field, or a pair, spoiled in an otherwise good file. patch is a plain function
// pointer, so the lambdas in the table must not capture anything.
struct HeaderCase {
    const char* name;
    const char* extension;
    int bits;
    bool grey;
    void (*patch)(std::vector<std::uint8_t>&);
    int infoResult;  // what Imgio_Info (and so the read) gives
};
void PrintTo(const HeaderCase& c, std::ostream* out) { *out << c.name; }

// The expected code depends on what the header claims. BmpHuge claims 100000 x 100000 pixels of 3
// bytes, 30 GB, and is too large. BmpWideButShort claims 60000 x 13 x 3 bytes, about 2.3 MB, which
// is an acceptable size but far more than the file holds, so it is corrupt. BmpLowestHeight uses
// the lowest signed 32-bit value, whose negation does not fit in 32 bits.
const HeaderCase kHeaderCases[] = {
    {"PngHuge", "png", 24, false, [](auto& b) { PatchPngHeader(b, 16, 100000, 4); PatchPngHeader(b, 20, 100000, 4); }, kImgioTooLarge},
    {"PngZeroWidth", "png", 24, false, [](auto& b) { PatchPngHeader(b, 16, 0, 4); }, kImgioCorrupt},
    {"PngBadDepth", "png", 24, false, [](auto& b) { PatchPngHeader(b, 24, 3, 1); }, kImgioCorrupt},
    {"PngBadColourType", "png", 24, false, [](auto& b) { PatchPngHeader(b, 25, 5, 1); }, kImgioCorrupt},
    {"PngBadCrc", "png", 24, false, [](auto& b) { b[20] ^= 1; }, kImgioCorrupt},
    {"BmpHuge", "bmp", 24, false, [](auto& b) { Put32Le(b, 18, 100000); Put32Le(b, 22, 100000); }, kImgioTooLarge},
    {"BmpWideButShort", "bmp", 24, false, [](auto& b) { Put32Le(b, 18, 60000); }, kImgioCorrupt},
    {"BmpZeroHeight", "bmp", 24, false, [](auto& b) { Put32Le(b, 22, 0); }, kImgioCorrupt},
    {"BmpLowestHeight", "bmp", 24, false, [](auto& b) { Put32Le(b, 22, 0x80000000u); }, kImgioTooLarge},
    {"BmpBadDepth", "bmp", 24, false, [](auto& b) { Put16Le(b, 28, 7); }, kImgioCorrupt},
    {"Bmp16Bit", "bmp", 24, false, [](auto& b) { Put16Le(b, 28, 16); }, kImgioUnsupported},
    {"BmpRle8", "bmp", 8, false, [](auto& b) { Put32Le(b, 30, 1); }, kImgioUnsupported},
    {"BmpUnknownHeader", "bmp", 24, false, [](auto& b) { Put32Le(b, 14, 1000); }, kImgioUnsupported},
    {"BmpPixelsPastEnd", "bmp", 24, false, [](auto& b) { Put32Le(b, 10, 0x7FFFFFF0); }, kImgioCorrupt},
    {"BmpPaletteOverPixels", "bmp", 8, false, [](auto& b) { Put32Le(b, 10, 100); }, kImgioCorrupt},
    {"JpegHuge", "jpg", 24, false, [](auto& b) { auto f = JpegFrame(b); Put16Be(b, f + 3, 65500); Put16Be(b, f + 5, 65500); }, kImgioTooLarge},
    {"JpegZeroWidth", "jpg", 24, false, [](auto& b) { Put16Be(b, JpegFrame(b) + 5, 0); }, kImgioCorrupt},
    {"JpegPrecision12", "jpg", 24, false, [](auto& b) { b[JpegFrame(b) + 2] = 12; }, kImgioCorrupt},
    {"TiffHuge", "tif", 24, false, [](auto& b) { PatchTiffTag(b, 256, 100000); PatchTiffTag(b, 257, 100000); }, kImgioTooLarge},
    {"TiffZeroWidth", "tif", 24, false, [](auto& b) { PatchTiffTag(b, 256, 0); }, kImgioCorrupt},
    {"TiffBadDepth", "tif", 8, true, [](auto& b) { PatchTiffTag(b, 258, 3); }, kImgioUnsupported},
    {"TiffCmyk", "tif", 8, true, [](auto& b) { PatchTiffTag(b, 262, 5); }, kImgioUnsupported},
    {"TiffWideRowOfExtraSamples", "tif", 8, true, [](auto& b) { PatchTiffTag(b, 256, 65535); PatchTiffTag(b, 257, 1); PatchTiffTag(b, 277, 65535); }, kImgioUnsupported},
    {"TiffGreyWithTwoExtraSamples", "tif", 8, true, [](auto& b) { PatchTiffTag(b, 277, 3); }, kImgioUnsupported},
    {"TiffPlainRowLongerThanTheFile", "tif", 8, true, [](auto& b) { PatchTiffTag(b, 256, 60000); PatchTiffTag(b, 259, 1); }, kImgioCorrupt},
    {"TiffCodecNotBuiltIn", "tif", 24, false, [](auto& b) { PatchTiffTag(b, 259, 34712); }, kImgioUnsupported},
};

class PatchedHeader : public testing::TestWithParam<HeaderCase> {};

// Info must give the exact code of the case, while the read only has to fail. Each case starts
// from a fresh valid file, so the patch is the one thing wrong with it.
TEST_P(PatchedHeader, IsRefusedBeforeAnythingIsAllocated) {
    const HeaderCase& c = GetParam();
    TempFolder folder;
    const std::string path = folder.Path(std::string("patched.") + c.extension);
    Image picture;
    MakePicture(picture, 21, 13, c.bits, Pattern::Smooth, c.grey);
    ASSERT_EQ(Library().Write(path, picture), 0);
    std::vector<std::uint8_t> bytes = ReadBytes(path);
    c.patch(bytes);
    WriteBytes(path, bytes);

    ImgioImageDesc desc{};
    ImgioRequest request{};
    request.image = &desc;
    EXPECT_EQ(Library().info(path.c_str(), &request), c.infoResult);
    Image image;
    // Read asks Info first and returns its error, so for these cases no picture is created.
    EXPECT_NE(Library().Read(path, image), kImgioOk);
}

INSTANTIATE_TEST_SUITE_P(Cases, PatchedHeader, testing::ValuesIn(kHeaderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Separates three kinds of failure: a file that opens but is no known picture, a path that cannot
// be opened as a file, and a null argument.
TEST(HostileFiles, NonPicturesAndMissingFilesAreNamed) {
    TempFolder folder;
    ImgioImageDesc desc{};
    ImgioRequest request{};
    request.image = &desc;
    WriteBytes(folder.Path("text.png"), {'h', 'e', 'l', 'l', 'o'});
    WriteBytes(folder.Path("empty.bmp"), {});
    // The .png ending does not help: the contents decide the format.
    EXPECT_EQ(Library().info(folder.Path("text.png").c_str(), &request), kImgioUnknownFormat);
    EXPECT_EQ(Library().info(folder.Path("empty.bmp").c_str(), &request), kImgioUnknownFormat);
    EXPECT_EQ(Library().info(folder.Path("missing.png").c_str(), &request), kImgioCannotOpen);
    // On Linux a folder can be opened for reading and fails only when read, so a successful open
    // alone would not give this result.
    EXPECT_EQ(Library().info(folder.Folder().c_str(), &request), kImgioCannotOpen);
    EXPECT_EQ(Library().info(nullptr, &request), kImgioBadRequest);
    EXPECT_EQ(Library().info(folder.Path("text.png").c_str(), nullptr), kImgioBadRequest);
}

}  // namespace
