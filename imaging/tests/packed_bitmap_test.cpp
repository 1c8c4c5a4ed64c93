// Packed bitmaps arrive from outside (clipboard, resources): every header
// field that sizes a read is checked before anything is copied.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "imaging/image.h"
#include "imaging/testing/test_pictures.h"

using canvora::imaging::testing::CreatePicture;

namespace {
// Builds a bottom-up bitmap in one block: a 40-byte header, 4-byte palette entries, then zeroed
// rows. Palette entry i gets red value i, so a pixel's index can be recognised by its colour after
// loading.
std::vector<std::uint8_t> Packed(int w, int h, int bits, std::uint32_t colours = 0) {
    BitmapInfoHeader header{};
    header.biSize = 40;
    header.biWidth = w;
    header.biHeight = h;
    header.biPlanes = 1;
    header.biBitCount = static_cast<std::uint16_t>(bits);
    header.biClrUsed = colours;
    header.biXPelsPerMeter = 2835;
    int paletteEntries = colours ? colours : (bits <= 8 ? 1 << bits : 0);
    // Rows are padded to whole 32-bit words: 5 pixels of 8 bits are 40 bits, (40 + 31) / 32 = 2
    // words, so 8 bytes.
    int row = (w * bits + 31) / 32 * 4;
    std::vector<std::uint8_t> out(40 + 4 * paletteEntries + row * std::max(h, 0), 0);
    std::memcpy(out.data(), &header, 40);
    for (int i = 0; i < paletteEntries; ++i) out[40 + 4 * i + 2] = static_cast<std::uint8_t>(i);
    return out;
}
// Overwrites four header bytes after the block has been sized, so the header can claim something
// its data does not match. The offsets used below are 0 size, 4 width, 8 height, 16 compression
// and 32 palette count.
void SetField(std::vector<std::uint8_t>& dib, int offset, std::uint32_t value) {
    std::memcpy(dib.data() + offset, &value, 4);
}
}  // namespace

TEST(PackedBitmap, SoundBitmapsLoadAsTwentyFourBit) {
    auto dib = Packed(5, 3, 8);
    dib[40 + 1024] = 200;  // pixel 0 of row 0 -> palette entry 200 (red 200)
    Image image;
    ASSERT_EQ(image.FromGlobal(dib.data(), dib.size()), 1);
    EXPECT_EQ(image.bitsPerPixel, 24);
    EXPECT_EQ(image.dpi, 72);
    EXPECT_EQ(image.GetRow(0)[2], 200);
    image.Release();
    auto back = image.ToGlobal();
    // Five 24-bit pixels take 15 bytes, padded to 16, for 3 rows after a header without palette.
    // ToGlobal has to deliver them even after Release.
    EXPECT_EQ(back.size(), 40u + 16 * 3);
}

TEST(PackedBitmap, MalformedHeadersAreRefusedAndLeaveTheImageAlone) {
    struct Case { const char* what; std::vector<std::uint8_t> dib; };
    std::vector<Case> cases;
    cases.push_back({"too short for a header", std::vector<std::uint8_t>(20, 0)});
    auto big = Packed(4, 4, 24); SetField(big, 0, 124);
    cases.push_back({"unknown header size", big});
    auto rle = Packed(4, 4, 8); SetField(rle, 16, 1);
    cases.push_back({"compressed", rle});
    auto pal = Packed(4, 4, 8); SetField(pal, 32, 100000);
    cases.push_back({"palette count beyond 256", pal});
    // One byte short is enough: the size check has to count the last row in full.
    auto rows = Packed(4, 4, 24); rows.resize(rows.size() - 1);
    cases.push_back({"rows past the block", rows});
    auto tall = Packed(4, 4, 24); SetField(tall, 8, 0x7FFFFFFF);
    cases.push_back({"height overflowing 32 bits", tall});
    auto wide = Packed(4, 4, 24); SetField(wide, 4, 0x40000000);
    cases.push_back({"width overflowing 32 bits", wide});
    auto depth = Packed(4, 4, 24); depth[14] = 7;
    cases.push_back({"odd depth", depth});
    auto topdown = Packed(4, 4, 24); SetField(topdown, 8, static_cast<std::uint32_t>(-4));
    cases.push_back({"top-down", topdown});

    // Each refusal is tried on a filled 2 x 2 image, so a header that was partly applied before
    // the check would show in the width or the first byte.
    for (const Case& c : cases) {
        Image image;
        CreatePicture(image, 2, 2, 24);
        image.Fill(9, 9, 9);
        EXPECT_EQ(image.FromGlobal(c.dib.data(), c.dib.size()), 0) << c.what;
        EXPECT_EQ(image.width, 2) << c.what;
        EXPECT_EQ(image.GetRow(0)[0], 9) << c.what;
        image.Release();
        EXPECT_NE(CheckPackedBitmap(c.dib.data(), c.dib.size()), nullptr) << c.what;
    }
}
