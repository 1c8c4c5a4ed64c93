// The ground tile and the shaded strip along the MDI client's top edge.
#include <gtest/gtest.h>

#include "imaging/testing/test_pictures.h"
#include "imgio/imgio_lib.h"
#include "launcher/core/ground_pictures.h"
#include "platform/testing/temp_folder.h"

namespace canvora::launcher {
namespace {

using imaging::testing::ByteAt;
using imaging::testing::MakePicture;

// Byte 0 of strip row y (rows from the top).
int StripValue(const Image& strip, int y) { return ByteAt(strip, 0, strip.height - 1 - y); }

TEST(GroundPictures, TheStripDarkensTheTileFromTopToBottom) {
    EXPECT_EQ(StripFactor(0), 160);
    EXPECT_EQ(StripFactor(19), 255);  // sqrt(19) x 96 / sqrt(19) falls just below 96

    Image tile;
    platform::testing::TempFolder none;
    LoadGroundTile(CANVORA_PROGRAM_DIR, none / "Ground.bmp", tile);  // missing: the grey tile
    ASSERT_EQ(tile.width, 64);
    ASSERT_EQ(tile.height, 64);
    Image strip;
    ASSERT_TRUE(MakeGroundStrip(tile, strip));
    EXPECT_EQ(strip.width, 64);
    EXPECT_EQ(strip.height, 20);
    EXPECT_EQ(StripValue(strip, 0), 80);    // 128 x 160 / 256
    EXPECT_EQ(StripValue(strip, 19), 127);  // 128 x 255 / 256
}

TEST(GroundPictures, ATileOfFewerThanTwentyRowsLendsItsTopRow) {
    // Ten rows whose bytes tell the row: row r (from the top) holds 200 + 5r.
    Image tile;
    MakePicture(tile, 3, 10, 24, [](int, int y, std::uint8_t* p) { p[0] = p[1] = p[2] = std::uint8_t(200 + 5 * (9 - y)); });
    Image strip;
    ASSERT_TRUE(MakeGroundStrip(tile, strip));
    for (int y = 0; y < 20; ++y) {
        const int row = std::max(0, y - 10);
        EXPECT_EQ(StripValue(strip, y), (200 + 5 * row) * StripFactor(y) / 256) << y;
    }
    // Not a 24-bit tile: no strip.
    Image grey;
    MakePicture(grey, 3, 3, 8, [](int, int, std::uint8_t* p) { *p = 1; });
    EXPECT_FALSE(MakeGroundStrip(grey, strip));
    EXPECT_FALSE(strip.valid);
}

TEST(GroundPictures, AGroundFileIsReadAsTwentyFourBits) {
    platform::testing::TempFolder folder;
    Image written;
    MakePicture(written, 40, 30, 24, [](int x, int y, std::uint8_t* p) { p[0] = p[1] = p[2] = std::uint8_t(x + y); });
    const std::string path = folder / "Ground.bmp";
    ASSERT_EQ(imgio::ImgioWriteImage(CANVORA_PROGRAM_DIR, path.c_str(), &written, nullptr, nullptr, 0, 90), 1);
    Image tile;
    LoadGroundTile(CANVORA_PROGRAM_DIR, path, tile);
    EXPECT_EQ(tile.width, 40);
    EXPECT_EQ(tile.height, 30);
    EXPECT_EQ(tile.bitsPerPixel, 24);
    EXPECT_TRUE(imaging::testing::SamePicture(tile, written));
}

}  // namespace
}  // namespace canvora::launcher
