#include "tools/brushes/brush_bitmaps1.h"

#include "tools/brushes/bitmap24_writer.h"
#include "tools/brushes/knife_brush.h"
#include "tools/brushes/string_brush.h"
#include "tools/brushes/whole_lines.h"

namespace canvora::tools {

namespace {

// A knife filling its box: drawn along the longer side, upright when the box
// is taller than wide, so each line of the engine crosses the slab once.
std::function<BrushPlanes()> Knife(int width, int height, KnifeRecipe r) {
    r.upright = width < height;
    r.length = r.upright ? height : width;
    r.breadth = r.upright ? width : height;
    return [r] { return MakeKnifeBrush(r); };
}

// One twisted thread along the longer side, without loose fibres or a
// fraying split (a line would cross the thread more than once).
std::function<BrushPlanes()> Thread(int width, int height, double thickness, std::uint32_t seed) {
    StringRecipe r;
    r.width = width;
    r.height = height;
    r.thickness = thickness;
    r.fray = 0;
    r.fibres = 0;
    r.seed = seed;
    r.curve = width < height ? Curve{{0.5, 0.03}, {0.38, 0.35}, {0.62, 0.65}, {0.5, 0.97}}
                             : Curve{{0.03, 0.5}, {0.35, 0.38}, {0.65, 0.62}, {0.97, 0.5}};
    r.twist = std::max(2.5, thickness * 0.8);
    return [r] { return MakeStringBrush(r); };
}

std::vector<BrushBitmap1> Build() {
    // The knives, largest first as the passes use them: long slabs, then
    // square dabs (one wedged, one blunt), then the small upright and flat ones.
    return {
        {"knife", "KNIFE6", Knife(100, 50, {.endBreadth = 0.55, .scrape = 0.5, .seed = 1106})},
        {"knife", "KNIFE5", Knife(50, 100, {.endBreadth = 0.6, .scrape = 0.45, .seed = 1105})},
        {"knife", "KNIFE4", Knife(50, 50, {.endBreadth = 0.85, .heelSlant = 0.04, .scrape = 0.35, .seed = 1104})},
        {"knife", "KNIFE3", Knife(50, 50, {.endBreadth = 0.5, .scrape = 0.5, .seed = 1103})},
        {"knife", "KNIFE2", Knife(40, 20, {.endBreadth = 0.6, .scrape = 0.4, .seed = 1102})},
        {"knife", "KNIFE1", Knife(20, 40, {.endBreadth = 0.6, .scrape = 0.4, .seed = 1101})},
        // Threads: the long flat one of the first pass, then upright ones,
        // the last a short tuft.
        {"string", "STRING5", Thread(100, 10, 5, 1205)},
        {"string", "STRING4", Thread(10, 100, 5, 1204)},
        {"string", "STRING3", Thread(8, 35, 4, 1203)},
        {"string", "STRING2", Thread(10, 12, 5, 1202)},
    };
}

}  // namespace

const std::vector<BrushBitmap1>& BrushBitmaps1() {
    static const std::vector<BrushBitmap1> bitmaps = Build();
    return bitmaps;
}

std::vector<std::uint8_t> BrushBitmapBytes(BrushPlanes planes) {
    KeepLinesWhole(planes);
    if (planes.texture.empty()) planes.texture.assign(planes.shape.size(), 128);
    return PackBitmap24(planes.width, planes.height, planes.shape, planes.texture);
}

}  // namespace canvora::tools
