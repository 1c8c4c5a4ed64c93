// The stamping painters' layers: their scales, the values that set each
// painter apart, the sheets, and their brush bitmaps at the largest scale a
// painting reaches.
#include "painters1/common/stroke_layers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine1/regions/tests/working_images.h"
#include "engine1/strokes/brush_engine.h"
#include "painters1/dravet/dravet_expert1.h"
#include "painters1/jembre/jembre_expert1.h"
#include "painters1/kelvo/kelvo_expert1.h"
#include "painters1/quenby/quenby_expert1.h"
#include "records/material_data.h"

namespace canvora::painters1 {
namespace {

// The rows are chosen so that different limits decide the result: the power formula itself, a
// bound on the dpi, a cap, or a floor. The scales are computed while the table is built, so a
// failing check shows only the two numbers and the text in what.
TEST(StrokeLayers, BrushScalesFollowDiagonalDpiAndTouch) {
    struct Case {
        const char* what;
        double scale, expected;
    };
    const Case cases[] = {
        // 1000^0.3 x 300 x 1.5 x 0.001: PEN3 of 16 pixels becomes 57.
        {"Kelvo at diagonal 1000, 300 dpi", KelvoPenScale(1000, 300, 50), 3.5745},
        {"Kelvo at 0 dpi: counted as 1, raised to 0.5", KelvoPenScale(1000, 0, 50), 0.5},
        {"Kelvo above 400 dpi: counted as 400, held at 6", KelvoPenScale(40000, 900, 90), 6},
        // 1000^0.2 x 300 x 0.0055 = 6.57 above min(6, 6.67).
        {"Jembre at diagonal 1000, 300 dpi", JembreBrushScale(1000, 300, 50), 6},
        {"Jembre on a small canvas: raised to k", JembreBrushScale(100, 72, 50), 1},
        // 3018^0.3 x 300 x 0.0015, below min(10, 3018 x 0.2 / 56).
        {"Dravet's broad pen at 300 dpi on 4 MP", DravetPenScale(1, 3018, 300, 50), 4.9788},
        {"Dravet held at 10", DravetPenScale(1, 60000, 400, 90), 10},
        {"Dravet's small pen raised to k / 2", DravetPenScale(0.6, 200, 1, 50), 0.5},
        {"Quenby at diagonal 1000, 300 dpi", QuenbyPastelScale(1000, 300, 50), 1000 * 0.1 / 42},
        {"Quenby held at 6", QuenbyPastelScale(40000, 400, 50), 6},
        {"Quenby raised to 2k / 7", QuenbyPastelScale(400, 1, 50), 2.0 / 7},
    };
    // The slack of 1e-3 covers expected values rounded to four decimals, such as 3.5745 for
    // 3.57448.
    for (const Case& c : cases) EXPECT_NEAR(c.scale, c.expected, 1e-3) << c.what;
    // The cast drops the fraction: 16 x 3.5745 = 57.19 gives 57.
    EXPECT_EQ(static_cast<int>(16 * KelvoPenScale(1000, 300, 50)), 57);
}

// After the layer number come diagonal, dpi, Touch and Color. Where both sliders stand at 50 a
// swap of the two would pass unseen; the calls with 10 or 90 tell them apart.
TEST(StrokeLayers, EachPainterKeepsItsOwnLayerValues) {
    // Jembre: no glaze at Touch 10 or below, a faint one at 50.
    EXPECT_EQ(JembreLayer(4, 1000, 300, 10, 50).probability, 0);
    EXPECT_NEAR(JembreLayer(4, 1000, 300, 50, 50).probability, 0.2, 1e-9);
    // The flag also picks the loader in the loading test below: false goes to LoadBrush, true to
    // LoadPen.
    EXPECT_FALSE(JembreLayer(0, 1000, 300, 50, 50).pen) << "Jembre resizes its brushes as images";
    // Dravet at Color 50: colour jitter 40 on the first layer, 20 on the
    // second; the last pen only where the focus is at least 120.
    EXPECT_EQ(DravetLayer(0, 1000, 300, 50, 50).randRGB, 40);
    // Dravet's second layer takes half the first one's jitter in whole numbers, 40 / 2 = 20.
    EXPECT_EQ(DravetLayer(1, 1000, 300, 50, 50).randRGB, 20);
    EXPECT_EQ(DravetLayer(3, 1000, 300, 50, 50).minFocus, 120);
    EXPECT_EQ(DravetLayer(1, 1000, 300, 50, 50).brightHigh, 80) << "the second layer keeps to the darks";
    // Kelvo at Color 50: the lightness shift falls from 80 to 10.
    EXPECT_EQ(KelvoPen(0, 1000, 300, 50, 50).addLightness, 80);
    EXPECT_EQ(KelvoPen(3, 1000, 300, 50, 50).addLightness, 10);
    EXPECT_EQ(KelvoPen(0, 1000, 300, 50, 90).randRGB, 60);
    EXPECT_EQ(KelvoPen(1, 1000, 300, 50, 90).randRGB, 30) << "half the first pen's";
    EXPECT_EQ(KelvoPen(0, 1000, 300, 50, 10).randRGB, 0) << "no jitter at Color 10";
    // Quenby: the small pastels keep to the parts in focus.
    EXPECT_EQ(QuenbyLayer(2, 1000, 300, 50, 50).minFocus, 50);
    EXPECT_EQ(QuenbyLayer(3, 1000, 300, 50, 50).randLU, 10);
}

TEST(StrokeLayers, SheetsAreThePapersColourOrWhite) {
    // The three channels differ from each other and from 255, so swapped channels or a wrong fall
    // back to white would fail.
    MaterialData paper{};
    paper.red = 230;
    paper.green = 210;
    paper.blue = 180;
    struct Case {
        const char* what;
        Sheet sheet;
        const MaterialData* material;
        Rgb colour;
    };
    const Case cases[] = {
        {"Kelvo's and Dravet's sheet under a material", Sheet::kPaper, &paper, {230, 210, 180}},
        {"without a material", Sheet::kPaper, nullptr, {255, 255, 255}},
        {"Quenby's sheet is white, also under a material", Sheet::kWhite, &paper, {255, 255, 255}},
    };
    for (const Case& c : cases) EXPECT_EQ(SheetColour(c.sheet, c.material), c.colour) << c.what;
}

// The committed brush bitmaps, as the modules carry them.
std::map<std::string, std::vector<unsigned char>>& Loaded() {
    // The bytes stay loaded until the program ends. Adding a file to a map does not move the
    // others, so pointers handed out earlier remain valid.
    static std::map<std::string, std::vector<unsigned char>> loaded;
    return loaded;
}
// The finder is passed as a plain function and gets no folder argument, so the folder travels
// through this variable. It must be set before a brush is loaded.
std::string current;
// Returns the bitmap's bytes and writes their count to size. For another resource type, or a file
// that is missing or empty, it returns null and leaves size as it was.
const void* FindCommitted(const char* type, const char* name, std::size_t* size) {
    if (std::string(type) != "BITMAP") return nullptr;
    const std::string path = std::string(CANVORA_BITMAP1_DIR) + "/" + current + "/" + name + ".dib";
    // Indexing adds an empty entry for a new path, so the reference is valid at once and the file
    // is read just once if it has content. A failed read leaves the entry empty and is tried again
    // at the next call.
    auto& bytes = Loaded()[path];
    if (bytes.empty()) {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    if (bytes.empty()) return nullptr;
    *size = bytes.size();
    return bytes.data();
}

// Goes through 17 layers, 4 + 5 + 4 + 4. Dravet counts 4 because its fifth step stamps nothing and
// has no StampLayer.
TEST(StrokeLayers, EveryLayersBrushLoadsAtItsLargestScale) {
    struct Painter {
        const char* folder;
        int layers;
        std::function<StampLayer(int)> layer;
    };
    // The largest canvas and dpi: each scale at its cap.
    const Painter painters[] = {
        {"kelvo", 4, [](int l) { return KelvoPen(l, 60000, 400, 100, 50); }},
        {"jembre", 5, [](int l) { return JembreLayer(l, 60000, 400, 100, 50); }},
        {"dravet", 4, [](int l) { return DravetLayer(l, 60000, 400, 100, 50); }},
        {"quenby", 4, [](int l) { return QuenbyLayer(l, 60000, 400, 100, 50); }},
    };
    // Small images are enough here: the scales come from the diagonal of 60000 passed to the layer
    // functions, not from the size of these images.
    engine1::testing::WorkingImages run(8, 8, engine1::testing::Grey(100), [](int, int) { return 128; },
                                        [](int, int) { return 0; });
    for (const Painter& p : painters) {
        current = p.folder;
        for (int l = 0; l < p.layers; ++l) {
            const StampLayer layer = p.layer(l);
            SCOPED_TRACE(std::string(p.folder) + " " + layer.brush + " at " + std::to_string(layer.scale));
            // A new engine for each layer, so a mask left by the layer before cannot satisfy the
            // checks.
            engine1::BrushEngine engine(run.canvas.get(), run.work.get(), run.focus.get(), run.labels.get());
            const int loaded =
                layer.pen ? engine.LoadPen(&FindCommitted, layer.brush, layer.weight, layer.scale,
                                           layer.texturePower)
                          : engine.LoadBrush(&FindCommitted, layer.brush, layer.weight, layer.scale,
                                             layer.texturePower);
            // A failure here ends the whole test, and the trace above names the painter, brush and
            // scale at fault.
            ASSERT_EQ(loaded, 1);
            // A load can report success and still leave no mask, so the pixel count is checked
            // separately.
            EXPECT_GT(engine.MaskPixels(), 0);
        }
    }
}

}  // namespace
}  // namespace canvora::painters1
