/*
 * Paints the ground of a picture in focus bands, tints it with a material and lights it with a
 * relief. PaintGround creates the GroundPainter and leaves it in the caller's unique_ptr, because
 * the relief steps later work on that same object. ProfileGround and OrnalyGround differ in where
 * their bands come from and when they report; ProfileEmboss and OrnalyShape each work out a length
 * and four curves and hand them to Relief. A step returns 0 when a progress report refuses, and
 * otherwise 1.
 */
#include "painters1/common/ground_steps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine1/passes/material_overlay.h"
#include "engine1/profile/curve_records.h"
#include "engine1/profile/interpolate_slider.h"
#include "engine1/regions/ground_painter.h"
#include "imaging/image.h"
#include "painters1/common/wide_real_key.h"
#include "support/debug_message.h"

namespace canvora::painters1 {

using engine::CurveTable;
using engine::KeyKind;
using engine::ProfileKey;
using engine1::ExpertBase1;
using engine1::InterpolateSlider;

namespace {

using G = GroundKeys;
// The largest 32-bit int, because the colour counts end up in int arrays.
constexpr double kMostColours = 2147483647;
constexpr ProfileKey kGroundRows[] = {
    {"Fmax1", KeyKind::Whole, -kWide, kWide, 0, engine::Into<&G::fmax1>, "focus below which band 1 lies (0..256)"},
    {"Colors1", KeyKind::Whole, 1, kMostColours, 1, engine::Into<&G::colors1>, "colours band 1 keeps"},
    {"Merge1", KeyKind::Whole, -kWide, kWide, 0, engine::Into<&G::merge1>, "mode-filter passes of band 1"},
    {"Fmax2", KeyKind::Whole, -kWide, kWide, 0, engine::Into<&G::fmax2>, "focus below which band 2 lies"},
    {"Colors2", KeyKind::Whole, 1, kMostColours, 1, engine::Into<&G::colors2>, "colours band 2 keeps"},
    {"Merge2", KeyKind::Whole, -kWide, kWide, 0, engine::Into<&G::merge2>, "mode-filter passes of band 2"},
    {"Fmax3", KeyKind::Whole, -kWide, kWide, 0, engine::Into<&G::fmax3>, "focus below which band 3 lies"},
    {"Colors3", KeyKind::Whole, 1, kMostColours, 1, engine::Into<&G::colors3>, "colours band 3 keeps"},
    {"Merge3", KeyKind::Whole, -kWide, kWide, 0, engine::Into<&G::merge3>, "mode-filter passes of band 3"}};
constexpr ProfileKey kGroundMaterialRows[] = {
    {"Material", KeyKind::Curve, engine::Into<&GroundMaterialKeys::material>, "tint of the ground by focus"}};
using E = EmbossKeys;
constexpr ProfileKey kEmbossRows[] = {
    {"PowerByLength", KeyKind::Curve, engine::Into<&E::powerByLength>, "relief strength along its length"},
    {"LengthByFocus", KeyKind::Curve, engine::Into<&E::lengthByFocus>, "relief length by focus"},
    {"WightByColor", KeyKind::Curve, engine::Into<&E::wightByColor>, "relief strength by colour difference"},
    {"WightByFocus", KeyKind::Curve, engine::Into<&E::wightByFocus>, "relief strength by focus"}};
// Simmo's relief is strongest part way along it: a gaussian.
constexpr ProfileKey kSimmoEmbossRows[] = {
    {"PowerByLength", KeyKind::Gauss, engine::Into<&E::powerByLength>, "relief strength along its length"},
    kEmbossRows[1], kEmbossRows[2], kEmbossRows[3]};

// Quantizes by the bands and paints the regions, reporting in the order given.
int PaintGround(ExpertBase1& painter, std::unique_ptr<engine1::GroundPainter>& ground, int target, int bands,
                const int fmax[], const int colors[], const int merge[], GroundOrder order) {
    // The assignment destroys a painter left in the pointer by an earlier call. The new one has to
    // outlive this function for the relief.
    ground = std::make_unique<engine1::GroundPainter>(painter.Context());
    // A refusal leaves the labels as far as they got: the regions found are painted.
    ground->Layers(bands, fmax, colors, merge, true);
    // The parts equal the Advance calls on each path: the one after PaintRegions, plus one for
    // Halves or two for the other orders.
    engine1::ProgressSpan progress(painter, target, order == GroundOrder::Halves ? 2 : 3);
    switch (order) {
        case GroundOrder::StatsAfterSecondReport: {
            if (!progress.Advance()) return 0;
            // The answer is kept rather than acted on at once, so the statistics are still taken
            // when the second report asks to stop. In each order they come before PaintRegions.
            const bool on = progress.Advance();
            ground->LabelStats();
            if (!on) return 0;
            break;
        }
        case GroundOrder::StatsBeforeSecondReport:
            if (!progress.Advance()) return 0;
            ground->LabelStats();
            if (!progress.Advance()) return 0;
            break;
        case GroundOrder::Halves:
            ground->LabelStats();
            if (!progress.Advance()) return 0;
            break;
    }
    ground->PaintRegions();
    if (!progress.Advance()) return 0;
    progress.Finish();
    return 1;
}

int Relief(ExpertBase1& painter, engine1::GroundPainter* ground, int target, const char* step, int length,
           const CurveTable& power, const CurveTable& lengthByFocus, const CurveTable& byColour,
           const CurveTable& byFocus) {
    engine1::ProgressSpan progress(painter, target, 1);
    if (ground) {
        ground->Emboss(length, power.table.data(), lengthByFocus.table.data(), byColour.table.data(),
                       byFocus.table.data());
    } else {
        // A missing ground is logged but does not end the run: the step still reports its part and
        // returns 1.
        support::DebugMessage("%s: %s has no ground to light, the relief is left out", painter.PainterName().c_str(),
                              step);
    }
    if (!progress.Advance()) return 0;
    progress.Finish();
    return 1;
}

int Truncated(double v, int low, int high) {
    // NaN would pass through the clamp, and converting it to int is undefined, so it becomes the
    // low end first. Clamping before the cast likewise keeps huge values within int.
    if (std::isnan(v)) return low;
    return static_cast<int>(std::clamp(std::trunc(v), double(low), double(high)));
}

}  // namespace

const engine::RecordKeys<GroundKeys> kGroundKeys{"Ground", kGroundRows};
// Reads the same section as kGroundKeys, but at the Base slider where the bands are read at Touch.
const engine::RecordKeys<GroundMaterialKeys> kGroundMaterialKeys{"Ground", kGroundMaterialRows};
const engine::RecordKeys<EmbossKeys> kEmbossKeys{"Emboss", kEmbossRows};
const engine::RecordKeys<EmbossKeys> kSimmoEmbossKeys{"Emboss", kSimmoEmbossRows};

const EmbossRecipe kSimmoEmboss{{0.015, 0.02, 0.025}, true, 50, &kSimmoEmbossKeys};
const EmbossRecipe kBrisaEmboss{{0.003, 0.005, 0.007}, true, 20, &kEmbossKeys};
const EmbossRecipe kHarlixEmboss{{0.003, 0.005, 0.007}, false, 20, &kEmbossKeys};

int ProfileGround(ExpertBase1& painter, std::unique_ptr<engine1::GroundPainter>& ground, int target,
                  GroundOrder order) {
    const GroundKeys k = painter.Read(kGroundKeys, painter.Context().Touch);
    const int fmax[] = {k.fmax1, k.fmax2, k.fmax3};
    const int colors[] = {k.colors1, k.colors2, k.colors3};
    const int merge[] = {k.merge1, k.merge2, k.merge3};
    return PaintGround(painter, ground, target, 3, fmax, colors, merge, order);
}

int OrnalyGround(ExpertBase1& painter, std::unique_ptr<engine1::GroundPainter>& ground, int target) {
    // The bounds are exclusive, so 256 lets the second band take in focus 255. Both bands keep 6
    // colours; only the second gets mode-filter passes, two of them.
    static constexpr int fmax[] = {192, 256}, colors[] = {6, 6}, merge[] = {0, 2};
    return PaintGround(painter, ground, target, 2, fmax, colors, merge, GroundOrder::StatsBeforeSecondReport);
}

int BrisaGroundMaterial(ExpertBase1& painter, int target) {
    engine1::PaintContext1& c = painter.Context();
    engine1::ProgressSpan progress(painter, target, 1);
    // Without a usable material the work image becomes plain white and the step counts as done;
    // the profile is not read.
    if (!c.materialData || c.materialData->tileSize <= 0) {
        c.work->Fill(255, 255, 255);
        progress.Finish();
        painter.Progress();
        return 1;
    }
    engine1::MaterialOverlay overlay(c.work, c.canvas, c.focusPlane, c.materialData,
                                     static_cast<std::uint32_t>(c.ImageID));
    // The record read here may live only to the end of this statement, so Tint has to use the
    // table during the call.
    overlay.Tint(painter.Read(kGroundMaterialKeys, c.Base).material.table.data());
    if (!progress.Advance()) return 0;
    progress.Finish();
    return 1;
}

int EmbossLength(const EmbossRecipe& r, int width, int height, int dpi, int touch) {
    const double f = InterpolateSlider(r.anchors[0], r.anchors[1], r.anchors[2], touch);
    const double scale = r.byDpi ? std::clamp(dpi, 1, 400) : 100;
    // The length grows slowly with the picture: a shorter side of 1000 gives about 7.94, and
    // Simmo's 0.02 at 300 dpi makes that 47.7, cut to 47. At 0.025 it would be 59, which the
    // recipe's longest of 50 limits.
    const int length = Truncated(std::pow(std::min(width, height), 0.3) * scale * f, 0, 1 << 20);
    return std::max(3, std::min(length, r.longest));
}

int ShapeLength(int diagonal, int touch) {
    const double f = InterpolateSlider(0.003, 0.005, 0.007, touch);
    // As EmbossLength without dpi, but from the diagonal: 10000 gives about 15.85, and a factor of
    // 0.005 makes it 7.
    const int length = Truncated(std::pow(diagonal, 0.3) * f * 100, 0, 1 << 20);
    return std::max(3, std::min(length, 20));
}

int ProfileEmboss(ExpertBase1& painter, engine1::GroundPainter* ground, int target, const EmbossRecipe& r) {
    engine1::PaintContext1& c = painter.Context();
    // The recipe's keys are dereferenced unchecked, so an EmbossRecipe must name a record.
    const EmbossKeys k = painter.Read(*r.keys, c.Touch);
    const int length = EmbossLength(r, c.canvasWidth, c.canvasHeight, c.dpi, c.Touch);
    return Relief(painter, ground, target, "Emboss", length, k.powerByLength, k.lengthByFocus, k.wightByColor,
                  k.wightByFocus);
}

std::array<CurveTable, 4> OrnalyShapeCurves(int touch) {
    // The floor keeps this curve parameter above zero wherever the slider stands.
    const double g = std::max(0.001, InterpolateSlider(0.005, 0.01, 0.02, touch));
    const double c = InterpolateSlider(0.4, 0.5, 0.5, touch);
    // The order is the one Relief takes: power along the length, length by focus, weight by colour
    // difference, weight by focus. OrnalyShape passes them on by index.
    return {engine1::BuiltInLogistic("(Shape) Add / Length", {0.01, 0, 0.4, 0.1}), engine1::BuiltInLogistic("Length / Focus", {0.04, 1, 1, 0}),
            engine1::BuiltInLogistic("Wight / Color Distance", {g, 0, 0, 1}), engine1::BuiltInLogistic("Wight / Focus", {0.08, 1, 1, c})};
}

int OrnalyShape(ExpertBase1& painter, engine1::GroundPainter* ground, int target) {
    engine1::PaintContext1& c = painter.Context();
    const auto curves = OrnalyShapeCurves(c.Touch);
    return Relief(painter, ground, target, "Shape", ShapeLength(c.diagonal, c.Touch), curves[0], curves[1],
                  curves[2], curves[3]);
}

}  // namespace canvora::painters1
