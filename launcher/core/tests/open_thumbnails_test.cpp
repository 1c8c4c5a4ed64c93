// The open dialog's thumbnails: which files get one, the fitted size, and
// reading, where a file that is too large or broken gives none.
#include <gtest/gtest.h>

#include <fstream>

#include "imaging/testing/test_pictures.h"
#include "imgio/imgio_lib.h"
#include "launcher/core/open_thumbnails.h"
#include "platform/testing/temp_folder.h"

namespace canvora::launcher {
namespace {

TEST(OpenThumbnails, OnlyPictureFormatsByTheFileNameGetOne) {
    const struct {
        const char* path;
        bool wanted;
    } cases[] = {
        {"a.jpg", true},      {"A.JPEG", true},     {"b.png", true},      {"c.tif", true},
        {"d.TIFF", true},     {"e.bmp", true},      {"notes.txt", false}, {"noextension", false},
        {"my.jpg/pic", false}, {"dir.png/x.bmp", true}, {"", false},
    };
    // The extension is looked for in the last path component, in upper or lower case alike. In
    // "my.jpg/pic" the dot belongs to the folder, so the file has no extension; "dir.png/x.bmp"
    // counts as a .bmp whatever its folder is called.
    for (const auto& c : cases) EXPECT_EQ(WantsThumbnail(c.path), c.wanted) << c.path;
}

TEST(OpenThumbnails, FitsIntoTheBoxKeepingTheAspect) {
    // The longer side becomes the box and the other follows: 1080 * 96 / 1920 = 54. For 26000 x 1
    // the short side would come to 0 and is raised to 1. 2000000000 * 96 does not fit in 32 bits,
    // so the product needs a wider type. A side or box of zero or less gives 0 x 0.
    const struct {
        int width, height, box;
        PictureSize fitted;
    } cases[] = {
        {1920, 1080, 96, {96, 54}},  // landscape
        {1080, 1920, 96, {54, 96}},  // portrait
        {500, 500, 96, {96, 96}},
        {40, 30, 96, {40, 30}},      // already inside: never enlarged
        {26000, 1, 96, {96, 1}},     // a strip keeps one row
        {1, 26000, 96, {1, 96}},
        {2000000000, 2000000000, 96, {96, 96}},  // no overflow
        {0, 10, 96, {0, 0}},
        {10, -1, 96, {0, 0}},
        {10, 10, 0, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FittedThumbnailSize(c.width, c.height, c.box), c.fitted) << c.width << " x " << c.height;
}

TEST(OpenThumbnails, DecodesOnlyHeadersWithinTheLimits) {
    EXPECT_TRUE(ThumbnailDecodable(6000, 4000));
    EXPECT_TRUE(ThumbnailDecodable(1, 26000));
    // Both sides are at the longest length allowed, so it is the pixel count that refuses this
    // one.
    EXPECT_FALSE(ThumbnailDecodable(26000, 26000));  // 676 million pixels
    // A mere 26001 pixels, refused because one side is a pixel too long.
    EXPECT_FALSE(ThumbnailDecodable(26001, 1));
    EXPECT_FALSE(ThumbnailDecodable(0, 100));
    EXPECT_FALSE(ThumbnailDecodable(100, -5));
}

class ReadThumbnailTest : public ::testing::Test {
protected:
    // The path is all that differs between the formats a test asks for. The write is checked with
    // EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
    std::string Write(const std::string& name, int width, int height) {
        Image picture;
        imaging::testing::MakePatternPicture(picture, width, height, 24);
        const std::string path = folder_ / name;
        EXPECT_EQ(imgio::ImgioWriteImage(CANVORA_PROGRAM_DIR, path.c_str(), &picture, nullptr, nullptr, 0, 95), 1);
        return path;
    }
    std::string WriteBytes(const std::string& name, const std::string& bytes) {
        const std::string path = folder_ / name;
        // Binary mode keeps the \r\n of the PNG signature as it is. The unnamed stream closes at
        // the end of the statement, so the bytes are on disk before the path is handed out.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // The fixture is made anew for each test, so files of one test are not seen by the other.
    platform::testing::TempFolder folder_;
};

TEST_F(ReadThumbnailTest, ReadsEveryFormatFittedIntoTheBox) {
    for (const char* name : {"a.bmp", "a.png", "a.jpg", "a.tif"}) {
        Image thumbnail;
        ASSERT_TRUE(ReadThumbnail(CANVORA_PROGRAM_DIR, Write(name, 300, 150), 96, thumbnail)) << name;
        EXPECT_EQ(thumbnail.width, 96) << name;
        EXPECT_EQ(thumbnail.height, 48) << name;
        EXPECT_EQ(thumbnail.bitsPerPixel, 24) << name;
    }
}

TEST_F(ReadThumbnailTest, AFileThatDoesNotDecodeGivesNone) {
    // The strings are built with explicit lengths because the IHDR part starts with zero bytes,
    // where a plain C string would end. 0x7530 is 30000, beyond the 26000 a side may have.
    std::string pngHeaderOnly("\x89PNG\r\n\x1a\n", 8);
    // An IHDR claiming 30000 x 30000, then nothing.
    std::string huge = pngHeaderOnly + std::string("\0\0\0\x0dIHDR\0\0\x75\x30\0\0\x75\x30\x08\x02\0\0\0", 21) +
                       std::string(4, '\0');
    const std::string paths[] = {
        WriteBytes("empty.png", ""),
        WriteBytes("text.jpg", "not a picture at all"),
        WriteBytes("cut.png", pngHeaderOnly),
        WriteBytes("huge.png", huge),
        WriteBytes("notes.txt", "x"),
        std::string(folder_ / "missing.png"),
        folder_.Path(),  // a folder
    };
    for (const std::string& path : paths) {
        Image thumbnail;
        // The output starts as a valid 4 x 4 picture, so the check of valid below proves that a
        // failed read clears what the caller passed in.
        ASSERT_EQ(thumbnail.Create(4, 4, 24), 1);
        EXPECT_FALSE(ReadThumbnail(CANVORA_PROGRAM_DIR, path, 96, thumbnail)) << path;
        EXPECT_FALSE(thumbnail.valid) << path;
    }
}

}  // namespace
}  // namespace canvora::launcher
