#include <gtest/gtest.h>

#include <string>

#include "base/material_table.h"
#include "base/material_tile_size.h"

using namespace canvora::base;

TEST(MaterialTable, NamesClampAndKeepTheirBlanks) {
    EXPECT_STREQ(MaterialAt(-3).name, "Paper (Smooth)");
    EXPECT_STREQ(MaterialAt(25).name, "Stone");
    EXPECT_STREQ(MaterialAt(19).description, " Stone mosaic tile");
    EXPECT_STREQ(MaterialAt(9).description, "Hemp canvas ");
    EXPECT_STREQ(MaterialAt(5).name, "Canvas (Fine)");
    EXPECT_STREQ(MaterialAt(5).bitmap, "Canvas1");
    for (int k = 0; k < kMaterialCount; ++k) {
        EXPECT_LT(std::string(MaterialAt(k).name).size(), 64u);
        EXPECT_LT(std::string(MaterialAt(k).description).size(), 64u);
        // Every textured material has a bitmap and its levels around the middle.
        if (MaterialAt(k).scalePercent > 0) {
            EXPECT_STRNE(MaterialAt(k).bitmap, "Non") << k;
            EXPECT_LE(MaterialAt(k).lowLevel, MaterialAt(k).midLevel) << k;
            EXPECT_LE(MaterialAt(k).midLevel, MaterialAt(k).highLevel) << k;
            EXPECT_EQ(kMaxTileSize % MaterialAt(k).granularity, 0) << k;
        }
    }
}

TEST(MaterialTileSize, FollowsTheOutputAndTheScaleSetting) {
    struct Case {
        int material, width, height, size, scale, expected;
    };
    const Case cases[] = {
        {5, 2000, 1500, 0, 50, 30},     // base 150, 20 %
        {1, 2000, 1500, 0, 100, 300},   // 150 x 2
        {1, 2000, 1500, 0, 0, 75},      // 150 / 2
        {9, 400, 300, 0, 50, 16},       // 21 rounded to granules of 8
        {9, 100, 100, 0, 50, 16},       // raised to two granules
        {14, 10, 10, 1000, 0, 900},     // a size ignores the Scale setting
        {0, 2000, 1500, 0, 50, 0},      // no texture
        {0, 2000, 1500, 1000, 100, 0},
        {19, 2000, 1500, 0, 50, 220},   // 150 x 1.5 = 225, granules of 10
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MaterialTileSize(MaterialAt(c.material), c.width, c.height, c.size, c.scale), c.expected)
            << "material " << c.material << " size " << c.size << " scale " << c.scale;
    }
}

TEST(MaterialTileSize, HugeArgumentsAreCapped) {
    // Skill-1 modules pass a dpi as size; nothing else bounds it.
    EXPECT_EQ(MaterialTileSize(MaterialAt(14), 100, 100, 2147483647, 50), kMaxTileSize);
    EXPECT_EQ(MaterialTileSize(MaterialAt(18), 2147483647, 2147483647, 0, 2147483647), kMaxTileSize);
    EXPECT_EQ(MaterialTileSize(MaterialAt(9), 2147483647, 2147483647, 0, 100), kMaxTileSize);
    // Negative sizes give the smallest tile, not a negative one.
    EXPECT_EQ(MaterialTileSize(MaterialAt(5), -2000, -1500, 0, 50), 10);
    // A negative size counts as none for the base, but still switches the Scale setting off.
    EXPECT_EQ(MaterialTileSize(MaterialAt(5), 2000, 1500, -7, -2147483647 - 1), 30);
}
