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

BristleRecipe Bristle(int length, int breadth, bool upright, std::uint32_t seed) {
    BristleRecipe r;
    r.length = length;
    r.breadth = breadth;
    r.upright = upright;
    r.seed = seed;
    return r;
}

// Simmo: big coarse brushes, loosely loaded, dry at the end: an oil sketch.
BristleRecipe Loose(BristleRecipe r, int hairs) {
    r.hairPitch = double(r.breadth) / hairs;
    r.clumpHairs = 3.5;
    r.loadSpread = 0.7;
    r.dryFrom = 0.3;
    r.dryness = 0.8;
    r.raggedEnd = 0.2;
    r.grooves = 0.55;
    return r;
}

// Harlix: finer hairs, evenly loaded, the texture half as coarse on small strokes.
BristleRecipe Careful(BristleRecipe r, int hairs) {
    r.hairPitch = double(r.breadth) / hairs;
    r.clumpHairs = 6;
    r.loadSpread = 0.35;
    r.dryFrom = 0.55;
    r.dryness = 0.45;
    r.raggedEnd = 0.12;
    r.grooves = 0.35;
    r.texturePercent = 50;
    return r;
}

Nib Round(double radius) {
    Nib nib;
    nib.radius = radius;
    return nib;
}

// A flat nib halfLength either side, turned by degrees.
Nib Chisel(double halfLength, double halfThickness, double degrees) {
    Nib nib;
    nib.chisel = true;
    nib.halfLength = halfLength;
    nib.halfThickness = halfThickness;
    nib.angle = degrees * 3.14159265358979 / 180;
    return nib;
}

PenRecipe Pen(int width, int height, Point from, Point control1, Point control2, Point to, Nib nib,
              std::uint32_t seed) {
    PenRecipe r;
    r.width = width;
    r.height = height;
    r.from = from;
    r.control1 = control1;
    r.control2 = control2;
    r.to = to;
    r.nib = nib;
    r.seed = seed;
    return r;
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

// Dravet: a broad pen, no texture, loosely handled: a rougher edge.
PenRecipe Broad(PenRecipe r) {
    r.startPressure = 0.75;
    r.endPressure = 0.6;
    r.ragged = 0.45;
    r.fibre = std::max(1.5, r.width / 60.0);
    r.textured = false;
    return r;
}

PastelRecipe Pastel(int size, Point from, Point control1, Point control2, Point to, Nib nib, int holePercent,
                    std::uint32_t seed) {
    PastelRecipe r;
    r.size = size;
    r.from = from;
    r.control1 = control1;
    r.control2 = control2;
    r.to = to;
    r.nib = nib;
    r.holePercent = holePercent;
    r.grainCover = 0.25;
    r.grainSize = std::max(1.6, size / 90.0);
    r.seed = seed;
    return r;
}

KnifeRecipe Knife(int length, int breadth, bool upright, double endBreadth, double scrape, std::uint32_t seed) {
    KnifeRecipe r;
    r.length = length;
    r.breadth = breadth;
    r.upright = upright;
    r.endBreadth = endBreadth;
    r.scrape = scrape;
    r.seed = seed;
    return r;
}

StringRecipe String(int width, int height, Point from, Point control1, Point control2, Point to, double thickness,
                    std::uint32_t seed) {
    StringRecipe r;
    r.width = width;
    r.height = height;
    r.from = from;
    r.control1 = control1;
    r.control2 = control2;
    r.to = to;
    r.thickness = thickness;
    r.twist = std::max(3.0, thickness * 0.8);
    r.fibres = std::max(4, (width + height) / 20);
    r.seed = seed;
    return r;
}

WashRecipe Wash(int length, int breadth, bool upright, int texturePercent, std::uint32_t seed) {
    WashRecipe r;
    r.length = length;
    r.breadth = breadth;
    r.upright = upright;
    r.texturePercent = texturePercent;
    r.seed = seed;
    return r;
}

template <typename Recipe, typename Maker>
std::function<BrushPlanes()> Make(Recipe recipe, Maker maker) {
    return [recipe, maker] { return maker(recipe); };
}

std::vector<BrushEntry> Build() {
    std::vector<BrushEntry> out;
    auto add = [&](const char* painter, const char* name, std::function<BrushPlanes()> make) {
        out.push_back({painter, name, std::move(make)});
    };
    add("kelvo", "PEN1", Make(Inked(Pen(200, 220, {0.16, 0.1}, {0.3, 0.55}, {0.55, 0.85}, {0.86, 0.9},
                                        Chisel(24, 2.5, 25), 101)), MakePenBrush));
    add("kelvo", "PEN2", Make(Inked(Pen(130, 142, {0.14, 0.84}, {0.35, 0.7}, {0.6, 0.3}, {0.84, 0.14},
                                        Round(8), 102)), MakePenBrush));
    add("kelvo", "PEN3", Make(Inked(Pen(66, 72, {0.15, 0.14}, {0.4, 0.45}, {0.55, 0.8}, {0.82, 0.86},
                                        Chisel(8, 1.2, 20), 103)), MakePenBrush));
    PenRecipe dot = Inked(Pen(20, 20, {0.3, 0.3}, {0.4, 0.45}, {0.55, 0.6}, {0.68, 0.7}, Round(4.2), 104));
    dot.dryNib = 0;  // too small to run dry
    dot.ragged = 0.2;
    add("kelvo", "PEN4", Make(dot, MakePenBrush));

    add("brisa", "STRING1", Make(String(300, 25, {0.02, 0.5}, {0.35, 0.3}, {0.65, 0.7}, {0.98, 0.5}, 9, 201),
                                 MakeStringBrush));
    add("brisa", "STRING2", Make(String(25, 183, {0.5, 0.02}, {0.3, 0.35}, {0.7, 0.65}, {0.5, 0.98}, 9, 202),
                                 MakeStringBrush));
    add("brisa", "STRING3", Make(String(10, 150, {0.5, 0.02}, {0.4, 0.4}, {0.6, 0.6}, {0.5, 0.98}, 4.5, 203),
                                 MakeStringBrush));
    add("brisa", "STRING4", Make(String(20, 100, {0.5, 0.03}, {0.65, 0.35}, {0.35, 0.65}, {0.5, 0.97}, 7, 204),
                                 MakeStringBrush));
    add("brisa", "STRING5", Make(String(46, 46, {0.06, 0.1}, {0.35, 0.3}, {0.6, 0.75}, {0.94, 0.9}, 6.5, 205),
                                 MakeStringBrush));

    add("ornaly", "KNIFE1", Make(Knife(360, 186, false, 0.45, 0.55, 301), MakeKnifeBrush));
    add("ornaly", "KNIFE2", Make(Knife(300, 180, true, 0.5, 0.5, 302), MakeKnifeBrush));
    add("ornaly", "KNIFE3", Make(Knife(260, 120, false, 0.35, 0.65, 303), MakeKnifeBrush));
    add("ornaly", "KNIFE4", Make(Knife(230, 110, true, 0.4, 0.6, 304), MakeKnifeBrush));
    add("ornaly", "KNIFE5", Make(Knife(160, 80, false, 0.55, 0.5, 305), MakeKnifeBrush));
    add("ornaly", "KNIFE6", Make(Knife(199, 39, true, 0.6, 0.4, 306), MakeKnifeBrush));

    add("dravet", "PEN1", Make(Broad(Pen(300, 300, {0.14, 0.2}, {0.3, 0.8}, {0.7, 0.95}, {0.86, 0.6},
                                         Chisel(40, 4, 40), 401)), MakePenBrush));
    add("dravet", "PEN2", Make(Broad(Pen(75, 75, {0.18, 0.2}, {0.35, 0.6}, {0.6, 0.75}, {0.82, 0.8}, Round(10), 402)),
                               MakePenBrush));
    add("dravet", "PEN3", Make(Broad(Pen(75, 50, {0.1, 0.4}, {0.35, 0.6}, {0.65, 0.4}, {0.9, 0.6},
                                         Chisel(13, 1.5, 80), 403)), MakePenBrush));
    add("dravet", "PEN4", Make(Broad(Pen(50, 75, {0.4, 0.1}, {0.6, 0.35}, {0.4, 0.65}, {0.6, 0.9},
                                         Chisel(12, 1.5, 10), 404)), MakePenBrush));
    add("dravet", "PEN5", Make(Broad(Pen(50, 50, {0.35, 0.4}, {0.45, 0.45}, {0.55, 0.55}, {0.65, 0.6}, Round(13), 405)),
                               MakePenBrush));

    add("simmo", "BRUSH1", Make(Loose(Bristle(450, 136, false, 501), 30), MakeBristleBrush));
    add("simmo", "BRUSH2", Make(Loose(Bristle(400, 130, true, 502), 28), MakeBristleBrush));
    add("simmo", "BRUSH3", Make(Loose(Bristle(230, 96, false, 503), 26), MakeBristleBrush));
    add("simmo", "BRUSH4", Make(Loose(Bristle(92, 91, true, 504), 26), MakeBristleBrush));

    add("harlix", "BRUSH1", Make(Careful(Bristle(258, 122, false, 701), 46), MakeBristleBrush));
    add("harlix", "BRUSH2", Make(Careful(Bristle(250, 118, true, 702), 44), MakeBristleBrush));
    add("harlix", "BRUSH3", Make(Careful(Bristle(190, 104, false, 703), 42), MakeBristleBrush));
    add("harlix", "BRUSH4", Make(Careful(Bristle(140, 130, true, 704), 48), MakeBristleBrush));

    PastelRecipe side = Pastel(300, {0.2, 0.24}, {0.4, 0.42}, {0.6, 0.6}, {0.8, 0.78}, Chisel(62, 6, 128), 80, 601);
    side.textured = true;
    add("quenby", "PAS1", Make(side, MakePastelBrush));
    add("quenby", "PAS2", Make(Pastel(200, {0.15, 0.8}, {0.35, 0.55}, {0.6, 0.35}, {0.85, 0.2}, Round(17), 80, 602),
                               MakePastelBrush));
    add("quenby", "PAS3", Make(Pastel(100, {0.15, 0.2}, {0.4, 0.35}, {0.6, 0.65}, {0.85, 0.82}, Round(10), 60, 603),
                               MakePastelBrush));
    add("quenby", "PAS4", Make(Pastel(50, {0.2, 0.3}, {0.4, 0.4}, {0.6, 0.6}, {0.8, 0.7}, Chisel(9, 2, 110), 60, 604),
                               MakePastelBrush));

    add("jembre", "BRUSH1", Make(Wash(346, 131, false, 50, 801), MakeWashBrush));
    add("jembre", "BRUSH2", Make(Wash(346, 131, true, 60, 802), MakeWashBrush));
    WashRecipe glaze = Wash(300, 225, false, 100, 803);
    glaze.pool = true;
    glaze.body = 0.55;
    glaze.rim = 0.12;
    add("jembre", "GLAZE", Make(glaze, MakeWashBrush));
    return out;
}

}  // namespace

const std::vector<BrushEntry>& BrushCatalog() {
    static const std::vector<BrushEntry> catalog = Build();
    return catalog;
}

}  // namespace canvora::tools
