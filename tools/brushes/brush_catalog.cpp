#include "tools/brushes/brush_catalog.h"

#include <algorithm>

#include "tools/brushes/bristle_brush.h"
#include "tools/brushes/knife_brush.h"
#include "tools/brushes/pastel_brush.h"
#include "tools/brushes/pen_brush.h"
#include "tools/brushes/string_brush.h"
#include "tools/brushes/wash_brush.h"

namespace canvora::tools {

namespace {

// Each painter's character is one function over the recipe; the table below
// gives only what differs from brush to brush: size, path, nib and seed.

// Simmo: big coarse brushes, loosely loaded, dry at the end: an oil sketch.
BristleRecipe Loose(BristleRecipe r, int hairs) {
    r.hairPitch = double(r.breadth) / hairs;
    r.clumpHairs = 3.5;
    r.hairWidth = 0.65;
    r.loadSpread = 0.4;
    r.dryFrom = 0.55;
    r.dryness = 0.6;
    r.raggedEnd = 0.12;
    r.grooves = 0.35;
    r.heap = 0.5;
    r.sideRidges = 0.3;
    r.mixing = 0.35;
    return r;
}

// Harlix: finer hairs, evenly loaded, the texture half as coarse on small
// strokes: it follows the brush's scaling only half way (texture percent 50).
BristleRecipe Careful(BristleRecipe r, int hairs) {
    r.hairPitch = double(r.breadth) / hairs;
    r.clumpHairs = 6;
    r.hairWidth = 0.6;
    r.loadSpread = 0.3;
    r.dryFrom = 0.6;
    r.dryness = 0.4;
    r.raggedEnd = 0.1;
    r.softEdge = 0.4;
    r.grooves = 0.25;
    r.heap = 0.15;
    r.sideRidges = 0.05;
    r.mixing = 0.15;
    r.texturePercent = 50;
    return r;
}

Nib Round(double radius) { return Nib{.radius = radius}; }

// A flat nib halfLength either side of its centre, turned by degrees.
Nib Chisel(double halfLength, double halfThickness, double degrees) {
    return Nib{.chisel = true, .halfLength = halfLength, .halfThickness = halfThickness,
               .angle = degrees * 3.14159265358979 / 180};
}

// Kelvo: an ink pen on white paper; ink pools at the edges and runs dry at the end.
PenRecipe Inked(PenRecipe r) {
    r.startPressure = 0.55;
    r.endPressure = 0.7;
    r.ragged = 0.35;
    r.fibre = std::max(1.2, r.width / 70.0);
    r.dryNib = 0.3;
    return r;
}

// Dravet: a broad felt marker, no texture: a flat, even mark with a clean
// edge, squared by its chisel tip.
PenRecipe Marker(PenRecipe r) {
    r.startPressure = 0.95;
    r.endPressure = 0.85;
    r.ragged = 0.12;
    r.fibre = std::max(1.2, r.width / 110.0);
    r.textured = false;
    return r;
}

// Quenby: soft pastel on a toothed paper; the grain scales with the stick.
PastelRecipe Chalky(PastelRecipe r) {
    r.grainCover = 0.2;
    r.crumble = 0.35;
    r.grainSize = std::max(2.6, r.size / 66.0);
    return r;
}

// Brisa: twisted thread, its twist as fine as the thread is thin.
StringRecipe Twisted(StringRecipe r) {
    r.twist = std::max(3.0, r.thickness * 0.8);
    r.fibres = std::max(4, (r.width + r.height) / 20);
    return r;
}

template <typename Recipe>
std::function<BrushPlanes()> Make(Recipe recipe, BrushPlanes (*maker)(const Recipe&)) {
    return [recipe, maker] { return maker(recipe); };
}

std::vector<BrushEntry> Build() {
    std::vector<BrushEntry> out;
    auto add = [&](const char* painter, const char* name, std::function<BrushPlanes()> make) {
        out.push_back({painter, name, std::move(make)});
    };
    // Hatches rising to the right for the tone, crossing ones over the
    // darks, then single lines and ticks for the drawing itself.
    add("kelvo", "PEN1", Make(Inked({.width = 200, .height = 220, .curve = {{0.2, 0.12}, {0.4, 0.4}, {0.6, 0.62}, {0.8, 0.88}},
                                     .nib = Round(6), .strokes = 3, .strokeGap = 36, .strokeWander = 1, .seed = 101}),
                              MakePenBrush));
    add("kelvo", "PEN2", Make(Inked({.width = 130, .height = 142, .curve = {{0.16, 0.86}, {0.38, 0.64}, {0.6, 0.4}, {0.84, 0.14}},
                                     .nib = Round(4.2), .strokes = 3, .strokeGap = 22, .strokeWander = 0.6, .seed = 102}),
                              MakePenBrush));
    add("kelvo", "PEN3", Make(Inked({.width = 66, .height = 72, .curve = {{0.2, 0.12}, {0.1, 0.5}, {0.45, 0.85}, {0.85, 0.9}},
                                     .nib = Round(2.6), .seed = 103}),
                              MakePenBrush));
    PenRecipe tick = Inked({.width = 20, .height = 20, .curve = {{0.22, 0.3}, {0.4, 0.45}, {0.6, 0.6}, {0.8, 0.72}},
                            .nib = Round(1.6), .seed = 104});
    tick.dryNib = 0;  // too small to run dry
    tick.ragged = 0.2;
    add("kelvo", "PEN4", Make(tick, MakePenBrush));

    // Thin threads: the shorter boxes are scaled up more by the same pass
    // scale, so their threads are drawn thinner to paint about as thin.
    add("brisa", "STRING1", Make(Twisted({.width = 300, .height = 25, .curve = {{0.02, 0.5}, {0.35, 0.3}, {0.65, 0.7}, {0.98, 0.5}},
                                          .thickness = 5.5, .seed = 201}),
                                 MakeStringBrush));
    add("brisa", "STRING2", Make(Twisted({.width = 25, .height = 183, .curve = {{0.5, 0.02}, {0.3, 0.35}, {0.7, 0.65}, {0.5, 0.98}},
                                          .thickness = 3.8, .seed = 202}),
                                 MakeStringBrush));
    add("brisa", "STRING3", Make(Twisted({.width = 10, .height = 150, .curve = {{0.5, 0.02}, {0.4, 0.4}, {0.6, 0.6}, {0.5, 0.98}},
                                          .thickness = 3, .seed = 203}),
                                 MakeStringBrush));
    add("brisa", "STRING4", Make(Twisted({.width = 20, .height = 100, .curve = {{0.5, 0.03}, {0.65, 0.35}, {0.35, 0.65}, {0.5, 0.97}},
                                          .thickness = 2.8, .seed = 204}),
                                 MakeStringBrush));
    add("brisa", "STRING5", Make(Twisted({.width = 46, .height = 46, .curve = {{0.06, 0.1}, {0.35, 0.3}, {0.6, 0.75}, {0.94, 0.9}},
                                          .thickness = 3, .seed = 205}),
                                 MakeStringBrush));

    // Ornaly: each knife laid at its own slant, so the slabs of the passes
    // cross; the last, smallest one drawn upright, as the fine knife's downward strokes.
    add("ornaly", "KNIFE1", Make(KnifeRecipe{.length = 340, .breadth = 176, .endBreadth = 0.6, .scrape = 0.45, .angle = 16,
                                             .seed = 301},
                                 MakeKnifeBrush));
    add("ornaly", "KNIFE2", Make(KnifeRecipe{.length = 300, .breadth = 170, .endBreadth = 0.55, .scrape = 0.45,
                                             .angle = -58, .seed = 302},
                                 MakeKnifeBrush));
    add("ornaly", "KNIFE3", Make(KnifeRecipe{.length = 250, .breadth = 120, .endBreadth = 0.5, .scrape = 0.5, .angle = 42,
                                             .seed = 303},
                                 MakeKnifeBrush));
    add("ornaly", "KNIFE4", Make(KnifeRecipe{.length = 230, .breadth = 116, .endBreadth = 0.55, .scrape = 0.5,
                                             .angle = -24, .seed = 304},
                                 MakeKnifeBrush));
    add("ornaly", "KNIFE5", Make(KnifeRecipe{.length = 170, .breadth = 90, .endBreadth = 0.6, .scrape = 0.4, .angle = 70,
                                             .seed = 305},
                                 MakeKnifeBrush));
    add("ornaly", "KNIFE6", Make(KnifeRecipe{.length = 150, .breadth = 84, .upright = true, .endBreadth = 0.65,
                                             .scrape = 0.35, .angle = -8, .seed = 306},
                                 MakeKnifeBrush));

    // Broad strokes laid mostly one way, a crossing one for the darks, then
    // shorter ones for the forms and a fine tip for the accents.
    add("dravet", "PEN1", Make(Marker({.width = 300, .height = 300, .curve = {{0.14, 0.2}, {0.38, 0.42}, {0.6, 0.64}, {0.86, 0.8}},
                                       .nib = Chisel(46, 5, 120), .seed = 401}),
                               MakePenBrush));
    add("dravet", "PEN2", Make(Marker({.width = 75, .height = 75, .curve = {{0.16, 0.82}, {0.36, 0.62}, {0.62, 0.4}, {0.84, 0.2}},
                                       .nib = Chisel(11, 1.3, 60), .seed = 402}),
                               MakePenBrush));
    add("dravet", "PEN3", Make(Marker({.width = 75, .height = 50, .curve = {{0.12, 0.42}, {0.35, 0.5}, {0.65, 0.54}, {0.88, 0.5}},
                                       .nib = Chisel(12, 1.4, 100), .seed = 403}),
                               MakePenBrush));
    add("dravet", "PEN4", Make(Marker({.width = 50, .height = 75, .curve = {{0.36, 0.12}, {0.44, 0.36}, {0.56, 0.64}, {0.62, 0.88}},
                                       .nib = Chisel(10, 1.3, 170), .seed = 404}),
                               MakePenBrush));
    add("dravet", "PEN5", Make(Marker({.width = 50, .height = 50, .curve = {{0.2, 0.3}, {0.4, 0.45}, {0.6, 0.58}, {0.8, 0.7}},
                                       .nib = Round(4.5), .seed = 405}),
                               MakePenBrush));

    add("simmo", "BRUSH1", Make(Loose({.length = 420, .breadth = 150, .angle = 20, .bend = 0.06, .seed = 501}, 30), MakeBristleBrush));
    add("simmo", "BRUSH2", Make(Loose({.length = 380, .breadth = 140, .angle = 105, .bend = -0.06, .seed = 502}, 28), MakeBristleBrush));
    add("simmo", "BRUSH3", Make(Loose({.length = 260, .breadth = 100, .angle = -35, .bend = 0.08, .seed = 503}, 24), MakeBristleBrush));
    add("simmo", "BRUSH4", Make(Loose({.length = 240, .breadth = 80, .angle = 65, .bend = 0.1, .seed = 504}, 20), MakeBristleBrush));

    // The side of the stick laid flat for the broad first pass, its tip for the
    // others; the strokes cross: "/" for the side and the fine tip, "\" between.
    PastelRecipe side = Chalky({.size = 300, .curve = {{0.14, 0.17}, {0.38, 0.4}, {0.62, 0.62}, {0.86, 0.83}},
                                .nib = Chisel(58, 6, 132), .textured = true, .holePercent = 80, .seed = 601});
    side.grainCover = 0.16;  // the underlayer: firm enough that the paper shows as grain, not as gaps
    add("quenby", "PAS1", Make(side, MakePastelBrush));
    add("quenby", "PAS2", Make(Chalky({.size = 200, .curve = {{0.12, 0.84}, {0.36, 0.62}, {0.62, 0.4}, {0.88, 0.17}},
                                       .nib = Round(14), .holePercent = 80, .seed = 602}),
                               MakePastelBrush));
    add("quenby", "PAS3", Make(Chalky({.size = 100, .curve = {{0.26, 0.1}, {0.42, 0.36}, {0.58, 0.62}, {0.74, 0.9}},
                                       .nib = Round(8), .holePercent = 60, .seed = 603}),
                               MakePastelBrush));
    add("quenby", "PAS4", Make(Chalky({.size = 50, .curve = {{0.14, 0.3}, {0.38, 0.42}, {0.62, 0.58}, {0.86, 0.7}},
                                       .nib = Round(5.5), .holePercent = 60, .seed = 604}),
                               MakePastelBrush));

    add("harlix", "BRUSH1", Make(Careful({.length = 300, .breadth = 110, .angle = 8, .bend = 0.03, .seed = 701}, 46), MakeBristleBrush));
    add("harlix", "BRUSH2", Make(Careful({.length = 280, .breadth = 105, .angle = 96, .bend = -0.03, .seed = 702}, 44), MakeBristleBrush));
    add("harlix", "BRUSH3", Make(Careful({.length = 200, .breadth = 80, .angle = -30, .bend = 0.04, .seed = 703}, 40), MakeBristleBrush));
    add("harlix", "BRUSH4", Make(Careful({.length = 160, .breadth = 70, .angle = 50, .bend = 0.05, .seed = 704}, 36), MakeBristleBrush));

    add("jembre", "BRUSH1", Make(WashRecipe{.length = 346, .breadth = 131, .texturePercent = 50, .seed = 801}, MakeWashBrush));
    add("jembre", "BRUSH2",
        Make(WashRecipe{.length = 346, .breadth = 131, .upright = true, .texturePercent = 60, .seed = 802}, MakeWashBrush));
    add("jembre", "GLAZE", Make(WashRecipe{.length = 300, .breadth = 225, .pool = true, .body = 0.55, .rim = 0.12,
                                           .texturePercent = 100, .seed = 803},
                                MakeWashBrush));
    return out;
}

}  // namespace

const std::vector<BrushEntry>& BrushCatalog() {
    static const std::vector<BrushEntry> catalog = Build();
    return catalog;
}

}  // namespace canvora::tools
