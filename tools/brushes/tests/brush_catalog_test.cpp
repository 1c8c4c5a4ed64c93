/*
 * Holds the brush catalogue to a fixed table of names, sizes, planes and percents, then sends each
 * entry through the encoder and the engine's decoder and measures the paint that comes out. Single
 * brushes are looked up with Find by painter and name, while the loops over BrushCatalog() reach
 * every entry. Each test makes its planes afresh with make(), so the tests share nothing but the
 * constant table. In the loaded image the checks read byte 2 of a pixel as paint and byte 1 as
 * texture.
 */
#include "tools/brushes/brush_catalog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine2/strokes/brush_image.h"
#include "tools/brushes/brush_encoder.h"

namespace canvora::tools {
namespace {

// The brushes each painter carries: names, sizes, planes and percents.
struct Shipped {
    // Painter and name form the key together: PEN1 stands under both kelvo and dravet, with
    // different sizes.
    const char* painter;
    const char* name;
    int width, height;
    bool hole, texture;
    // Checked even where the plane is absent: the dravet brushes carry neither plane and must
    // still report 100 and 100.
    int texturePercent, holePercent;
};

const Shipped kShipped[] = {
    {"kelvo", "PEN1", 200, 220, false, true, 100, 100},
    {"kelvo", "PEN2", 130, 142, false, true, 100, 100},
    {"kelvo", "PEN3", 66, 72, false, true, 100, 100},
    {"kelvo", "PEN4", 20, 20, false, true, 100, 100},
    {"brisa", "STRING1", 300, 25, false, true, 100, 100},
    {"brisa", "STRING2", 25, 183, false, true, 100, 100},
    {"brisa", "STRING3", 10, 150, false, true, 100, 100},
    {"brisa", "STRING4", 20, 100, false, true, 100, 100},
    {"brisa", "STRING5", 46, 46, false, true, 100, 100},
    {"ornaly", "KNIFE1", 378, 265, false, true, 100, 100},
    {"ornaly", "KNIFE2", 306, 347, false, true, 100, 100},
    {"ornaly", "KNIFE3", 269, 259, false, true, 100, 100},
    {"ornaly", "KNIFE4", 260, 202, false, true, 100, 100},
    {"ornaly", "KNIFE5", 145, 193, false, true, 100, 100},
    {"ornaly", "KNIFE6", 107, 163, false, true, 100, 100},
    {"dravet", "PEN1", 300, 300, false, false, 100, 100},
    {"dravet", "PEN2", 75, 75, false, false, 100, 100},
    {"dravet", "PEN3", 75, 50, false, false, 100, 100},
    {"dravet", "PEN4", 50, 75, false, false, 100, 100},
    {"dravet", "PEN5", 50, 50, false, false, 100, 100},
    {"simmo", "BRUSH1", 551, 300, false, true, 100, 100},
    {"simmo", "BRUSH2", 245, 514, false, true, 100, 100},
    {"simmo", "BRUSH3", 319, 256, false, true, 100, 100},
    {"simmo", "BRUSH4", 188, 304, false, true, 100, 100},
    {"quenby", "PAS1", 300, 300, true, true, 100, 80},
    {"quenby", "PAS2", 200, 200, true, false, 100, 80},
    {"quenby", "PAS3", 100, 100, true, false, 100, 60},
    {"quenby", "PAS4", 50, 50, true, false, 100, 60},
    {"harlix", "BRUSH1", 414, 158, false, true, 50, 100},
    {"harlix", "BRUSH2", 141, 390, false, true, 50, 100},
    {"harlix", "BRUSH3", 260, 186, false, true, 50, 100},
    {"harlix", "BRUSH4", 179, 199, false, true, 50, 100},
    {"jembre", "BRUSH1", 346, 131, false, true, 50, 100},
    {"jembre", "BRUSH2", 131, 346, false, true, 60, 100},
    {"jembre", "GLAZE", 300, 225, false, true, 100, 100},
};

// Both strings must match. Null means the catalogue lacks the pair, and the pointer is good only
// as long as the list that BrushCatalog() returns.
const BrushEntry* Find(const char* painter, const char* name) {
    for (const BrushEntry& e : BrushCatalog())
        if (e.painter == painter && e.name == name) return &e;
    return nullptr;
}

TEST(BrushCatalogTest, HoldsExactlyTheBrushesThePaintersCarry) {
    std::set<std::string> listed;
    // insert() reports false for a key it already holds, so a pair listed twice fails here.
    for (const BrushEntry& e : BrushCatalog()) EXPECT_TRUE(listed.insert(e.painter + "/" + e.name).second) << e.name;
    // Equal counts, together with finding each table row below, make the two lists the same: an
    // extra entry fails here, a missing or renamed one at the ASSERT_NE.
    EXPECT_EQ(listed.size(), std::size(kShipped));
    for (const Shipped& s : kShipped) {
        const BrushEntry* entry = Find(s.painter, s.name);
        ASSERT_NE(entry, nullptr) << s.painter << "/" << s.name;
        const BrushPlanes planes = entry->make();
        const std::string what = std::string(s.painter) + "/" + s.name;
        EXPECT_EQ(planes.width, s.width) << what;
        EXPECT_EQ(planes.height, s.height) << what;
        // An empty plane vector is how a brush says it has no such plane.
        EXPECT_EQ(!planes.hole.empty(), s.hole) << what;
        EXPECT_EQ(!planes.texture.empty(), s.texture) << what;
        EXPECT_EQ(planes.texturePercent, s.texturePercent) << what;
        EXPECT_EQ(planes.holePercent, s.holePercent) << what;
    }
}

// The brushes whose orientation and texture percent the design gives stand
// so: the renderer cuts an upright brush (taller than wide) into rows and a
// wide one into columns, and the percent says how far the texture follows
// the brush's scaling.
TEST(BrushCatalogTest, BrushesStandAndScaleTheirTextureAsTheDesignGives) {
    struct Stands {
        const char* painter;
        const char* name;
        bool upright;
    };
    const Stands stands[] = {
        {"kelvo", "PEN1", true},     {"brisa", "STRING1", false}, {"brisa", "STRING2", true},
        {"brisa", "STRING3", true},  {"brisa", "STRING4", true},  {"ornaly", "KNIFE1", false},
        {"ornaly", "KNIFE6", true},  {"dravet", "PEN3", false},   {"dravet", "PEN4", true},
        {"simmo", "BRUSH1", false},  {"simmo", "BRUSH4", true},   {"harlix", "BRUSH1", false},
        {"harlix", "BRUSH4", true},  {"jembre", "BRUSH1", false}, {"jembre", "BRUSH2", true},
        {"jembre", "GLAZE", false},
    };
    for (const Stands& b : stands) {
        const BrushEntry* entry = Find(b.painter, b.name);
        ASSERT_NE(entry, nullptr) << b.painter << "/" << b.name;
        const BrushPlanes planes = entry->make();
        // The comparison is strict, so a square brush would count as wide; none is listed above.
        // PEN1 of kelvo is 200 x 220 and upright, STRING1 is 300 x 25 and not.
        EXPECT_EQ(planes.width < planes.height, b.upright) << b.painter << "/" << b.name;
    }
    // Every Harlix brush keeps its texture's grain half way (50), Jembre's at 50, 60 and 100.
    for (const char* name : {"BRUSH1", "BRUSH2", "BRUSH3", "BRUSH4"})
        EXPECT_EQ(Find("harlix", name)->make().texturePercent, 50) << name;
    // GLAZE's 100 is held by the kShipped table in the first test.
    EXPECT_EQ(Find("jembre", "BRUSH1")->make().texturePercent, 50);
    EXPECT_EQ(Find("jembre", "BRUSH2")->make().texturePercent, 60);
}

// What the stroke renderer will stamp: share of pixels whose shape minus hole is above 32.
double PaintedShare(Image& result) {
    // Each comparison adds 0 or 1. It is strict, so a pixel exactly at the threshold counts as
    // unpainted.
    int painted = 0;
    for (int y = 0; y < result.height; ++y)
        for (int x = 0; x < result.width; ++x) painted += result.GetRow(y, x)[2] > engine2::kBrushPaintThreshold;
    return double(painted) / (double(result.width) * result.height);
}

TEST(BrushCatalogTest, EveryBrushDecodesAndPaintsAStrokeWithinItsBox) {
    for (const BrushEntry& e : BrushCatalog()) {
        const std::string what = e.painter + "/" + e.name;
        const BrushPlanes planes = e.make();
        std::string error;
        const auto bytes = EncodeBrush(planes, error);
        ASSERT_FALSE(bytes.empty()) << what << ": " << error;
        engine2::BrushImage brush;
        Image result;
        // The size passed to Load is the brush's own diagonal, cut to a whole number, which should
        // bring it back unscaled: 200 x 220 gives sqrt(88400) = 297.3, so 297. The width check
        // below confirms it, and without it the shares would be measured on a resized stamp.
        const int own = static_cast<int>(std::sqrt(double(planes.width) * planes.width + double(planes.height) * planes.height));
        ASSERT_EQ(brush.Load(bytes, &result, own), 1) << what;
        ASSERT_EQ(result.width, planes.width) << what;
        const double share = PaintedShare(result);
        // For a 20 x 20 brush of 400 pixels the two limits mean more than 20 and fewer than 368
        // painted pixels.
        EXPECT_GT(share, 0.05) << what << ": too little paint";
        EXPECT_LT(share, 0.92) << what << ": the stroke fills its whole box";
        // The stroke stays off the box's corners: a stamp never shows the box.
        for (auto [x, y] : {std::pair{0, 0}, {result.width - 1, 0}, {0, result.height - 1}, {result.width - 1, result.height - 1}})
            EXPECT_LE(result.GetRow(y, x)[2], 200) << what << " corner " << x << "," << y;
        if (!planes.texture.empty()) {
            // A texture that shows: its values spread under the painted part.
            double sum = 0, squares = 0;
            int n = 0;
            for (int y = 0; y < result.height; ++y)
                for (int x = 0; x < result.width; ++x) {
                    const std::uint8_t* p = result.GetRow(y, x);
                    // Only painted pixels count, since texture outside the stroke would distort
                    // both mean and spread. With none painted n stays 0, the mean is not a number
                    // and both checks below fail.
                    if (p[2] <= engine2::kBrushPaintThreshold) continue;
                    sum += p[1];
                    squares += double(p[1]) * p[1];
                    ++n;
                }
            // The spread is the root of the mean square less the squared mean. Half the pixels at
            // 118 and half at 138 give 16484 - 16384 = 100, a deviation of 10, which passes the
            // limit of 6. The mean itself may lie from 88 to 168.
            const double mean = sum / n;
            EXPECT_GT(std::sqrt(squares / n - mean * mean), 6) << what << ": a flat texture";
            EXPECT_NEAR(mean, 128, 40) << what << ": the texture shifts the colour as a whole";
        }
        if (!planes.hole.empty()) {
            int open = 0;
            // Counted on the plane as made, not on the decoded image. This share hides the painted
            // share of the outer scope.
            for (std::uint8_t v : planes.hole) open += v > 128;
            const double share = double(open) / planes.hole.size();
            EXPECT_GT(share, 0.05) << what << ": the grain leaves no paper open";
            EXPECT_LT(share, 0.4) << what << ": the grain eats the stroke";
        }
    }
}

TEST(BrushCatalogTest, TheSameRecipeMakesTheSameBrush) {
    for (const BrushEntry& e : BrushCatalog()) {
        // Two calls in one process catch a recipe that carries random state over from one call to
        // the next. Vector equality covers length and bytes.
        const BrushPlanes a = e.make(), b = e.make();
        EXPECT_TRUE(a.shape == b.shape && a.texture == b.texture && a.hole == b.hole) << e.painter << "/" << e.name;
    }
}

}  // namespace
}  // namespace canvora::tools
