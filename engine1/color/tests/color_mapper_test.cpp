/*
 * Checks both colour mappers on small generated pictures, mostly by working out the expected
 * colour separately with RgbToHcm, HueIndex and a MapColorTable built from the same map. The plain
 * mapper is taken through loading, refusal of unfit images, shift limits, hue choice, repeated
 * runs and blending. The weighted mapper is first held equal to the plain one with neutral
 * settings, then tried one extra at a time. Most tests follow the order the mappers need: SetMap,
 * Init, settings, Run, then a look at the target bytes.
 */
#include "engine1/color/color_mapper.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/color/color_models.h"
#include "engine1/color/hue_shift_color_mapper.h"
#include "imaging/image.h"
#include "imaging/testing/test_pictures.h"

namespace canvora::engine1 {
namespace {

using engine::ColorMap;
using engine::MapColor;
using imaging::testing::ByteAt;
using imaging::testing::NewPicture;
using imaging::testing::PixelBytes;

// A busy photo-like picture: hues round the circle, greys and dark corners.
std::unique_ptr<Image> Photo(int w = 48, int h = 32) {
    // Blue and red wrap at 256 while green falls from 255 to 38 over the default 32 rows, so
    // neighbouring pixels differ in hue, chroma and lightness together.
    return NewPicture(w, h, 24, [](int x, int y, std::uint8_t* p) {
        p[0] = static_cast<std::uint8_t>(x * 5 + y * 3);
        p[1] = static_cast<std::uint8_t>(255 - y * 7);
        p[2] = static_cast<std::uint8_t>((x * y) % 256);
    });
}

// Every colour of the map depends on its group, level and chroma step; no
// matching unless a test asks for it.
ColorMap Painted() {
    // Each component of a colour follows one index only, so a lookup with a wrong group, level or
    // chroma step shows up in the component tied to it.
    ColorMap map = engine::NeutralColorMap();
    map.lightnessShift = map.chromaShift = 0;
    for (int g = 0; g < ColorMap::kGroups; ++g)
        for (int l = 0; l < ColorMap::kLevels; ++l)
            for (int c = 0; c < ColorMap::kChromaLevels; ++c)
                map.colors[g][l][c] = {static_cast<std::uint8_t>(20 * g + 5), static_cast<std::uint8_t>(250 - 50 * l),
                                       static_cast<std::uint8_t>(60 * c + 10)};
    return map;
}

// The resources a fake module holds: one "CMP" of the given bytes.
std::vector<std::uint8_t> gResource;
// The size is written on success only, and the returned pointer reads straight from gResource, so
// a test must not refill the vector while the bytes are in use. An empty vector counts as a
// missing resource.
const void* FakeModule(const char* type, const char* name, std::size_t* size) {
    if (std::strcmp(type, "CMP") != 0 || std::strcmp(name, "ColorMap") != 0 || gResource.empty()) return nullptr;
    *size = gResource.size();
    return gResource.data();
}

TEST(ColorMapperTest, AMapShorterThanTheBytesMappingReadsCountsAsMissing) {
    const auto bytes = engine::ColorMapBytes(Painted());
    struct Case {
        std::size_t size;
        int loaded;
    };
    // 1061 and 1062 bracket the shortest map accepted; size 0 goes through the lookup's null
    // answer instead of a length check.
    for (const Case c : {Case{0, 0}, Case{40, 0}, Case{1061, 0}, Case{1062, 1}, Case{1438, 1}}) {
        gResource.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(c.size));
        ColorMapper mapper;
        EXPECT_EQ(mapper.Load(&FakeModule, "ColorMap"), c.loaded) << c.size;
    }
    // With the full bytes back in place, the two refusals below can come only from the wrong name
    // and the null lookup.
    gResource.assign(bytes.begin(), bytes.end());
    ColorMapper mapper;
    EXPECT_EQ(mapper.Load(&FakeModule, "Other"), 0);
    EXPECT_EQ(mapper.Load(nullptr, "ColorMap"), 0);
    // The vector is shared by the whole test program, so it is emptied for whatever runs next.
    gResource.clear();
}

TEST(ColorMapperTest, NothingRunsBeforeInitOrOnImagesThatDoNotFit) {
    ColorMapper mapper;
    EXPECT_EQ(mapper.Histogram(), 0);
    EXPECT_EQ(mapper.Run(), 0);
    auto photo = Photo(), other = Photo(20, 20), plane = NewPicture(48, 32, 8, [](int, int, std::uint8_t*) {});
    // The first refusal is for size (48 x 32 against 20 x 20), the second for depth (24 against 8
    // bits), the third for a null source.
    EXPECT_EQ(mapper.Init(photo.get(), other.get(), 0, 0), 0);
    EXPECT_EQ(mapper.Init(photo.get(), plane.get(), 0, 0), 0);
    EXPECT_EQ(mapper.Init(nullptr, photo.get(), 0, 0), 0);
    EXPECT_EQ(mapper.Run(), 0);
    HueShiftColorMapper hue;
    EXPECT_EQ(hue.Init(photo.get(), photo.get(), nullptr, 0, 0), 0);
    // This weight plane is wrong twice over: 24 bits deep and 20 x 20. The images themselves fit,
    // so the refusal comes from the check the derived Init adds.
    EXPECT_EQ(hue.Init(photo.get(), photo.get(), other.get(), 0, 0), 0);
    EXPECT_EQ(hue.Run(), 0);
}

TEST(ColorMapperTest, ShiftAndOffsetAddUpWithinZeroToEight) {
    auto photo = Photo();
    ColorMap map = Painted();
    map.lightnessShift = 4;
    map.chromaShift = 2;
    map.lightnessTarget.fill(0);
    map.lightnessTarget[250] = 255;  // pulls everything light
    struct Case {
        double offset;
        int light, chroma;
    };
    // The sums with 4 and 2 are truncated, then limited: -1.5 gives 2.5 and 0.5, so 2 and 0; 0.9
    // gives 4.9 and 2.9, so 4 and 2; 8 gives 12 and 10, so 8 and 8.
    for (const Case c : {Case{-4, 0, 0}, Case{-6.5, 0, 0}, Case{8, 8, 8}, Case{-1.5, 2, 0}, Case{0.9, 4, 2}}) {
        ColorMapper mapper;
        mapper.SetMap(map);
        // The photo can be its own target because only Histogram runs here; it is never repainted,
        // and each case samples the same pixels.
        ASSERT_EQ(mapper.Init(photo.get(), photo.get(), c.offset, c.offset), 1);
        ASSERT_EQ(mapper.Histogram(), 1);
        EXPECT_EQ(mapper.LightShift(), c.light) << c.offset;
        EXPECT_EQ(mapper.ChromaShift(), c.chroma) << c.offset;
        // A shift of 0 must leave the identity table, not an empty one, since callers may read the
        // table whatever the shift is.
        if (c.light == 0)
            for (int i = 0; i < 256; ++i) EXPECT_EQ(mapper.LightTable()[static_cast<std::size_t>(i)], i);
        else
            EXPECT_GT(mapper.LightTable()[128], 128) << "the match pulls toward the light target";
    }
    // A sum of 12 acts as 8: the same tables.
    ColorMapper eight, twelve;
    eight.SetMap(map);
    twelve.SetMap(map);
    // Here 4 + 4 and 2 + 6 reach 8 exactly, while the other mapper's 4 + 8 and 2 + 10 overshoot to
    // 12.
    ASSERT_EQ(eight.Init(photo.get(), photo.get(), 4, 6), 1);
    ASSERT_EQ(twelve.Init(photo.get(), photo.get(), 8, 10), 1);
    eight.Histogram();
    twelve.Histogram();
    EXPECT_EQ(eight.LightTable(), twelve.LightTable());
    EXPECT_EQ(eight.ChromaTable(), twelve.ChromaTable());
}

TEST(ColorMapperTest, GreyishPixelsTakeTheHueOfTheirLightness) {
    ColorMapper mapper;
    ColorMap map = Painted();
    map.lowChromaLimit = 10;
    map.darkLimit = 20;
    map.lightLimit = 230;
    mapper.SetMap(map);
    struct Case {
        int hue, chroma, lightness, index;
    };
    // Halved lightness is turned by 168 on the 252-hue circle: 167 gives 83 + 168 = 251, the last
    // index, and 168 gives 84 + 168 = 252, which is 0 again. The last two cases sit exactly on the
    // limits, chroma 10 and lightness 230, and keep their own hue.
    const Case cases[] = {{5, 0, 100, 100 / 2 + 168}, {5, 0, 167, 167 / 2 + 168}, {5, 0, 168, 0},
                          {5, 0, 255, 255 / 2 - 84},  {5, 50, 10, 5 + 168},      {5, 50, 240, 120 - 84},
                          {5, 10, 100, 5},            {200, 50, 230, 200}};
    for (const Case& c : cases) EXPECT_EQ(mapper.HueIndex(c.hue, c.chroma, c.lightness), c.index) << c.lightness;

    // A grey pixel is coloured from that hue's chroma-0 column.
    auto grey = NewPicture(4, 2, 24, [](int, int, std::uint8_t* p) { p[0] = p[1] = p[2] = 128; });
    ASSERT_EQ(mapper.Init(grey.get(), grey.get(), 0, 0), 1);
    ASSERT_EQ(mapper.Run(), 1);
    engine::MapColorTable table;
    table.Build(map);
    // Painted has no shifts and the offsets are 0, so lightness 128 and chroma 0 reach the lookup
    // unchanged, at hue index 64 + 168 = 232.
    const MapColor expected = table.Lookup(128 / 2 + 168, 128, 0);
    EXPECT_EQ(ByteAt(*grey, 3, 1, 0), expected.blue);
    EXPECT_EQ(ByteAt(*grey, 3, 1, 1), expected.green);
    EXPECT_EQ(ByteAt(*grey, 3, 1, 2), expected.red);
}

TEST(ColorMapperTest, EveryPixelIsTheTableColourOfItsHcmAndASecondRunPaintsTheSame) {
    auto photo = Photo(), first = Photo(), second = Photo();
    ColorMap map = Painted();
    map.lightnessShift = 3;
    map.chromaShift = 2;
    map.lightnessTarget.fill(1);
    map.chromaTarget.fill(1);
    ColorMapper mapper;
    mapper.SetMap(map);
    ASSERT_EQ(mapper.Init(photo.get(), first.get(), 0.5, 0.5), 1);
    ASSERT_EQ(mapper.Run(), 1);
    // Only the target changes between the runs; the source and offsets stay, so any difference in
    // the bytes would come from state the first run left in the mapper.
    ASSERT_EQ(mapper.Init(photo.get(), second.get(), 0.5, 0.5), 1);
    ASSERT_EQ(mapper.Run(), 1);
    EXPECT_EQ(PixelBytes(*first), PixelBytes(*second)) << "the loaded shifts stay as read";
    // 3 + 0.5 truncates to 3, after the second run as well.
    EXPECT_EQ(mapper.LightShift(), 3);

    engine::MapColorTable table;
    table.Build(map);
    for (int y = 0; y < photo->height; y += 5)
        for (int x = 0; x < photo->width; x += 3) {
            // ColorHcl takes red, green, blue, while the image stores blue first, hence the
            // channels 2, 1, 0.
            engine::ColorHcl c{ByteAt(*photo, x, y, 2), ByteAt(*photo, x, y, 1), ByteAt(*photo, x, y, 0), 0, 0, 0};
            engine::RgbToHcm(&c);
            // The hue index comes from the unmatched values; only the lightness and chroma given
            // to the lookup pass through the matching tables. Those tables are from the second run
            // but equal the first run's, so they also explain the first picture.
            const MapColor m = table.Lookup(mapper.HueIndex(c.hue, c.chroma, c.lightness),
                                            mapper.LightTable()[static_cast<std::size_t>(c.lightness)],
                                            mapper.ChromaTable()[static_cast<std::size_t>(c.chroma)]);
            ASSERT_EQ(ByteAt(*first, x, y, 2), m.red) << x << "," << y;
            ASSERT_EQ(ByteAt(*first, x, y, 1), m.green) << x << "," << y;
            ASSERT_EQ(ByteAt(*first, x, y, 0), m.blue) << x << "," << y;
        }
}

TEST(ColorMapperTest, ABlendPlaneMixesSourceAndMappedColourByItsTable) {
    auto photo = Photo(), mapped = Photo(), blended = Photo();
    // The left half points at table entry 0 (weight 0), the right half at entry 1 (weight 128, one
    // half).
    auto plane = NewPicture(48, 32, 8, [](int x, int, std::uint8_t* p) { *p = x < 24 ? 0 : 1; });
    std::array<std::uint8_t, 256> weights{};
    weights[1] = 128;
    ColorMapper plain, blend;
    plain.SetMap(Painted());
    blend.SetMap(Painted());
    plain.Init(photo.get(), mapped.get(), 0, 0);
    blend.Init(photo.get(), blended.get(), 0, 0);
    blend.SetBlend(plane.get(), weights.data());
    ASSERT_EQ(plain.Run(), 1);
    ASSERT_EQ(blend.Run(), 1);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(ByteAt(*blended, 3, 4, k), ByteAt(*photo, 3, 4, k)) << "weight 0 keeps the source";
        const int s = ByteAt(*photo, 30, 4, k), m = ByteAt(*mapped, 30, 4, k);
        // The division truncates toward zero, so the expression must keep this form: s = 100 and m
        // = 95 give -640 / 256 = -2, hence 98.
        EXPECT_EQ(ByteAt(*blended, 30, 4, k), s + (m - s) * 128 / 256);
    }
}

TEST(HueShiftColorMapperTest, WithoutExtrasItPaintsWhatThePlainMapperPaints) {
    auto photo = Photo(), plain = Photo(), shifted = Photo();
    auto weights = NewPicture(48, 32, 8, [](int x, int y, std::uint8_t* p) { *p = static_cast<std::uint8_t>(x * y); });
    std::array<std::uint8_t, 256> middle;
    // An entry of 128 means a hue shift of 0, so the shift code runs without moving anything.
    middle.fill(128);
    ColorMapper a;
    HueShiftColorMapper b;
    a.SetMap(Painted());
    b.SetMap(Painted());
    // Offsets of 1 on a map with no shifts give shift 1, so both mappers also go through their
    // matching tables.
    ASSERT_EQ(a.Init(photo.get(), plain.get(), 1, 1), 1);
    ASSERT_EQ(b.Init(photo.get(), shifted.get(), weights.get(), 1, 1), 1);
    b.SetHueShift(middle.data());
    b.SetLimits(0, 128, 0, 255);  // chroma limit 0: nothing is posterised
    ASSERT_EQ(a.Run(), 1);
    ASSERT_EQ(b.Run(), 1);
    EXPECT_EQ(PixelBytes(*plain), PixelBytes(*shifted));
}

TEST(HueShiftColorMapperTest, ExtrasActByWeight) {
    // Pale pixels (chroma 4) of lightness 60 and 200, weights 0 and 200.
    auto photo = NewPicture(4, 1, 24, [](int x, int, std::uint8_t* p) {
        // Max - min is 4 and the mid lightness is l itself. From left to right the pixels are 60
        // and 200 at weight 0, then 60 and 200 at weight 200.
        const int l = x % 2 ? 200 : 60;
        p[0] = static_cast<std::uint8_t>(l - 2);
        p[1] = static_cast<std::uint8_t>(l + 2);
        p[2] = static_cast<std::uint8_t>(l);
    });
    auto weights = NewPicture(4, 1, 8, [](int x, int, std::uint8_t* p) { *p = x < 2 ? 0 : 200; });
    auto out = Photo(4, 1);
    ColorMap map = Painted();
    engine::MapColorTable table;
    table.Build(map);

    HueShiftColorMapper posterise;
    posterise.SetMap(map);
    ASSERT_EQ(posterise.Init(photo.get(), out.get(), weights.get(), 0, 0), 1);
    // Chroma 4 is below 16 everywhere, so the weight range 0..100 alone decides: pixels 0 and 1
    // are posterised, 2 and 3 are not.
    posterise.SetLimits(16, 128, 0, 100);
    ASSERT_EQ(posterise.Run(), 1);
    // Weight 0: black below the threshold, white from it; weight 200: mapped as it is.
    engine::ColorHcl c{60, 62, 58, 0, 0, 0};
    engine::RgbToHcm(&c);
    // Black is still a table colour: the hue index is taken from the pixel's own values, and only
    // lightness and chroma are forced to 0.
    const MapColor black = table.Lookup(posterise.HueIndex(c.hue, c.chroma, c.lightness), 0, 0);
    const MapColor pale = table.Lookup(posterise.HueIndex(c.hue, c.chroma, c.lightness), c.lightness, c.chroma);
    EXPECT_EQ(ByteAt(*out, 0, 0, 2), black.red);
    EXPECT_EQ(ByteAt(*out, 2, 0, 2), pale.red);
    engine::ColorHcl w{200, 202, 198, 0, 0, 0};
    engine::RgbToHcm(&w);
    EXPECT_EQ(ByteAt(*out, 1, 0, 1), table.Lookup(posterise.HueIndex(w.hue, w.chroma, w.lightness), 255, 0).green);

    // A ground table of 255 at weight 200 lands exactly on the ground colour.
    std::array<std::uint8_t, 256> ground{};
    // 255 + 1 = 256 makes the pull a whole one. SetGround takes red first, so the stored bytes
    // read 30 at channel 0 and 10 at channel 2.
    ground[200] = 255;
    HueShiftColorMapper grounded;
    grounded.SetMap(map);
    ASSERT_EQ(grounded.Init(photo.get(), out.get(), weights.get(), 0, 0), 1);
    grounded.SetGround(10, 20, 30, ground.data());
    ASSERT_EQ(grounded.Run(), 1);
    EXPECT_EQ(ByteAt(*out, 3, 0, 0), 30);
    EXPECT_EQ(ByteAt(*out, 3, 0, 2), 10);
    // The difference stays below 256, so a pull of 1/256 truncates to 0 and the mapped colour is
    // unchanged.
    EXPECT_EQ(ByteAt(*out, 0, 0, 2), pale.red + (10 - pale.red) * 1 / 256) << "weight 0: table 0, pull 1/256";

    // A shift of +10 at every weight turns a hue near 251 round past 0.
    std::array<std::uint8_t, 256> shift;
    shift.fill(138);
    auto rose = NewPicture(2, 1, 24, [](int, int, std::uint8_t* p) {
        p[0] = 40;
        p[1] = 0;
        p[2] = 200;
    });
    // The plane's values do not matter, as the shift table holds 138 at every weight and no other
    // extra is on.
    auto flat = NewPicture(2, 1, 8, [](int, int, std::uint8_t*) {});
    engine::ColorHcl r{200, 0, 40, 0, 0, 0};
    engine::RgbToHcm(&r);
    HueShiftColorMapper turned;
    turned.SetMap(map);
    ASSERT_EQ(turned.Init(rose.get(), rose.get(), flat.get(), 0, 0), 1);
    turned.SetHueShift(shift.data());
    const int n = turned.HueIndex(r.hue, r.chroma, r.lightness);
    // Without this the test could pass with no wrap at all. An index of 245, for example, goes to
    // 255 and must come back as 3.
    ASSERT_GE(n + 10, 252) << "the fixture's hue lies within 10 of the end";
    ASSERT_EQ(turned.Run(), 1);
    EXPECT_EQ(ByteAt(*rose, 1, 0, 2), table.Lookup(n + 10 - 252, r.lightness, r.chroma).red);
}

// A step hands over tables of its own stack: the mapper keeps copies, so
// tables gone (here overwritten) before Run still steer it.
TEST(HueShiftColorMapperTest, KeepsCopiesOfItsTables) {
    auto photo = Photo(), kept = Photo(), reused = Photo();
    auto weights = NewPicture(48, 32, 8, [](int x, int y, std::uint8_t* p) { *p = static_cast<std::uint8_t>(x * 5 + y); });
    // One scratch array serves all three setters, refilled between calls, so a mapper that held on
    // to the pointer would see the last fill, 100, in every setting. A failed ASSERT inside leaves
    // the lambda only, not the test.
    auto setUp = [&](HueShiftColorMapper& m, Image* out, std::array<std::uint8_t, 256>& scratch) {
        m.SetMap(Painted());
        ASSERT_EQ(m.Init(photo.get(), out, weights.get(), 0, 0), 1);
        scratch.fill(150);
        m.SetHueShift(scratch.data());
        scratch.fill(90);
        m.SetGround(200, 40, 10, scratch.data());
        scratch.fill(100);
        m.SetLightCroma(scratch.data(), nullptr);
    };
    std::array<std::uint8_t, 256> a{}, b{};
    HueShiftColorMapper first, second;
    setUp(first, kept.get(), a);
    setUp(second, reused.get(), b);
    // Now a holds 100 and b holds 0, so mappers reading through pointers would paint two different
    // pictures.
    b.fill(0);  // what a later step's stack would leave there
    ASSERT_EQ(first.Run(), 1);
    ASSERT_EQ(second.Run(), 1);
    EXPECT_EQ(PixelBytes(*kept), PixelBytes(*reused));
    // Both targets start as copies of the photo, so equal bytes alone would also fit two runs that
    // painted nothing.
    EXPECT_NE(PixelBytes(*kept), PixelBytes(*photo));
}

}  // namespace
}  // namespace canvora::engine1
