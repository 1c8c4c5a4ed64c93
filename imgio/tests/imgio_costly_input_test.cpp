// Tiny or odd files that used to cost far more than the picture they hold:
// declared lengths and sample counts the file cannot back, padding to
// gigabytes, named pipes (progressive files with hundreds of scans are among
// the JPEG variants). Each
// read runs in a child process, so a hang or a huge allocation shows as a
// failed test instead of taking the test program down.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "imgio/tests/imgio_test_support.h"

using namespace imgio_test;

namespace {

constexpr std::int64_t kModestBytes = 64 << 20;

// Imgio_Info in a child: its result, within ten seconds and modest memory.
ChildRun InfoInChild(const std::string& path) {
    return RunInChild(
        [&] {
            ImgioImageDesc desc{};
            ImgioRequest request{};
            request.image = &desc;
            return Library().info(path.c_str(), &request);
        },
        10);
}

ChildRun ReadInChild(const std::string& path) {
    return RunInChild(
        [&] {
            Image image;
            return Library().Read(path, image);
        },
        10);
}

void PutBe32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

// A small PNG of ours with a chunk put after its header chunk (IHDR ends at 33).
std::vector<std::uint8_t> PngWithChunk(const TempFolder& folder, const char type[4], std::uint32_t declared,
                                       const std::vector<std::uint8_t>& data, bool withCrc) {
    const std::string path = folder.Path("plain.png");
    Image picture;
    MakePicture(picture, 21, 13, 24, Pattern::Busy);
    EXPECT_EQ(Library().Write(path, picture), kImgioOk);
    std::vector<std::uint8_t> bytes = ReadBytes(path);
    std::vector<std::uint8_t> chunk(8);
    PutBe32(chunk, 0, declared);
    chunk.insert(chunk.begin() + 4, type, type + 4);
    chunk.resize(8);
    chunk.insert(chunk.end(), data.begin(), data.end());
    if (withCrc) {
        chunk.resize(chunk.size() + 4);
        PutBe32(chunk, chunk.size() - 4, static_cast<std::uint32_t>(crc32(0, chunk.data() + 4, chunk.size() - 8)));
    }
    bytes.insert(bytes.begin() + 33, chunk.begin(), chunk.end());
    return bytes;
}

TEST(CostlyInput, PngChunkLongerThanTheFileIsRefusedUnread) {
    TempFolder folder;
    for (const char* type : {"tEXt", "zTXt", "iTXt", "sPLT", "IDAT"}) {
        SCOPED_TRACE(type);
        const std::string path = folder.Path("long.png");
        // A few dozen bytes that declare a chunk of almost 2 GiB.
        WriteBytes(path, PngWithChunk(folder, type, 0x7FFFFFF0u, {'k', 0, 'v'}, false));
        const ChildRun info = InfoInChild(path);
        ASSERT_FALSE(info.stopped);
        EXPECT_EQ(info.result, kImgioCorrupt);
        EXPECT_LT(info.peakBytes, kModestBytes);
    }
}

TEST(CostlyInput, PngAncillaryChunkOverTheLimitIsRefusedUnread) {
    TempFolder folder;
    const std::string path = folder.Path("text.png");
    std::vector<std::uint8_t> text(std::size_t{16 << 20} + 1, 'a');
    text[1] = 0;  // keyword "a"
    WriteBytes(path, PngWithChunk(folder, "tEXt", static_cast<std::uint32_t>(text.size()), text, true));
    const ChildRun info = InfoInChild(path);
    ASSERT_FALSE(info.stopped);
    EXPECT_EQ(info.result, kImgioTooLarge);
    EXPECT_LT(info.peakBytes, kModestBytes);

    // The same chunk within the limit is read past.
    text.resize(1000);
    WriteBytes(path, PngWithChunk(folder, "tEXt", static_cast<std::uint32_t>(text.size()), text, true));
    Image image;
    EXPECT_EQ(Library().Read(path, image), kImgioOk);
}

// Sets a TIFF tag of the first directory (little-endian file) to one LONG value.
void PatchTiffTag(std::vector<std::uint8_t>& b, std::uint16_t tag, std::uint32_t value) {
    const std::uint32_t ifd = b[4] | b[5] << 8 | b[6] << 16 | static_cast<std::uint32_t>(b[7]) << 24;
    const int count = b[ifd] | b[ifd + 1] << 8;
    for (int i = 0; i < count; ++i) {
        std::uint8_t* entry = &b[ifd + 2 + 12 * i];
        if ((entry[0] | entry[1] << 8) != tag) continue;
        const std::uint8_t patch[10] = {4, 0, 1, 0, 0, 0, std::uint8_t(value), std::uint8_t(value >> 8),
                                        std::uint8_t(value >> 16), std::uint8_t(value >> 24)};
        std::copy(std::begin(patch), std::end(patch), entry + 2);
        return;
    }
    ADD_FAILURE() << "tag " << tag << " not found";
}

TEST(CostlyInput, TiffWithTensOfThousandsOfSamplesIsRefusedUnread) {
    TempFolder folder;
    const std::string path = folder.Path("samples.tif");
    Image picture;
    MakePicture(picture, 4, 2, 8, Pattern::Busy, true);
    ASSERT_EQ(Library().Write(path, picture), kImgioOk);
    std::vector<std::uint8_t> bytes = ReadBytes(path);
    ASSERT_LT(bytes.size(), 400u);
    PatchTiffTag(bytes, 256, 16383);  // a row of 16383 pixels of 65535 samples: 1 GiB
    PatchTiffTag(bytes, 257, 1);
    PatchTiffTag(bytes, 277, 65535);
    WriteBytes(path, bytes);
    for (const ChildRun& run : {InfoInChild(path), ReadInChild(path)}) {
        ASSERT_FALSE(run.stopped);
        EXPECT_EQ(run.result, kImgioUnsupported);
        EXPECT_LT(run.peakBytes, kModestBytes);
    }
}

// A picture of each format, padded (sparsely) to 3 GiB: it is measured and
// read from its header and rows alone.
class PaddedFile : public testing::TestWithParam<const char*> {};

TEST_P(PaddedFile, CostsNoMoreThanItsPicture) {
    TempFolder folder;
    const std::string path = folder.Path(std::string("padded.") + GetParam());
    Image picture;
    MakePicture(picture, 21, 13, 24, Pattern::Smooth);
    ASSERT_EQ(Library().Write(path, picture), kImgioOk);
    Image expected;
    ASSERT_EQ(Library().Read(path, expected), kImgioOk);
    ASSERT_EQ(truncate(path.c_str(), off_t{3} << 30), 0);

    const ChildRun info = InfoInChild(path);
    ASSERT_FALSE(info.stopped);
    EXPECT_EQ(info.result, kImgioOk);
    EXPECT_LT(info.peakBytes, kModestBytes);
    const ChildRun read = ReadInChild(path);
    ASSERT_FALSE(read.stopped);
    EXPECT_EQ(read.result, kImgioOk);
    EXPECT_LT(read.peakBytes, kModestBytes);
    Image padded;
    ASSERT_EQ(Library().Read(path, padded), kImgioOk);
    EXPECT_TRUE(SamePicture(expected, padded));
}

INSTANTIATE_TEST_SUITE_P(Formats, PaddedFile, testing::Values("bmp", "png", "jpg", "tif"));

TEST(CostlyInput, NamedPipeIsRefusedWithoutWaitingForAWriter) {
    TempFolder folder;
    const std::string path = folder.Path("pipe.png");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    for (const ChildRun& run : {InfoInChild(path), ReadInChild(path)}) {
        ASSERT_FALSE(run.stopped) << "the open waited for a writer";
        EXPECT_EQ(run.result, kImgioCannotOpen);
    }
}

}  // namespace
