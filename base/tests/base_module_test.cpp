// Base.dl as its hosts see it: loaded by path, bound by name.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "base/base_api.h"
#include "base/tests/height_map_seams.h"
#include "imaging/image.h"
#include "support/ka_failure.h"
#include "platform/loaded_module.h"
#include "platform/program_folder.h"
#include "imaging/testing/test_pictures.h"

using canvora::imaging::testing::CreatePicture;

namespace {

// The same names that SetUp binds to function pointers; an export added to one list belongs in the
// other as well.
const char* const kExports[] = {"GetNumberOfOutsize", "GetOutsizeName",  "GetOutsizeDpi",
                                "GetNumberOfMaterial", "GetMaterialName", "GetMaterialDescription",
                                "GetMaterialData",     "PaintMaterial",   "EncodeUserFocus",
                                "DecodeUserFocus",     "GetImageID",      "SetDisplayDpi"};

// Resource names of the embedded height maps, looked up under the type "BITMAP".
const char* const kBitmaps[] = {"Canvas1", "Canvas2", "Canvas3", "Plaster", "Sand1", "Sand2", "Stucco", "Washi",
                                "Wood1",   "Wood2",   "Stone",   "Cork1",   "Cork2", "Paper", "Pastel"};

// One loaded module serves the whole suite, so its display dpi and its current material carry over
// from test to test. A test that changes the dpi has to set it back, and a test that relies on a
// material has to select it itself.
class BaseModule : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        module = new canvora::platform::LoadedModule(canvora::platform::JoinPath(CANVORA_PROGRAM_DIR, kBaseFileName));
    }
    static void TearDownTestSuite() {
        delete module;
        module = nullptr;
    }
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test calls through
        // pointers that were never bound.
        ASSERT_TRUE(module->IsOpen()) << module->Error();
        numberOfOutsize = module->Function<GetNumberOfOutsizeFn>("GetNumberOfOutsize");
        outsizeName = module->Function<GetOutsizeNameFn>("GetOutsizeName");
        outsizeDpi = module->Function<GetOutsizeDpiFn>("GetOutsizeDpi");
        numberOfMaterial = module->Function<GetNumberOfMaterialFn>("GetNumberOfMaterial");
        materialName = module->Function<GetMaterialNameFn>("GetMaterialName");
        materialDescription = module->Function<GetMaterialDescriptionFn>("GetMaterialDescription");
        materialData = module->Function<GetMaterialDataFn>("GetMaterialData");
        paintMaterial = module->Function<PaintMaterialFn>("PaintMaterial");
        encode = module->Function<EncodeUserFocusFn>("EncodeUserFocus");
        decode = module->Function<DecodeUserFocusFn>("DecodeUserFocus");
        imageId = module->Function<GetImageIDFn>("GetImageID");
        setDisplayDpi = module->Function<SetDisplayDpiFn>("SetDisplayDpi");
    }

    // A swatch painted by base.
    std::vector<std::uint8_t> Swatch(int material, int w, int h, int seed, int shift, int border,
                                     int output = 0) {
        Image target;
        EXPECT_TRUE(target.Create(w, h, 24));
        // A nonzero output replaces both output sides. Tile size follows the output and not the
        // swatch, so a small swatch can show a piece of a very large tile.
        paintMaterial(material, output ? output : w, output ? output : h, 0, 50, &target, seed, shift, border);
        return target.ToGlobal();
    }

    static canvora::platform::LoadedModule* module;
    GetNumberOfOutsizeFn numberOfOutsize;
    GetOutsizeNameFn outsizeName;
    GetOutsizeDpiFn outsizeDpi;
    GetNumberOfMaterialFn numberOfMaterial;
    GetMaterialNameFn materialName;
    GetMaterialDescriptionFn materialDescription;
    GetMaterialDataFn materialData;
    PaintMaterialFn paintMaterial;
    EncodeUserFocusFn encode;
    DecodeUserFocusFn decode;
    GetImageIDFn imageId;
    SetDisplayDpiFn setDisplayDpi;
};

canvora::platform::LoadedModule* BaseModule::module = nullptr;

}  // namespace

TEST_F(BaseModule, AnswersEveryExportAndHidesTheRest) {
    for (const char* name : kExports) EXPECT_NE(module->Symbol(name), nullptr) << name;
    EXPECT_NE(module->Symbol("CanvoraFindResource"), nullptr);
    // These are mangled C++ names, which encode the parameter types, so a changed signature needs
    // a new string here.
    EXPECT_EQ(module->Symbol("_ZN7canvora4base14ComputeImageIdEPK5Image"), nullptr);
    EXPECT_EQ(module->Symbol("_ZN5Image6CreateEiii"), nullptr) << "the image library stays inside";

    EXPECT_EQ(numberOfOutsize(), 13);
    // An index outside the table is clamped: -5 gives the first row, and 99 gives row 12, the last
    // one.
    EXPECT_STREQ(outsizeName(-5), "Master");
    EXPECT_STREQ(outsizeName(7), "A4 (8x12)");
    EXPECT_STREQ(outsizeName(99), "NameCard");
    EXPECT_EQ(numberOfMaterial(), 20);
    EXPECT_STREQ(materialName(25), "Stone");
    EXPECT_STREQ(materialName(-1), "Paper (Smooth)");
    EXPECT_STREQ(materialDescription(9), "Hemp canvas ");
    EXPECT_STREQ(materialDescription(99), " Stone mosaic tile");
    // EXPECT_EQ on two char pointers compares addresses, not text, so both calls must return the
    // very same string.
    EXPECT_EQ(outsizeName(3), outsizeName(3)) << "pointers into base's own tables";
}

TEST_F(BaseModule, PrintResolutionAndTheDisplayDpi) {
    Image landscape, portrait;
    // The resolution depends on width, height and dpi alone, so these pictures get no pixels.
    landscape.width = 2000, landscape.height = 1000;
    portrait.width = 1000, portrait.height = 2000;
    // The long side of A4 lies along the width: 2000 / 297 * 25.4 = 171.04, rounded up to 172.
    EXPECT_EQ(outsizeDpi(7, &landscape), 172);
    EXPECT_EQ(outsizeDpi(7, &portrait), 172);
    // 13 is one past the last output size and is refused with 0, whereas a name lookup would clamp
    // it.
    EXPECT_EQ(outsizeDpi(13, &landscape), 0);
    EXPECT_EQ(outsizeDpi(7, nullptr), 0);

    EXPECT_EQ(outsizeDpi(1, nullptr), 96) << "96 until a host says otherwise";
    setDisplayDpi(144);
    EXPECT_EQ(outsizeDpi(1, nullptr), 144);
    landscape.dpi = 0;
    EXPECT_EQ(outsizeDpi(0, &landscape), 144);
    landscape.dpi = 300;
    EXPECT_EQ(outsizeDpi(0, &landscape), 300);
    // 0 brings back the default of 96, which also leaves the shared module as the other tests
    // expect it.
    setDisplayDpi(0);
    EXPECT_EQ(outsizeDpi(1, nullptr), 96);
}

TEST_F(BaseModule, TileSizesFollowTheOutput) {
    struct Case {
        int material, width, height, size, scale, expected;
    };
    // With size 0 the start value is a tenth of the shorter side, 150 for 2000 x 1500. For
    // material 1, Scale 100 doubles the edge and Scale 0 halves it, hence 300 and 75. Once size is
    // 1 or more, Scale is ignored and half of size is the start value, so INT_MAX runs into the
    // 4000 limit.
    const Case cases[] = {
        {5, 2000, 1500, 0, 50, 30},    {1, 2000, 1500, 0, 100, 300}, {1, 2000, 1500, 0, 0, 75},
        {9, 400, 300, 0, 50, 16},      {14, 100, 100, 1000, 0, 900}, {0, 2000, 1500, 0, 50, 0},
        {14, 100, 100, INT_MAX, 0, 4000},
    };
    for (const Case& c : cases) {
        const MaterialData* m = materialData(c.material, c.width, c.height, c.size, c.scale);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->tileSize, c.expected) << "material " << c.material;
        // Pixels are null exactly when the tile size is 0, so a caller may test either one.
        EXPECT_EQ(m->tilePixels == nullptr, c.expected == 0) << "material " << c.material;
    }
    // Both calls return the same address, so a caller has to read or copy what it needs before the
    // next selection.
    EXPECT_EQ(materialData(5, 2000, 1500, 0, 50), materialData(19, 10, 10, 0, 0)) << "one record, overwritten";
}

TEST_F(BaseModule, EveryTileKeepsItsHeightsAroundTheMiddleAndWraps) {
    // Starts at 1 because material 0 has no texture and would fail the size check.
    for (int k = 1; k < 20; ++k) {
        const MaterialData* m = materialData(k, 3000, 3000, 0, 50);
        ASSERT_GT(m->tileSize, 0) << k;
        const int e = m->tileSize;
        std::vector<std::uint8_t> tile(m->tilePixels, m->tilePixels + std::size_t(e) * e);
        double sum = 0;
        for (std::uint8_t v : tile) sum += v;
        const double mean = sum / tile.size();
        // The painted height is read relative to midLevel, so a tile whose mean drifts away from
        // it would come out too light or too dark overall.
        EXPECT_NEAR(mean, m->midLevel, 8) << materialName(k);
        EXPECT_LT(SeamRatio(tile, e, false), 1.5) << materialName(k) << " columns";
        EXPECT_LT(SeamRatio(tile, e, true), 1.5) << materialName(k) << " rows";
    }
}

TEST_F(BaseModule, EmbeddedHeightMapsTileWithoutASeam) {
    // The measure itself: a ramp jumps where it repeats.
    std::vector<std::uint8_t> ramp(64 * 64);
    // Each row climbs from 0 to 252 in steps of 4. Across columns the wrap step is 252 against
    // inner steps of 4, a ratio of 63. Across rows nothing changes, so the ratio is 0, and the 0.5
    // floor in SeamRatio avoids 0 / 0.
    for (int k = 0; k < 64 * 64; ++k) ramp[k] = static_cast<std::uint8_t>((k % 64) * 4);
    EXPECT_GT(SeamRatio(ramp, 64, false), 10);
    EXPECT_LT(SeamRatio(ramp, 64, true), 1);

    for (const char* name : kBitmaps) {
        auto resource = module->Resource("BITMAP", name);
        ASSERT_FALSE(resource.empty()) << name;
        Image map;
        ASSERT_TRUE(map.FromResource(resource, 0)) << name;
        ASSERT_EQ(map.bitsPerPixel, 8) << name;
        ASSERT_EQ(map.width, map.height) << name;
        const int size = map.width;
        std::vector<std::uint8_t> heights(std::size_t(size) * size);
        // Copied row by row, so any padding at the end of a stored row stays out of the tightly
        // packed square that SeamRatio expects.
        for (int y = 0; y < size; ++y) std::memcpy(&heights[std::size_t(y) * size], map.GetRow(y), size);
        EXPECT_LT(SeamRatio(heights, size, false), 1.2) << name << " columns";
        EXPECT_LT(SeamRatio(heights, size, true), 1.2) << name << " rows";
    }
}

TEST_F(BaseModule, BevelBandsOfAPastelSwatch) {
    // 300 x 200 swatch of material 4 (bevel 50 %), border 30: bands of 5 pixels.
    const int w = 300, h = 200;
    Image plain, bevelled;
    ASSERT_TRUE(plain.Create(w, h, 24));
    ASSERT_TRUE(bevelled.Create(w, h, 24));
    // Both swatches share material, seed and shift, and border 0 paints no bands. The difference
    // between them is therefore the bevel alone.
    paintMaterial(4, w, h, 0, 50, &plain, 11, 2, 0);
    paintMaterial(4, w, h, 0, 50, &bevelled, 11, 2, 30);
    // Red is 255, so red = v - 1 or v: the bands move it by about 80.
    auto side = [&](int x, int y) {
        // Pixels are stored blue, green, red, so index 2 is red.
        const int before = plain.GetRow(y, x)[2];
        const int after = bevelled.GetRow(y, x)[2];
        if (after == before) return before >= 254 ? 2 : 0;  // 2: already at the top, a light band cannot show
        if (after > before) return 1;
        return -1;
    };
    auto isLight = [&](int x, int y) { return side(x, y) == 1 || side(x, y) == 2; };
    for (int x = 0; x < w; ++x) {
        // Row 100 is halfway up, clear of the bands along the bottom and top, so only the left and
        // right bands can show.
        const int s = side(x, 100);
        if (x < 5) EXPECT_TRUE(isLight(x, 100)) << x;
        else if (x >= 295) EXPECT_EQ(s, -1) << x;
        else EXPECT_EQ(s == 0 || s == 2, true) << x;
    }
    for (int y = 0; y < h; ++y) {
        const int s = side(150, y);
        // Row 0 is the bottom row of the picture, so small y means the dark bottom band and large
        // y the light top band.
        if (y < 5) EXPECT_EQ(s, -1) << y;
        else if (y >= 195) EXPECT_TRUE(isLight(150, y)) << y;
        else EXPECT_EQ(s == 0 || s == 2, true) << y;
    }
    // Light wins the bottom-left diagonal, dark the top-right one.
    EXPECT_TRUE(isLight(0, 0));
    // The pixel (4, 4) lies on the diagonal and goes to the light left band; (4, 3) is one row
    // nearer the bottom and goes to the dark one. At the other corner (299, 199) is dark, while
    // its left neighbour already belongs to the light top band.
    EXPECT_TRUE(isLight(4, 4));
    EXPECT_EQ(side(4, 3), -1);
    EXPECT_EQ(side(299, 199), -1);
    EXPECT_TRUE(isLight(298, 199));
}

TEST_F(BaseModule, SameSeedSameTextureAnotherSeedMovesIt) {
    // Large tiles and no extra shift, so the noise moves the tile by many pixels.
    for (int material : {3, 5, 19}) {
        // With the swatch's own size as output, the start value for the tile would be a tenth of
        // 90, just 9 pixels; an output of 6000 raises it to 600.
        const auto first = Swatch(material, 120, 90, 1234, 0, 30, 6000);
        EXPECT_EQ(Swatch(material, 120, 90, 1234, 0, 30, 6000), first) << material;
        // Seeds that differ by 1 must already give different pictures.
        EXPECT_NE(Swatch(material, 120, 90, 1235, 0, 30, 6000), first) << material;
    }
    // A seed at the top of the range wraps instead of overflowing.
    const auto top = Swatch(5, 40, 30, INT_MAX, 0, 0);
    EXPECT_EQ(Swatch(5, 40, 30, INT_MAX, 0, 0), top);
}

TEST_F(BaseModule, PaintMaterialRefusesPicturesThatAreNot24Bit) {
    const MaterialData* m = materialData(5, 2000, 1500, 0, 50);
    Image grey;
    ASSERT_TRUE(grey.Create(30, 20, 8));
    const auto before = grey.ToGlobal();
    paintMaterial(19, 30, 20, 0, 50, &grey, 1, 2, 30);
    EXPECT_EQ(grey.ToGlobal(), before);
    // m points at the module's single record. Had the refused call selected material 19, this read
    // would see that material's tile size instead of the 30 of material 5.
    EXPECT_EQ(m->tileSize, 30) << "a refused painting selects nothing";
    // A null picture must simply be ignored; the check is that the call returns.
    paintMaterial(19, 30, 20, 0, 50, nullptr, 1, 2, 30);
}

TEST_F(BaseModule, FocusTextAndImageIdentifier) {
    FocusSpot spot{};
    spot.x1 = 10, spot.y1 = 20, spot.x2 = 110, spot.y2 = 20, spot.ratio = 0.5;
    char text[300];
    ASSERT_EQ(encode(1, 640, 480, &spot, text, sizeof text), 0);
    EXPECT_STREQ(text, "Focus Loop: 1    640  480  10   20   110  20   5000 ");
    // One spot needs 52 characters and the terminating NUL, so 40 bytes must be refused.
    char tooSmall[40];
    EXPECT_NE(encode(1, 640, 480, &spot, tooSmall, sizeof tooSmall), 0);

    FocusSpot spots[8];
    int count = 0;
    // The text was written for 640 x 480, so decoding for 1280 x 960 doubles the coordinates. The
    // length becomes 220 - 20 = 200, and the ratio 0.5 makes the width 100.
    decode(&count, 1280, 960, spots, text);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(spots[0].x1, 20);
    EXPECT_EQ(spots[0].x2, 220);
    EXPECT_EQ(spots[0].length, 200);
    EXPECT_EQ(spots[0].width, 100);

    Image pixel;
    ASSERT_TRUE(pixel.Create(1, 1, 24));
    std::uint8_t* p = pixel.GetRow(0);
    p[0] = 1, p[1] = 2, p[2] = 3;
    EXPECT_EQ(imageId(&pixel), 131584);
    EXPECT_EQ(imageId(nullptr), 0);
}

TEST_F(BaseModule, FailuresReachTheCallerAsTheirCode) {
    // A picture whose numbers claim rows its store does not hold: mapping them fails as -1.
    Image liar(VMEM_SECTION);
    ASSERT_TRUE(liar.Create(4, 4, 24));
    liar.height = 1 << 20;
    // A try block instead of EXPECT_THROW, because the code inside the failure has to be checked
    // too. The exception crosses the module boundary, so module and host must agree on the type
    // KaFailure.
    try {
        imageId(&liar);
        FAIL() << "no failure raised";
    } catch (const canvora::support::KaFailure& failure) {
        EXPECT_EQ(failure.code, canvora::support::kOutOfMemory);
    }
    // Put back so that the picture is destroyed with the height it was created with.
    liar.height = 4;
}

TEST_F(BaseModule, CallsFromSeveralThreadsDoNotInterleave) {
    // Painted before any thread starts, so the references cannot be disturbed by other calls.
    const auto reference5 = Swatch(5, 64, 48, 3, 0, 30);
    const auto reference19 = Swatch(19, 64, 48, 3, 0, 30);
    std::vector<std::thread> threads;
    // One counter for each thread, so the threads never write to the same element and need no
    // lock.
    std::vector<int> mismatches(4, 0);
    for (int t = 0; t < 4; ++t) {
        // t is captured by value, because the loop changes it while earlier threads are still
        // running.
        threads.emplace_back([&, t] {
            for (int round = 0; round < 10; ++round) {
                // In the same round, neighbouring threads ask for different materials. If
                // selecting and painting were not one undivided step, a thread could paint with
                // another thread's tile.
                const int material = (t + round) % 2 ? 5 : 19;
                Image target;
                CreatePicture(target, 64, 48, 24);
                paintMaterial(material, 64, 48, 0, 50, &target, 3, 0, 30);
                materialData(14, 1000 + 100 * t, 800, 0, 50);  // another selection in between
                // Mismatches are counted here and checked after the join, so a failure is reported
                // for each thread and not for each round.
                if (target.ToGlobal() != (material == 5 ? reference5 : reference19)) ++mismatches[t];
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < 4; ++t) EXPECT_EQ(mismatches[t], 0) << t;
}
