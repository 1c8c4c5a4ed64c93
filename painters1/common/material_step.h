// The painters' GateOut steps: the material's texture laid over the painted
// canvas through a "Wight" table indexed by the focus plane and steered by
// the Base slider. The built-in painters share one step with their own
// anchors and gains (WightRecipe); Simmo and Harlix read the curve from their
// profiles; Zolan first lifts the picture's middle chroma; Ornaly shades only
// the background region its Ground step found.
#pragma once

#include <array>

#include "engine/color/tile_move.h"
#include "engine/curves/curve_table.h"
#include "engine/profile/profile_key.h"
#include "engine1/expert_base1.h"

namespace canvora::engine1 {
class GroundPainter;
}

namespace canvora::painters1 {

struct WightKeys {
    engine::CurveTable wight;
};
struct CromaKeys {
    engine::CurveTable croma;
};

struct WightRecipe {
    // Built in: gain V1, and V3 (background) and V4 (in focus) as anchors over
    // the Base slider, extended by a quarter of the slope below 10 and half above 90.
    double gain = 0;
    std::array<double, 3> low{}, high{};
    // Or the profile's curve "Wight" of section "GateOut" at the Base slider.
    const engine::RecordKeys<WightKeys>* keys = nullptr;
    engine::MaterialShift gains;
};

// The "Wight" record of a built-in recipe at the Base slider, built afresh.
engine::CurveTable BuiltInWight(const WightRecipe& r, int base);
// The recipe's "Wight" table for the painter's run (profile or built in).
engine::CurveTable WightCurve(engine1::ExpertBase1& painter, const WightRecipe& r);

// No material or one without texture: 1 at once. Otherwise the texture by
// the Wight table and the recipe's gains; 1, or 0 when cancelled.
int WightGateOut(engine1::ExpertBase1& painter, int target, const WightRecipe& r);
// Zolan: the chroma curve "Croma" (section "Color", Color slider) over the
// whole canvas, then the texture as WightGateOut when there is one.
int ZolanGateOut(engine1::ExpertBase1& painter, int target);
// Ornaly: the texture on the background region of the ground its Ground
// step kept; without that object nothing is shaded (a debug line says so).
int OrnalyGateOut(engine1::ExpertBase1& painter, int target, const engine1::GroundPainter* ground);
// Ornaly's record "Wight" at the Base slider.
engine::CurveTable OrnalyWight(int base);

extern const engine::RecordKeys<WightKeys> kGateOutWightKeys;
extern const engine::RecordKeys<CromaKeys> kZolanCromaKeys;
extern const WightRecipe kCorvicWight, kKelvoWight, kNuvarWight, kJembreWight, kDravetWight, kQuenbyWight,
    kFendalWight, kUlvaneWight, kBeskowWight, kMirtheWight, kSimmoWight, kHarlixWight, kZolanWight;

}  // namespace canvora::painters1
