/*
 * Checks the focus map on label planes painted by formula, where the value each region must get
 * can be worked out by hand. Most tests build a pair of planes and a palette, construct the map,
 * call Make and read single pixels; User and Smooth are then checked for their exact arithmetic.
 * The last test feeds the map from a real quantizer instead, whose labels and palette must be
 * finished before the map is constructed.
 */
#include "engine1/analysis/focus_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "engine1/analysis/tests/user_spot.h"
#include "engine1/quantizer/low_quantizer.h"
#include "imaging/image.h"
#include "imaging/testing/test_pictures.h"
#include "records/focus_spot.h"

namespace canvora::engine1 {
namespace {

using imaging::testing::ByteAt;
using imaging::testing::NewPicture;
using imaging::testing::PixelBytes;
using Painter = std::function<void(int x, int y, std::uint8_t* pixel)>;

// Turns a function giving a label for each place into a painter for 8-bit planes; the label is cut
// to one byte.
Painter Labels(std::function<int(int, int)> label) {
    return [label](int x, int y, std::uint8_t* p) { *p = static_cast<std::uint8_t>(label(x, y)); };
}

// Palette entries of clearly different colours; the counts make every colour
// as common inside the centre as outside.
std::vector<LowColor> Palette(int count) {
    // As 97 is odd, the reds do not repeat within 256 entries, so even the palette of 65 has no
    // equal colours. Entry 0 is 0, 40, 255 and entry 1 is 97, 93, 184 in red, green, blue.
    std::vector<LowColor> palette(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        LowColor& e = palette[static_cast<std::size_t>(i)];
        e.red = static_cast<std::uint8_t>(i * 97 % 256);
        e.green = static_cast<std::uint8_t>(40 + i * 53 % 200);
        e.blue = static_cast<std::uint8_t>(255 - i * 71 % 256);
        e.total = 200;
        e.inside = e.outside = 100;
    }
    return palette;
}

// The focus plane starts at 7, a value no test expects, so a pixel that Make failed to write would
// stand out.
struct Planes {
    std::unique_ptr<Image> focus, labels;
    Planes(int w, int h, std::function<int(int, int)> label)
        : focus(NewPicture(w, h, 8, Labels([](int, int) { return 7; }))), labels(NewPicture(w, h, 8, Labels(std::move(label)))) {}
};

TEST(FocusMapTest, AFlatPictureIsBackgroundEverywhere) {
    Planes planes(60, 40, [](int, int) { return 0; });
    const auto palette = Palette(1);
    FocusMap map(planes.focus.get(), planes.labels.get(), palette.data(), 1);
    ASSERT_TRUE(map.Valid());
    // An all-zero curve would turn the plane to 0 if it were applied, so the 253 below shows that
    // it was not.
    std::array<std::uint8_t, 256> curve{};
    EXPECT_EQ(map.Make(0, 255, curve.data()), 1);
    for (std::uint8_t v : PixelBytes(*planes.focus)) ASSERT_EQ(v, 253) << "no equalisation, no curve";
}

TEST(FocusMapTest, ADiscOnAPlainGroundIsTheSubjectAndTheAreasSpreadInFloatingPoint) {
    // 60000 pixels: an integer quotient 255 / (pixel counts) would put every
    // value at the low end.
    Planes planes(300, 200, [](int x, int y) { return std::hypot(x - 150, y - 100) < 50 ? 1 : 0; });
    const auto palette = Palette(2);
    FocusMap map(planes.focus.get(), planes.labels.get(), palette.data(), 2);
    // The ground touches the edge and takes the low end. The disc is the one region above it,
    // holds the whole spread and so lands on the high end exactly.
    ASSERT_EQ(map.Make(10, 240, nullptr), 1);
    EXPECT_EQ(ByteAt(*planes.focus, 150, 100), 240);
    // Still inside the disc, 40 from its centre: the region has one value throughout and no
    // falloff.
    EXPECT_EQ(ByteAt(*planes.focus, 110, 100), 240);
    EXPECT_EQ(ByteAt(*planes.focus, 5, 100), 10);
    EXPECT_EQ(ByteAt(*planes.focus, 299, 199), 10);
    EXPECT_EQ(map.Lowest(), 10);
    EXPECT_EQ(map.Highest(), 240);

    // Through a curve: the values are mapped and kept within the range.
    Planes curved(300, 200, [](int x, int y) { return std::hypot(x - 150, y - 100) < 50 ? 1 : 0; });
    FocusMap curvedMap(curved.focus.get(), curved.labels.get(), palette.data(), 2);
    std::array<std::uint8_t, 256> invert{};
    for (int i = 0; i < 256; ++i) invert[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(255 - i);
    // The inverted curve turns the disc's 240 into 15, which is in range, and the ground's 10 into
    // 245, which is held at 240.
    ASSERT_EQ(curvedMap.Make(10, 240, invert.data()), 1);
    EXPECT_EQ(ByteAt(*curved.focus, 150, 100), 15);
    EXPECT_EQ(ByteAt(*curved.focus, 5, 100), 240) << "245 kept at the top of the range";
}

TEST(FocusMapTest, TheOuterBandIsTheFifthPowerSuperellipseOnLargePlanes) {
    // On a 1000 x 600 plane |x - cx|^5 reaches 3e13. Square A lies wholly in
    // the band (x 2..8: (492/500)^5 > 0.9), square B well inside it.
    Planes planes(1000, 600, [](int x, int y) {
        // Both squares carry the same label and sit at mid-height, where the row term is close to
        // 0, so the column alone decides. Square A has at least 0.984^5 = 0.92, and square B at
        // most about 0.8^5 = 0.33.
        if (x >= 2 && x <= 8 && y >= 295 && y <= 305) return 1;
        if (x >= 100 && x <= 110 && y >= 295 && y <= 305) return 1;
        return 0;
    });
    const auto palette = Palette(2);
    FocusMap map(planes.focus.get(), planes.labels.get(), palette.data(), 2);
    ASSERT_EQ(map.Make(0, 255, nullptr), 1);
    EXPECT_EQ(ByteAt(*planes.focus, 5, 300), 0) << "in the band: background";
    EXPECT_EQ(ByteAt(*planes.focus, 105, 300), 255) << "inside: a region of its own";
    EXPECT_EQ(ByteAt(*planes.focus, 500, 300), 0) << "the ground touches the edge";
}

TEST(FocusMapTest, ARegionWithThousandsOfPendingRunsIsValuedWhole) {
    // A comb: a bar on stored row 12 with 2201 one-pixel teeth below it,
    // separated by ground, so one scan of the row below the bar finds 2201
    // runs at once.
    Planes planes(5003, 24, [](int x, int y) {
        // Even columns from 300 to 4700 make the 2201 teeth, more than the 2000 seeds the flood's
        // store first has room for, so the store has to grow within one region.
        if (x < 300 || x > 4700) return 0;
        if (y == 12) return 1;
        return y >= 6 && y < 12 && x % 2 == 0 ? 1 : 0;
    });
    const auto palette = Palette(2);
    FocusMap map(planes.focus.get(), planes.labels.get(), palette.data(), 2);
    ASSERT_EQ(map.Make(0, 255, nullptr), 1);
    // Gathers the different values found on the comb; a tooth left out of the flood would add a
    // second one.
    std::set<int> combValues;
    for (int y = 6; y <= 12; ++y)
        for (int x = 300; x <= 4700; ++x)
            if (ByteAt(*planes.labels, x, y) == 1) combValues.insert(ByteAt(*planes.focus, x, y));
    EXPECT_EQ(combValues.size(), 1u) << "one region, one value";
    EXPECT_EQ(*combValues.begin(), 255);
}

TEST(FocusMapTest, UserFocusPointsLandWhereTheUserPutThem) {
    // An asymmetric picture: a disc right of centre and low (stored rows).
    auto label = [](int x, int y) { return std::hypot(x - 220, y - 60) < 30 ? 1 : 0; };
    Planes planes(300, 200, label);
    const auto palette = Palette(2);
    FocusMap map(planes.focus.get(), planes.labels.get(), palette.data(), 2);
    ASSERT_EQ(map.Make(0, 255, nullptr), 1);
    // Kept from before the user points, for comparing places that must not change.
    const auto before = PixelBytes(*planes.focus);
    ASSERT_EQ(ByteAt(*planes.focus, 60, 150), 0);

    // A long axis of 40 along x with width ratio 0.5, and a round one.
    const FocusSpot spots[] = {UserSpot(60, 150, 40, 0.5), UserSpot(150, 40, 30, 1.0), UserSpot(10, 10, 40, 0)};
    // The third record has a ratio of 0 and must be passed over without stopping the two before it
    // from counting.
    ASSERT_EQ(map.User(spots, 3, 255), 1);
    // a = 20, e = trunc((20 - d) * 255 / 18); new = (e + 64) * old / 64 + e / 2.
    EXPECT_EQ(ByteAt(*planes.focus, 60, 150), 141) << "the centre gains e / 2 = 283 / 2 over ground";
    EXPECT_EQ(ByteAt(*planes.focus, 79, 150), 7) << "19 along the long axis: e = 14";
    EXPECT_EQ(ByteAt(*planes.focus, 60, 159), 14) << "9 across it counts double: e = 28";
    EXPECT_EQ(ByteAt(*planes.focus, 60, 160), 0) << "on the rim across";
    // The mirrored place lies in the disc, 22 from its centre, and so is already in focus. It is
    // therefore compared with its earlier value and not with 0.
    EXPECT_EQ(ByteAt(*planes.focus, 239, 49), before[49 * 300 + 239]) << "the mirrored place is untouched";
    // This spot is round with a = 15; the slope follows a, so its centre also gains 141 over the
    // ground.
    EXPECT_GT(ByteAt(*planes.focus, 150, 40), 100);
    EXPECT_EQ(ByteAt(*planes.focus, 10, 10), 0) << "a record of ratio 0 is ignored";

    // The cap holds.
    ASSERT_EQ(map.User(spots, 1, 100), 1);
    EXPECT_EQ(ByteAt(*planes.focus, 60, 150), 100);
}

TEST(FocusMapTest, SmoothTakesTheMeanOfTheEightNeighbours) {
    Planes planes(20, 16, [](int, int) { return 0; });
    // One bright pixel on an even ground: each neighbour then sees it exactly once, and the pixel
    // itself sees nothing but 16.
    auto focus = NewPicture(20, 16, 8, Labels([](int x, int y) { return x == 5 && y == 5 ? 240 : 16; }));
    const auto palette = Palette(1);
    FocusMap map(focus.get(), planes.labels.get(), palette.data(), 1);
    const auto before = PixelBytes(*focus);
    ASSERT_EQ(map.Smooth(0), 1);
    EXPECT_EQ(PixelBytes(*focus), before);
    ASSERT_EQ(map.Smooth(1), 1);
    EXPECT_EQ(ByteAt(*focus, 5, 5), 16) << "the pixel itself does not count";
    // Gives 352 / 8 = 44. The bright pixel has become 16 in the same pass, so its neighbours must
    // be worked out from the values before the pass.
    EXPECT_EQ(ByteAt(*focus, 6, 5), (7 * 16 + 240) >> 3);
    EXPECT_EQ(ByteAt(*focus, 0, 0), 16) << "edges repeated";
}

TEST(FocusMapTest, PlanesOfDifferentSizesOrTooManyColoursMakeNoMap) {
    auto focus = NewPicture(20, 16, 8, Labels([](int, int) { return 0; }));
    auto labels = NewPicture(21, 16, 8, Labels([](int, int) { return 0; }));
    const auto palette = Palette(65);
    EXPECT_FALSE(FocusMap(focus.get(), labels.get(), palette.data(), 2).Valid());
    // One plane serves as both, so the sizes agree and the 65 colours alone are the reason for
    // refusal.
    EXPECT_FALSE(FocusMap(focus.get(), focus.get(), palette.data(), 65).Valid());
    EXPECT_FALSE(FocusMap(focus.get(), focus.get(), nullptr, 2).Valid());
    // An invalid map can still be called: each method answers 0, even User with no records at all.
    FocusMap invalid(focus.get(), labels.get(), palette.data(), 2);
    EXPECT_EQ(invalid.Make(0, 255, nullptr), 0);
    EXPECT_EQ(invalid.User(nullptr, 0, 255), 0);
    EXPECT_EQ(invalid.Smooth(1), 0);
}

TEST(FocusMapTest, TheDefaultChainFindsARedDiscOnGrey) {
    // Low-colour step then focus step, as the engine's defaults run them.
    auto canvas = NewPicture(320, 240, 24, [](int x, int y, std::uint8_t* p) {
        const bool disc = std::hypot(x - 200, y - 90) < 45;
        p[0] = disc ? 30 : 128;
        p[1] = disc ? 30 : 128;
        p[2] = disc ? 220 : 128;
    });
    auto labels = NewPicture(320, 240, 8, Labels([](int, int) { return 0; }));
    auto focus = NewPicture(320, 240, 8, Labels([](int, int) { return 0; }));
    LowQuantizer quantizer(canvas.get(), labels.get());
    quantizer.SetCurve(0.02, 0, 0, 1.0);
    // The order matters: the palette must exist before pixels can be mapped to it, and the mode
    // filter works on the mapped labels. The map then takes the finished palette and count.
    ASSERT_EQ(quantizer.Quantize(64, 0), 1);
    ASSERT_EQ(quantizer.MapPixels(), 1);
    ASSERT_EQ(quantizer.ModeFilter(4), 1);
    FocusMap map(focus.get(), labels.get(), quantizer.Palette(), quantizer.Count());
    ASSERT_TRUE(map.Valid());
    ASSERT_EQ(map.Make(0, 255, nullptr), 1);
    ASSERT_EQ(map.Smooth(2), 1);
    // Limits are used here instead of exact values, as quantizing and smoothing both shift them.
    // The first place is the disc's centre, the other two are far out on the ground.
    EXPECT_GT(ByteAt(*focus, 200, 90), 200);
    EXPECT_LT(ByteAt(*focus, 60, 180), 30);
    EXPECT_LT(ByteAt(*focus, 300, 20), 30);
}

}  // namespace
}  // namespace canvora::engine1
