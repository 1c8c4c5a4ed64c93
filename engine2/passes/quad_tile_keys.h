// Section "Detail" as the quadtree tiles read it (its keys differ from the
// engine's Detail phase's: "Edge" is a number here, and "Divide" is spelt
// as the profiles spell it). Every number is held to a range that sizes
// nothing beyond the canvas.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/curves/curve_table.h"
#include "engine/profile/profile_key.h"
#include "engine2/passes/quad_tiles.h"

namespace canvora::engine2 {

// At the Touch slider.
struct QuadTouchKeys {
    int variance;
    int edge;
    double edgeScale;
    engine::CurveTable varianceCurve;
    engine::CurveTable divide;
};
// At the Color slider.
struct QuadColorKeys {
    int randL;
    int randC;
};

namespace quad_tile_rows {
using enum engine::KeyKind;
using engine::Into;

inline constexpr engine::ProfileKey kTouchRows[] = {
    {"Variance", Whole, 0, 100000, 0, Into<&QuadTouchKeys::variance>, "colour spread a tile may hold, x curve / 100"},
    {"Edge", Whole, 0, 255, 0, Into<&QuadTouchKeys::edge>, "bevel contrast of the coarsest tiles"},
    {"EdgeScale", Real, 0, 0.1, 0, Into<&QuadTouchKeys::edgeScale>, "bevel width x base stroke size"},
    {"Variance", Curve, Into<&QuadTouchKeys::varianceCurve>, "colour spread allowed, by focus"},
    {"Divide", Curve, Into<&QuadTouchKeys::divide>, "depth the tiles reach, by focus (255: the deepest)"},
};
inline constexpr engine::ProfileKey kColorRows[] = {
    {"RandL", Whole, 0, 255, 0, Into<&QuadColorKeys::randL>, "random lightness of a tile, out of focus"},
    {"RandC", Whole, 0, 255, 0, Into<&QuadColorKeys::randC>, "random chroma of a tile, out of focus"},
};
}  // namespace quad_tile_rows

inline constexpr engine::RecordKeys<QuadTouchKeys> kQuadTouchKeys{"Detail", quad_tile_rows::kTouchRows};
inline constexpr engine::RecordKeys<QuadColorKeys> kQuadColorKeys{"Detail", quad_tile_rows::kColorRows};

// The tiles' parameters from the keys: the bevel width from the base stroke
// size (held to a quarter of the canvas's smaller side), the material
// strength from the Base slider.
inline QuadTileParams QuadTileParamsOf(const QuadTouchKeys& touch, const QuadColorKeys& color, int baseStrokeSize,
                                       int baseSlider, int width, int height) {
    QuadTileParams p;
    p.variance = touch.variance;
    p.edge = touch.edge;
    const double bevel = std::trunc(std::max(baseStrokeSize, 0) * touch.edgeScale);
    p.bevelWidth = static_cast<int>(std::clamp(bevel, 0.0, std::max(1.0, std::min(width, height) / 4.0)));
    p.randL = color.randL;
    p.randC = color.randC;
    p.strength = std::clamp(std::clamp(baseSlider, 0, 100) * 256 / 100, 0, 256);
    p.varianceCurve = touch.varianceCurve.table;
    p.divideCurve = touch.divide.table;
    return p;
}

}  // namespace canvora::engine2
