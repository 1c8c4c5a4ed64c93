#include "tools/brushes/brush_bitmaps1.h"

#include <gtest/gtest.h>

#include <set>

#include "imaging/image.h"
#include "imaging/image_access.h"
#include "tools/brushes/whole_lines.h"

namespace canvora::tools {
namespace {

// The sizes the passes load them at, width x height.
struct Shipped {
    const char* set;
    const char* name;
    int width, height;
};
const Shipped kShipped[] = {
    {"knife", "KNIFE1", 20, 40}, {"knife", "KNIFE2", 40, 20}, {"knife", "KNIFE3", 50, 50},
    {"knife", "KNIFE4", 50, 50}, {"knife", "KNIFE5", 50, 100}, {"knife", "KNIFE6", 100, 50},
    {"string", "STRING2", 10, 12}, {"string", "STRING3", 8, 35}, {"string", "STRING4", 10, 100},
    {"string", "STRING5", 100, 10},
};

// Every bitmap at its size, 24 bits, with weight where the engine keeps it
// (red above 11), a texture around 128, and every line's kept pixels in one
// run at any weight cut.
TEST(BrushBitmaps1, EachShipsAtItsSizeWithWholeLines) {
    std::set<std::string> names;
    for (const BrushBitmap1& b : BrushBitmaps1()) names.insert(b.set + "/" + b.name);
    ASSERT_EQ(names.size(), std::size(kShipped));
    for (const Shipped& s : kShipped) {
        const std::string id = std::string(s.set) + "/" + s.name;
        ASSERT_TRUE(names.count(id)) << id;
        for (const BrushBitmap1& b : BrushBitmaps1()) {
            if (b.set != s.set || b.name != s.name) continue;
            const auto bytes = BrushBitmapBytes(b.make());
            Image image;
            ASSERT_EQ(image.FromResource(bytes, 0), 1) << id;
            EXPECT_EQ(image.bitsPerPixel, 24) << id;
            EXPECT_EQ(image.width, s.width) << id;
            EXPECT_EQ(image.height, s.height) << id;
            BrushPlanes read;
            read.width = image.width;
            read.height = image.height;
            const imaging::ImageAccess access(&image);
            int kept = 0, textured = 0;
            for (int y = 0; y < image.height; ++y)
                for (int x = 0; x < image.width; ++x) {
                    const std::uint8_t* p = access.Row(y, x);
                    read.shape.push_back(p[2]);
                    kept += p[2] > 11;
                    textured += p[2] > 11 && p[1] != 128;
                }
            EXPECT_GT(kept, s.width * s.height / 8) << id;
            EXPECT_GT(textured, kept / 4) << id;
            for (const int cut : {11, 60, 128, 200}) EXPECT_TRUE(LinesAreWhole(read, cut)) << id << " at " << cut;
        }
    }
}

BrushPlanes Sized(int width, int height) {
    BrushPlanes p;
    p.width = width;
    p.height = height;
    return p;
}

// A line with a hole and a second peak becomes one run; its peak stays.
TEST(BrushBitmaps1, KeepLinesWholeFillsHolesBetweenPeaks) {
    BrushPlanes p = Sized(6, 2);  // wide: the columns are the lines, each already whole
    p.shape = {0, 0, 0, 0, 0, 0, 200, 0, 90, 0, 50, 0};
    BrushPlanes tall = Sized(5, 6);
    tall.shape.assign(30, 0);
    const std::uint8_t row[5] = {80, 0, 200, 10, 120};
    for (int x = 0; x < 5; ++x) tall.shape[static_cast<std::size_t>(x)] = row[x];
    EXPECT_FALSE(LinesAreWhole(tall, 50));
    KeepLinesWhole(tall);
    EXPECT_TRUE(LinesAreWhole(tall, 50));
    EXPECT_TRUE(LinesAreWhole(tall, 0));
    const std::uint8_t whole[5] = {80, 80, 200, 120, 120};
    for (int x = 0; x < 5; ++x) EXPECT_EQ(tall.shape[static_cast<std::size_t>(x)], whole[x]) << x;
    EXPECT_TRUE(LinesAreWhole(p, 0));
}

}  // namespace
}  // namespace canvora::tools
