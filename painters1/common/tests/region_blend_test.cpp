// Fendal's Blend: the focus levels and colour counts it merges to, and the
// patches its blender pulls toward their own means.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "engine/planes/image_plane.h"
#include "imaging/image.h"
#include "imaging/testing/test_pictures.h"
#include "painters1/fendal/fendal_blend.h"
#include "painters1/fendal/region_blender.h"

namespace canvora::painters1 {
namespace {

using Table = std::array<std::uint8_t, 256>;

std::unique_ptr<Image> Grey(int w, int h, const std::function<int(int, int)>& value) {
    return imaging::testing::NewPicture(w, h, 24, [&](int x, int y, std::uint8_t* p) {
        p[0] = p[1] = p[2] = static_cast<std::uint8_t>(value(x, y));
    });
}

std::unique_ptr<Image> Plane(int w, int h, const std::function<int(int, int)>& value) {
    return imaging::testing::NewPicture(w, h, 8, [&](int x, int y, std::uint8_t* p) { *p = static_cast<std::uint8_t>(value(x, y)); });
}

int At(const Image& image, int x, int y) { return engine::PlaneOf(&image).Row(y)[3 * x]; }

TEST(RegionBlend, FocusLevelsColourCountsAndPassesFollowTheParts) {
    struct Level {
        int focus, level;
    };
    for (const Level& l : {Level{0, 0}, Level{9, 0}, Level{10, 1}, Level{49, 1}, Level{50, 2}, Level{199, 2},
                           Level{200, 3}, Level{255, 3}})
        EXPECT_EQ(FendalFocusLevel(l.focus), l.level) << l.focus;
    struct Counts {
        int touch;
        std::array<int, 4> colours;
        int passes;
    };
    for (const Counts& c : {Counts{10, {32, 32, 48, 48}, 1}, Counts{50, {12, 16, 24, 32}, 2},
                            Counts{90, {12, 12, 12, 12}, 3}}) {
        EXPECT_EQ(FendalColourCounts(c.touch), c.colours) << "Touch " << c.touch;
        EXPECT_EQ(FendalFilterPasses(c.touch), c.passes) << "Touch " << c.touch;
    }
}

TEST(RegionBlend, EveryPatchMovesTowardItsOwnMeanByItsWeight) {
    // Columns 0-3 and 6-9 carry label 255 (the last merged colour in focus),
    // cut apart by label 7 in columns 4-5: two patches of one label, each
    // with its own mean. Weight rows: 0 keeps, 128 goes half way, 255 leaves
    // 1/256 of the difference.
    auto colour = Grey(10, 3, [](int x, int) { return x < 4 ? 40 + 20 * (x % 2) : x < 6 ? 90 : 200 + 10 * (x % 2); });
    auto labels = Plane(10, 3, [](int x, int) { return x < 4 || x > 5 ? 255 : 7; });
    auto weights = Plane(10, 3, [](int, int y) { return y; });
    Table table{};
    table[0] = 0, table[1] = 128, table[2] = 255;
    RegionBlender blender(colour.get(), weights.get(), labels.get());
    ASSERT_TRUE(blender.Valid());
    ASSERT_EQ(blender.Run(table.data()), 1);
    // Left patch: mean 50; right patch: mean 205.
    EXPECT_EQ(At(*colour, 0, 0), 40) << "weight 0 keeps the pixel";
    EXPECT_EQ(At(*colour, 0, 1), 45);
    EXPECT_EQ(At(*colour, 1, 1), 55);
    EXPECT_EQ(At(*colour, 0, 2), 40 + ((255 * 10) >> 8));
    EXPECT_EQ(At(*colour, 7, 1), 210 + ((128 * -5) >> 8)) << "the shift rounds down";
    EXPECT_EQ(At(*colour, 4, 2), 90) << "a flat patch stays";
}

TEST(RegionBlend, APatchWiderThanSixteenBitsIsOnePatch) {
    // 40,000 pixels across: positions past 32767 would wrap 16-bit spans.
    const int w = 40000;
    auto colour = Grey(w, 3, [](int x, int) { return x < 20000 ? 0 : 200; });
    auto labels = Plane(w, 3, [](int, int) { return 3; });
    auto weights = Plane(w, 3, [](int, int) { return 0; });
    Table full{};
    full[0] = 255;
    RegionBlender blender(colour.get(), weights.get(), labels.get());
    ASSERT_EQ(blender.Run(full.data()), 1);
    for (int x : {0, 19999, 20000, 39999}) EXPECT_NEAR(At(*colour, x, 1), 100, 1) << x;
}

}  // namespace
}  // namespace canvora::painters1
