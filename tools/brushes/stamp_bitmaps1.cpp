#include "tools/brushes/stamp_bitmaps1.h"

#include <algorithm>

#include "tools/brushes/pastel_brush.h"
#include "tools/brushes/pen_brush.h"
#include "tools/brushes/wash_brush.h"

namespace canvora::tools {

namespace {

constexpr int kFactor = 8;
constexpr double kPi = 3.14159265358979;

Nib Round(double radius) { return Nib{.radius = radius}; }

Nib Chisel(double halfLength, double halfThickness, double degrees) {
    return Nib{.chisel = true, .halfLength = halfLength, .halfThickness = halfThickness, .angle = degrees * kPi / 180};
}

// Sizes of a recipe given at the bitmap's size, drawn at kFactor times it.
PenRecipe PenAt(int width, int height, Curve curve, Nib nib, std::uint32_t seed) {
    nib.radius *= kFactor;
    nib.halfLength *= kFactor;
    nib.halfThickness *= kFactor;
    return PenRecipe{.width = width * kFactor, .height = height * kFactor, .curve = curve, .nib = nib, .seed = seed};
}

// Kelvo: an ink pen, its edge ragged by the paper and the ink pooled along it.
PenRecipe Ink(PenRecipe r) {
    r.startPressure = 0.7;
    r.endPressure = 0.8;
    r.ragged = 0.25;
    r.fibre = 1.5 * kFactor / 4;
    r.dryNib = 0.2;
    return r;
}

// Dravet: a felt marker, a flat even mark with a clean edge.
PenRecipe Felt(PenRecipe r) {
    r.startPressure = 0.95;
    r.endPressure = 0.9;
    r.ragged = 0.1;
    r.fibre = kFactor;
    r.textured = false;
    return r;
}

// Jembre: a flat brush drawn straight, its bristles leaving grooves along it.
PenRecipe Flat(PenRecipe r) {
    r.startPressure = 0.85;
    r.endPressure = 0.75;
    r.ragged = 0.15;
    r.fibre = kFactor;
    r.dryNib = 0.35;
    return r;
}

PastelRecipe Pastel(int size, Curve curve, Nib nib, bool textured, std::uint32_t seed) {
    nib.radius *= kFactor;
    nib.halfLength *= kFactor;
    nib.halfThickness *= kFactor;
    return PastelRecipe{.size = size * kFactor, .curve = curve, .nib = nib, .crumble = 0.3,
                        .grainSize = 0.5 * kFactor, .grainCover = 0.18, .textured = textured, .seed = seed};
}

template <typename Recipe>
std::function<BrushPlanes()> Reduced(Recipe recipe, BrushPlanes (*maker)(const Recipe&)) {
    return [recipe, maker] { return ReducedPlanes(maker(recipe), kFactor); };
}

std::vector<BrushBitmap1> Build() {
    std::vector<BrushBitmap1> out;
    auto add = [&](const char* set, const char* name, std::function<BrushPlanes()> make) {
        out.push_back({set, name, std::move(make)});
    };
    const Curve rising{{0.15, 0.2}, {0.4, 0.42}, {0.6, 0.6}, {0.85, 0.8}};
    const Curve falling{{0.15, 0.8}, {0.4, 0.6}, {0.6, 0.42}, {0.85, 0.2}};
    const Curve upright{{0.5, 0.06}, {0.5, 0.36}, {0.5, 0.64}, {0.5, 0.94}};
    const Curve across{{0.04, 0.5}, {0.36, 0.5}, {0.64, 0.5}, {0.96, 0.5}};

    // Kelvo: a long bent line for the first sheet of tone, then short
    // crossing hatches, and a dot for the accents.
    add("kelvo", "PEN3", Reduced(Ink(PenAt(16, 16, {{0.12, 0.18}, {0.3, 0.62}, {0.62, 0.82}, {0.88, 0.86}}, Round(1.1), 1101)),
                                 MakePenBrush));
    add("kelvo", "PEN2", Reduced(Ink(PenAt(10, 10, falling, Round(0.9), 1102)), MakePenBrush));
    add("kelvo", "PEN1", Reduced(Ink(PenAt(10, 10, rising, Round(0.8), 1103)), MakePenBrush));
    add("kelvo", "PEN0", Reduced(Ink(PenAt(5, 5, {{0.3, 0.35}, {0.45, 0.48}, {0.55, 0.55}, {0.7, 0.65}}, Round(0.9), 1104)),
                                 MakePenBrush));

    // Jembre: flat brushes drawn down the canvas, one across it, and the glaze.
    add("jembre", "FLAT_V0", Reduced(Flat(PenAt(4, 6, upright, Chisel(1.6, 0.3, 0), 1201)), MakePenBrush));
    add("jembre", "FLAT_V1", Reduced(Flat(PenAt(7, 12, upright, Chisel(2.9, 0.4, 0), 1202)), MakePenBrush));
    add("jembre", "FLAT_V2", Reduced(Flat(PenAt(12, 22, upright, Chisel(5, 0.6, 0), 1203)), MakePenBrush));
    add("jembre", "FLAT_H2", Reduced(Flat(PenAt(32, 17, across, Chisel(7, 0.8, 90), 1204)), MakePenBrush));
    add("jembre", "GLAZE", Reduced(WashRecipe{.length = 40 * kFactor, .breadth = 30 * kFactor, .pool = true, .body = 0.6,
                                              .rim = 0.1, .seed = 1205},
                                   MakeWashBrush));

    // Dravet: a broad round marker for the masses, chisel strokes crossing
    // over them.
    add("dravet", "PEN3", Reduced(Felt(PenAt(40, 40, {{0.3, 0.42}, {0.42, 0.5}, {0.58, 0.52}, {0.7, 0.58}}, Round(11), 1301)),
                                  MakePenBrush));
    add("dravet", "PEN2", Reduced(Felt(PenAt(10, 10, falling, Chisel(1.7, 0.45, 60), 1302)), MakePenBrush));
    add("dravet", "PEN1", Reduced(Felt(PenAt(10, 10, rising, Chisel(1.7, 0.45, 135), 1303)), MakePenBrush));

    // Quenby: the side of the stick for the first layer, its tip after.
    add("quenby", "PAS3", Reduced(Pastel(30, rising, Chisel(7, 1.2, 132), true, 1401), MakePastelBrush));
    add("quenby", "PAS2", Reduced(Pastel(20, falling, Round(2.6), false, 1402), MakePastelBrush));
    add("quenby", "PAS1", Reduced(Pastel(10, rising, Round(1.4), false, 1403), MakePastelBrush));
    add("quenby", "PAS0", Reduced(Pastel(5, falling, Round(1), false, 1404), MakePastelBrush));
    return out;
}

}  // namespace

BrushPlanes ReducedPlanes(const BrushPlanes& planes, int factor) {
    BrushPlanes out;
    if (factor < 1 || planes.width < factor || planes.height < factor) return out;
    out.width = planes.width / factor;
    out.height = planes.height / factor;
    const auto pixels = static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height);
    out.shape.resize(pixels);
    out.texture.resize(pixels);
    auto at = [&](const std::vector<std::uint8_t>& plane, int x, int y, int absent) {
        return plane.empty() ? absent : int{plane[static_cast<std::size_t>(y) * planes.width + x]};
    };
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            int shape = 0, texture = 0;
            for (int j = 0; j < factor; ++j)
                for (int i = 0; i < factor; ++i) {
                    const int sx = x * factor + i, sy = y * factor + j;
                    shape += std::max(0, at(planes.shape, sx, sy, 0) - at(planes.hole, sx, sy, 0));
                    texture += at(planes.texture, sx, sy, 128);
                }
            const std::size_t k = static_cast<std::size_t>(y) * out.width + x;
            out.shape[k] = static_cast<std::uint8_t>(shape / (factor * factor));
            // Texture only where there is paint: neutral elsewhere.
            out.texture[k] = static_cast<std::uint8_t>(out.shape[k] > 0 ? texture / (factor * factor) : 128);
        }
    return out;
}

const std::vector<BrushBitmap1>& StampBitmaps1() {
    static const std::vector<BrushBitmap1> bitmaps = Build();
    return bitmaps;
}

}  // namespace canvora::tools
