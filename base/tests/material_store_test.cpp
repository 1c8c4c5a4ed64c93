/*
 * Runs MaterialStore on bitmaps from a fake lookup, so no module has to be loaded, and the
 * painting functions on records filled by hand. The fixture builds the bitmaps anew before each of
 * its tests, and FakeLookup hands out pointers into them. The tests follow one store through good
 * and failed selections and check what its record and its tile block still hold afterwards.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/material_store.h"
#include "base/material_painting.h"
#include "imaging/image.h"
#include "imaging/testing/test_pictures.h"

using namespace canvora::base;
using canvora::imaging::testing::CreatePicture;
using canvora::imaging::testing::MakePicture;

namespace {

// Bitmaps the fake lookup hands out, by name.
std::vector<std::uint8_t> gGrey;     // 8-bit, as base expects
// Served as "Stone", which makes material 19 fail on its pixel format.
std::vector<std::uint8_t> gColour;   // 24-bit: not a height map

std::vector<std::uint8_t> PackedBitmap(int size, int bits, int value) {
    Image image;
    MakePicture(image, size, size, bits, [&](int, int, std::uint8_t* p) { std::memset(p, value, bits / 8); });
    return image.ToGlobal();
}

// The returned pointer belongs to the global vectors, so it holds until SetUp fills them again.
// Null means that no such resource exists.
const void* FakeLookup(const char* type, const char* name, std::size_t* size) {
    const std::vector<std::uint8_t>* found = nullptr;
    if (std::string(type) == "BITMAP" && std::string(name) == "Canvas1") found = &gGrey;
    if (std::string(type) == "BITMAP" && std::string(name) == "Stone") found = &gColour;
    if (!found) return nullptr;
    if (size) *size = found->size();
    return found->data();
}

class MaterialStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        gGrey = PackedBitmap(50, 8, 201);
        gColour = PackedBitmap(50, 24, 99);
    }
    MaterialStore store;
};

}  // namespace

TEST_F(MaterialStoreTest, FillsTheRecordAndTheTile) {
    const MaterialData& m = store.Select(5, 2000, 1500, 0, 50, &FakeLookup);
    EXPECT_EQ(m.tileSize, 30);
    ASSERT_NE(m.tilePixels, nullptr);
    // The 50 x 50 source is resampled to 30 x 30. Any weighting of equal heights must give 201
    // again, so a rounding error or a read outside the source would show.
    for (int k = 0; k < 30 * 30; ++k) ASSERT_EQ(m.tilePixels[k], 201) << "a flat map stays flat";
    EXPECT_EQ(m.midLevel, 200);
    EXPECT_EQ(m.lowLevel, 86);
    EXPECT_EQ(m.highLevel, 242);
    EXPECT_EQ(m.noiseShift, 12);
    EXPECT_EQ(m.bevelPercent, 10);
    EXPECT_EQ(m.reserved, 0);
}

TEST_F(MaterialStoreTest, AFailedSelectionNeverLeavesTheOldTileReachable) {
    // Material 6 gets a tile here, so it uses "Canvas1" too, the one usable bitmap of the fake
    // lookup.
    ASSERT_NE(store.Select(6, 2000, 1500, 0, 50, &FakeLookup).tilePixels, nullptr);
    struct Case {
        const char* what;
        int material;
    };
    const Case cases[] = {
        {"no texture", 0},
        {"bitmap not 8-bit", 19},
        {"bitmap missing", 17},
    };
    for (const Case& c : cases) {
        // A good tile is selected again before each failing case, so that there is something stale
        // to be left behind.
        ASSERT_NE(store.Select(5, 2000, 1500, 0, 50, &FakeLookup).tilePixels, nullptr);
        const MaterialData& m = store.Select(c.material, 2000, 1500, 0, 50, &FakeLookup);
        EXPECT_EQ(m.tileSize, 0) << c.what;
        EXPECT_EQ(m.tilePixels, nullptr) << c.what;
    }
    EXPECT_EQ(store.Select(5, 2000, 1500, 0, 50, nullptr).tilePixels, nullptr) << "no lookup at all";
}

TEST_F(MaterialStoreTest, AnEarlierRecordsTileStaysReadableWhateverIsSelectedNext) {
    // Copied by value on purpose: the store overwrites its own record with the next selection,
    // while the copy keeps the old tile pointer and size.
    const MaterialData first = store.Select(6, 4000, 3000, 0, 100, &FakeLookup);
    ASSERT_GT(first.tileSize, 100);
    struct Case {
        int material, width, height, size, scale;
    };
    // The follow-up selections are smaller, without texture, larger, far oversized and failing, so
    // the block would be freed or moved if any of these paths did so.
    const Case next[] = {{5, 400, 300, 0, 0}, {0, 400, 300, 0, 50}, {5, 8000, 8000, 0, 100},
                         {5, 100, 100, 99999, 100}, {19, 2000, 1500, 0, 50}, {6, 300, 200, 0, 50}};
    for (const Case& c : next) {
        const MaterialData& m = store.Select(c.material, c.width, c.height, c.size, c.scale, &FakeLookup);
        if (m.tilePixels) {
            EXPECT_EQ(m.tilePixels, first.tilePixels) << "the block is reused";
        }
        // Under AddressSanitizer an unmapped tile would stop the test here.
        int sum = 0;
        for (int k = 0; k < first.tileSize * first.tileSize; ++k) sum += first.tilePixels[k];
        EXPECT_GE(sum, 0);
    }
}

TEST_F(MaterialStoreTest, PaintRefusesWhatIsNotA24BitPictureBeforeSelecting) {
    store.Select(5, 2000, 1500, 0, 50, &FakeLookup);
    const int bits[] = {1, 8, 32};
    for (int b : bits) {
        Image target;
        ASSERT_TRUE(target.Create(20, 10, b));
        const auto before = target.ToGlobal();
        // Material 0 has no texture, so had it been selected before the refusal, the tile size
        // checked below would be 0 and not 30.
        EXPECT_EQ(store.Paint(0, 20, 10, 0, 50, &FakeLookup, &target, 1, 0, 30), 0) << b;
        EXPECT_EQ(target.ToGlobal(), before) << b;
        EXPECT_EQ(store.Current().tileSize, 30) << "the current material stays";
    }
    Image empty;
    EXPECT_EQ(store.Paint(5, 20, 10, 0, 50, &FakeLookup, &empty, 1, 0, 30), 0);
    EXPECT_EQ(store.Paint(5, 20, 10, 0, 50, &FakeLookup, nullptr, 1, 0, 30), 0);
}

TEST_F(MaterialStoreTest, PlainGroundIsLightGreyWithBevelBands) {
    Image target;
    ASSERT_TRUE(target.Create(40, 20, 24));
    // A zeroed record has no tile, which makes the painter lay down plain grey instead of a
    // texture.
    MaterialData plain{};
    plain.bevelPercent = 50;  // bands of 40 x 50 / 100 / 4 = 5 pixels
    ASSERT_EQ(PaintMaterialSwatch(plain, target, 7, 0, 4), 1);
    EXPECT_EQ(target.GetRow(10, 20)[0], 230);
    EXPECT_EQ(target.GetRow(10, 2)[1], 255) << "light band on the left";
    // The bands shift the grey of 230 by 80: the dark ones reach 150, and the light ones stop at
    // 255 instead of 310.
    EXPECT_EQ(target.GetRow(10, 37)[2], 150) << "dark band on the right";
    // GetRow counts from the bottom, so row 2 lies in the bottom band and row 18 in the top one.
    EXPECT_EQ(target.GetRow(2, 20)[0], 150) << "dark band along the bottom";
    EXPECT_EQ(target.GetRow(18, 20)[0], 255) << "light band along the top";
}

TEST(MaterialPainting, ExtremeShiftsAndSeedsStayDefined) {
    std::vector<std::uint8_t> tile(16 * 16);
    for (std::size_t k = 0; k < tile.size(); ++k) tile[k] = static_cast<std::uint8_t>(k);
    MaterialData m{};
    m.tileSize = 16;
    m.tilePixels = tile.data();
    m.red = m.green = m.blue = 255;
    m.noiseShift = 12;
    m.noiseFalloff = 80;
    Image target;
    ASSERT_TRUE(target.Create(33, 17, 24));
    // Added to the record's noise shift of 12, -20 would give a negative shift count, which C++
    // leaves undefined, and the largest int would overflow.
    const int shifts[] = {-2147483647 - 1, -20, 0, 19, 2147483647};
    for (int shift : shifts) EXPECT_EQ(PaintMaterialSwatch(m, target, 2147483647, shift, 2147483647), 1);
    // Width times percent exceeds an int here, so the product needs a wider type before it is
    // divided again.
    EXPECT_EQ(BevelBandWidth(2147483647, 1, 100, 1), 2147483647);
    EXPECT_EQ(BevelBandWidth(300, 200, 50, 30), 5);
    // Border 0 means no bands and must be answered before it is used as a divisor; border 30 gives
    // 300 * 50 / 100 / 30 = 5.
    EXPECT_EQ(BevelBandWidth(300, 200, 50, 0), 0);
}
