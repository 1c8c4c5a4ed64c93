/*
 * Lays the material's texture over the canvas, with its strength looked up by focus. Each step
 * obtains a "Wight" curve, from a recipe's anchors, from the profile or from Ornaly's own numbers,
 * and gives its table to Texture, which runs a MaterialOverlay on the painter's canvas, work image
 * and focus plane. The recipes are plain data that decide the curve's source and the gains.
 * ZolanGateOut changes the canvas chroma first, and OrnalyGateOut limits the texture to one label
 * of the label plane.
 */
#include "painters1/common/material_step.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine1/passes/material_overlay.h"
#include "engine1/profile/curve_records.h"
#include "engine1/profile/interpolate_slider.h"
#include "engine1/regions/ground_painter.h"
#include "painters1/common/colour_step.h"
#include "support/debug_message.h"

namespace canvora::painters1 {

using engine::CurveTable;
using engine::KeyKind;
using engine1::ExpertBase1;
using engine1::InterpolateSlider;

namespace {
constexpr engine::ProfileKey kWightRows[] = {
    {"Wight", KeyKind::Curve, engine::Into<&WightKeys::wight>, "texture strength by focus"}};
constexpr engine::ProfileKey kCromaRows[] = {
    {"Croma", KeyKind::Curve, engine::Into<&CromaKeys::croma>, "chroma remapping before the texture"}};

// With labels, only the pixels of that label take the texture. Its steps, as
// the engine's own GateOut, go on when the overlay lays nothing: a run
// without a texture keeps its picture untextured rather than failing.
int Texture(ExpertBase1& painter, const CurveTable& wight, const engine::MaterialShift& gains,
            Image* labels = nullptr, int label = 0) {
    // The overlay's result is passed back, but the steps below ignore it, and that is what lets
    // them continue when nothing was laid.
    engine1::PaintContext1& c = painter.Context();
    auto overlay = std::make_unique<engine1::MaterialOverlay>(c.canvas, c.work, c.focusPlane, c.materialData,
                                                              static_cast<std::uint32_t>(c.ImageID));
    return overlay->Apply(wight.table.data(), gains, labels, label);
}
}  // namespace

const engine::RecordKeys<WightKeys> kGateOutWightKeys{"GateOut", kWightRows};
const engine::RecordKeys<CromaKeys> kZolanCromaKeys{"Color", kCromaRows};

// Gains: light and chroma above the middle level, then below it.
const WightRecipe kCorvicWight{0, {0.2, 0.5, 0.8}, {0.2, 0.5, 0.8}, nullptr, {2, 0, -4, 4}};
// The values run gain, low anchors, high anchors, profile keys, then the four material gains.
const WightRecipe kKelvoWight{0, {0.3, 0.5, 0.8}, {0.3, 0.5, 0.8}, nullptr, {2, 0, -4, 4}};
const WightRecipe kNuvarWight{0, {0.3, 0.5, 0.8}, {0.3, 0.5, 0.8}, nullptr, {2, 0, -4, 0}};
const WightRecipe kJembreWight{0, {0.1, 0.3, 0.5}, {0, 0, 0.1}, nullptr, {2, 0, -2, 2}};
const WightRecipe kDravetWight{0, {0.3, 0.5, 0.7}, {0.1, 0.3, 0.5}, nullptr, {0, 2, 2, -2}};
const WightRecipe kQuenbyWight{0, {0.3, 0.5, 0.7}, {0.1, 0.3, 0.5}, nullptr, {0, 2, 2, -2}};
// The one recipe here with a nonzero curve gain; its high anchors also stay above zero, so focused
// areas keep some texture.
const WightRecipe kFendalWight{0.01, {0.2, 0.4, 0.6}, {0.05, 0.1, 0.2}, nullptr, {4, -4, -4, 4}};
const WightRecipe kUlvaneWight{0, {0.2, 0.4, 0.6}, {0, 0.05, 0.1}, nullptr, {2, 0, -4, 4}};
const WightRecipe kBeskowWight{0, {0.2, 0.4, 0.6}, {0, 0.05, 0.1}, nullptr, {2, 0, -4, 4}};
const WightRecipe kMirtheWight{0, {0.2, 0.4, 0.6}, {0, 0.05, 0.1}, nullptr, {2, 0, -4, 4}};
// A recipe with keys leaves its anchors empty, since WightCurve then never looks at them.
const WightRecipe kSimmoWight{0, {}, {}, &kGateOutWightKeys, {2, 0, -2, 2}};
const WightRecipe kHarlixWight{0, {}, {}, &kGateOutWightKeys, {4, -4, -4, 4}};
const WightRecipe kZolanWight{0, {}, {}, &kGateOutWightKeys, {4, -4, -4, 4}};

CurveTable WightCurve(ExpertBase1& painter, const WightRecipe& r) {
    const int base = painter.Context().Base;
    return r.keys ? painter.Read(*r.keys, base).wight : BuiltInWight(r, base);
}

CurveTable BuiltInWight(const WightRecipe& r, int base) {
    CurveTable wight;
    // The four numbers are V1 to V4, V2 being 0 for every recipe. At Base 50 kUlvaneWight gives V3
    // = 0.4 and V4 = 0.05, so the background takes far more texture than the parts in focus.
    engine1::FillCurve(&wight, "Wight", 3,
                       {r.gain, 0, InterpolateSlider(r.low[0], r.low[1], r.low[2], base, 0.25, 0.5),
                        InterpolateSlider(r.high[0], r.high[1], r.high[2], base, 0.25, 0.5)},
                       engine1::kBuiltInLogisticTuning);
    return wight;
}

int WightGateOut(ExpertBase1& painter, int target, const WightRecipe& r) {
    const MaterialData* material = painter.Context().materialData;
    // Tested before the ProgressSpan exists, so a run without texture makes no report and cannot
    // be cancelled here.
    if (!material || material->tileSize <= 0) return 1;
    engine1::ProgressSpan progress(painter, target, 1);
    Texture(painter, WightCurve(painter, r), r.gains);
    if (!progress.Advance()) return 0;
    progress.Finish();
    return 1;
}

int ZolanGateOut(ExpertBase1& painter, int target) {
    engine1::PaintContext1& c = painter.Context();
    // Two parts are planned, one for chroma and one for texture. Without a texture just the first
    // is advanced, and Finish closes the step.
    engine1::ProgressSpan progress(painter, target, 2);
    const CurveTable croma = painter.Read(kZolanCromaKeys, c.Color).croma;
    // The remapping works on the canvas itself and must precede the texture, or the texture's own
    // chroma shifts would be remapped as well. The null tables leave the other two channels
    // without a curve.
    ApplyColorTables(c.canvas, nullptr, croma.table.data(), nullptr);
    if (!progress.Advance()) return 0;
    // Without a material (or one without texture) the overlay has a tile size of 0.
    if (c.materialData && c.materialData->tileSize > 0) {
        Texture(painter, WightCurve(painter, kZolanWight), kZolanWight.gains);
        if (!progress.Advance()) return 0;
    }
    progress.Finish();
    return 1;
}

CurveTable OrnalyWight(int base) {
    CurveTable wight;
    // Unlike the recipes, the gain follows the slider too: 0 at Base 10, 0.2 at 50 and 0 again at
    // 90. At 50 the record is {0.2, 0, 0.5, 0}. The clamps keep V3 and V4 from going negative when
    // the slider lies outside its anchors.
    engine1::FillCurve(&wight, "Wight", 3,
                       {InterpolateSlider(0, 0.2, 0, base), 0, std::max(0.0, InterpolateSlider(0.1, 0.5, 0.5, base)),
                        std::max(0.0, InterpolateSlider(0, 0, 0.1, base))},
                       engine1::kBuiltInLogisticTuning);
    return wight;
}

int OrnalyGateOut(ExpertBase1& painter, int target, const engine1::GroundPainter* ground) {
    engine1::PaintContext1& c = painter.Context();
    engine1::ProgressSpan progress(painter, target, 1);
    const CurveTable wight = OrnalyWight(c.Base);
    if (ground) {
        // BackgroundLabel must refer to the same labelling that labelPlane holds now, so the plane
        // has to be left as the Ground step wrote it.
        Texture(painter, wight, {2, 0, -2, 2}, c.labelPlane, ground->BackgroundLabel());
    } else {
        // A missing ground is not a failure: the step still reports its target and returns 1.
        support::DebugMessage("%s: GateOut has no ground to shade, the texture is left out", painter.PainterName().c_str());
    }
    if (!progress.Advance()) return 0;
    progress.Finish();
    return 1;
}

}  // namespace canvora::painters1
