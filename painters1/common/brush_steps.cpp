/*
 * Runs the brush steps that several painters share. A pass takes its settings from the profile or
 * from a fixed table, loads a brush bitmap into a new engine over the painter's planes, sets the
 * engine up and scatters strokes for the palette's colours. A closing step then pulls the result
 * back toward the canvas by four focus curves. Steps return 1 to go on and 0 to stop the painting.
 */
#include "painters1/common/brush_steps.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine1/profile/curve_records.h"
#include "engine1/profile/interpolate_slider.h"
#include "engine1/strokes/brush_engine.h"
#include "painters1/common/wide_real_key.h"
#include "support/debug_message.h"

namespace canvora::painters1 {

using engine::CurveTable;
using engine::KeyKind;
using engine::ProfileKey;
using engine1::ExpertBase1;
using engine1::InterpolateSlider;

namespace {

using P = BrushPassKeys;
// Each row binds a profile key to the field of BrushPassKeys it fills. Curve rows carry no
// numbers, since a curve arrives as a whole table that is later handed to the engine.
constexpr ProfileKey kPassRows[] = {
    {"Scale", KeyKind::Real, -kWide, kWide, 0, engine::Into<&P::scale>, "brush size at 500 dpi-pixels of the shorter side"},
    {"Wight", KeyKind::Real, 0, 1, 0, engine::Into<&P::wight>, "brush weight"},
    {"Prob", KeyKind::Real, 0, 1, 0, engine::Into<&P::prob>, "chance a grid point is stroked"},
    {"StepX", KeyKind::Real, -kWide, kWide, 0, engine::Into<&P::stepX>, "grid step x brush width"},
    {"StepY", KeyKind::Real, -kWide, kWide, 0, engine::Into<&P::stepY>, "grid step x brush height"},
    {"RandX", KeyKind::Real, -kWide, kWide, 0, engine::Into<&P::randX>, "grid jitter x step"},
    {"RandY", KeyKind::Real, -kWide, kWide, 0, engine::Into<&P::randY>, ""},
    {"TexPow", KeyKind::Real, 0, 1, 0, engine::Into<&P::texPow>, "brush texture strength"},
    {"WaveAmp", KeyKind::Real, 0, kWide, 0, engine::Into<&P::waveAmp>, "bend of the lines x brush extent"},
    {"WaveFrq", KeyKind::Real, -kWide, kWide, 0, engine::Into<&P::waveFrq>, "waves along the stroke"},
    {"Enable Over", KeyKind::Whole, -kWide, kWide, 0, engine::Into<&P::enableOver>, "1: strokes cross other colours"},
    {"NoiseF", KeyKind::Whole, 0, 256, 0, engine::Into<&P::noiseF>, "focus noise of the range test"},
    {"MinF", KeyKind::Whole, 0, 256, 0, engine::Into<&P::minF>, "focus window of the strokes"},
    {"MaxF", KeyKind::Whole, 0, 256, 0, engine::Into<&P::maxF>, ""},
    {"Min Variance", KeyKind::Curve, engine::Into<&P::minVariance>, "least colour variance under a stroke, by focus"},
    {"Max Variance", KeyKind::Curve, engine::Into<&P::maxVariance>, "most colour variance under a stroke, by focus"}};
using C = BrushColourKeys;
constexpr ProfileKey kColourRows[] = {
    {"RandRGB", KeyKind::Whole, -kWide, kWide, 0, engine::Into<&C::randRGB>, "colour jitter per channel"},
    {"RandH", KeyKind::Whole, -kWide, kWide, 0, engine::Into<&C::randH>, "hue jitter"},
    {"RandC", KeyKind::Whole, -kWide, kWide, 0, engine::Into<&C::randC>, "chroma jitter"},
    {"RandLU", KeyKind::Whole, -kWide, kWide, 0, engine::Into<&C::randLU>, "lightness jitter up"},
    {"RandLD", KeyKind::Whole, -kWide, kWide, 0, engine::Into<&C::randLD>, "lightness jitter down"}};
using B = BrushBackKeys;
constexpr ProfileKey kBackRows[] = {
    {"Power", KeyKind::Curve, engine::Into<&B::power>, "pull back toward the canvas near edges, by focus"},
    {"Edge", KeyKind::Curve, engine::Into<&B::edge>, "what counts as an edge, by focus"},
    {"Correction", KeyKind::Curve, engine::Into<&B::correction>, "colour correction by focus"},
    {"Clean", KeyKind::Curve, engine::Into<&B::clean>, "how far flat places may leave the canvas, by focus"}};
// Differs from kBackRows only in its third key: Rgb fills the same correction field, so
// ProfileBrushBack serves both records without a case of its own.
constexpr ProfileKey kHarlixBackRows[] = {
    {"Power", KeyKind::Curve, engine::Into<&B::power>, "pull back toward the canvas near edges, by focus"},
    {"Edge", KeyKind::Curve, engine::Into<&B::edge>, "what counts as an edge, by focus"},
    {"Rgb", KeyKind::Curve, engine::Into<&B::correction>, "colour correction by focus"},
    {"Clean", KeyKind::Curve, engine::Into<&B::clean>, "how far flat places may leave the canvas, by focus"}};

// The engine works on the context's own planes, so strokes outlast it. Each step makes a new one,
// and no setting carries over from an earlier pass.
std::unique_ptr<engine1::BrushEngine> NewEngine(ExpertBase1& painter) {
    engine1::PaintContext1& c = painter.Context();
    return std::make_unique<engine1::BrushEngine>(c.canvas, c.work, c.focusPlane, c.labelPlane);
}


// Call it last: the strokes are made here with whatever brush, steps, ranges and curves the engine
// holds by then.
void ScatterEveryColour(ExpertBase1& painter, engine1::BrushEngine& engine, int noise, int over) {
    engine.ScatterColours(painter.Context().paletteCount, noise, over);
}

// The step's one report: 1, or 0 when cancelled.
int Report(ExpertBase1& painter, int target) {
    // The whole step counts as one unit of progress, so a cancellation is noticed here only after
    // the step's work is done.
    engine1::ProgressSpan progress(painter, target, 1);
    if (!progress.Advance()) return 0;
    progress.Finish();
    return 1;
}

// One built-in knife pass. The step serves both axes, minF is the lower end of a focus range that
// ends at 255, and each variance array holds the four parameters of a logistic curve.
struct KnifePass {
    double textureFactor, step;
    int minF;
    double wave;
    std::array<double, 4> minVariance, maxVariance;
};
// Indexed by pass 0 to 5, in step with kKnives, so both must keep the same length and order. The
// last two passes start their focus range at 50 and 150.
constexpr KnifePass kKnifePasses[] = {
    {0.5, 1, 0, 0.3, {0.01, 0, 0, 0}, {0.01, 1, 0.3, 1}},      {0.5, 1, 0, 0.3, {0.01, 0, 0.2, 0}, {0.02, 1, 0.2, 1}},
    {0.7, 0.6, 0, 0.6, {0.01, 1, 0.15, 0}, {0.01, 1, 0.2, 1}}, {0.7, 0.6, 0, 0.6, {0.01, 1, 0.2, 0}, {0.01, 1, 0.2, 1}},
    {0.6, 0.6, 50, 0.6, {0.02, 1, 0.3, 0}, {0.02, 1, 0.3, 1}}, {0.6, 0.6, 150, 0.6, {0.02, 1, 0.4, 0.1}, {0.02, 1, 0.5, 1}},
};

// Ornaly's Touch factor.
double KnifeFactor(int touch) { return InterpolateSlider(0.8, 1, 1.25, touch); }

}  // namespace

// ProfileBrush reads the two records flagged true with a pass number; the Brush Back records are
// read without one.
const engine::RecordKeys<BrushPassKeys> kBrushPassKeys{"Brush", kPassRows, true};
const engine::RecordKeys<BrushColourKeys> kBrushColourKeys{"Brush", kColourRows, true};
const engine::RecordKeys<BrushBackKeys> kBrushBackKeys{"Brush Back", kBackRows};
const engine::RecordKeys<BrushBackKeys> kHarlixBrushBackKeys{"Brush Back", kHarlixBackRows};

// The order is the order of the passes: the first pass takes the first name.
const std::array<const char*, 6> kKnives = {"KNIFE6", "KNIFE5", "KNIFE4", "KNIFE3", "KNIFE2", "KNIFE1"};
const std::array<const char*, 4> kStrings = {"STRING5", "STRING4", "STRING3", "STRING2"};

// This recipe and the next differ only in the record their Brush Back step reads.
const BrushRecipe kSimmoBrushes{kKnives, false, true, &kBrushBackKeys};
const BrushRecipe kHarlixBrushes{kKnives, false, true, &kHarlixBrushBackKeys};
const BrushRecipe kBrisaBrushes{kStrings, true, false, &kBrushBackKeys};

// Passes count from 1, and a number outside the list gets the last bitmap: with the four strings,
// pass 2 gives STRING4 and pass 5 gives STRING2. The list must not be empty.
const char* PassBitmap(const BrushRecipe& r, int k) {
    if (k < 1 || static_cast<std::size_t>(k) > r.bitmaps.size()) return r.bitmaps.back();
    return r.bitmaps[static_cast<std::size_t>(k - 1)];
}

// A shorter side of 1000 at 300 dpi and scale 0.5 gives about 7.94 x 300 x 0.5 x 0.002 = 2.38;
// scale 1 gives 4.77, held to 4. A negative side makes pow return NaN, which clamp would let
// through, hence the test.
double ProfileBrushScale(int width, int height, int dpi, double scale) {
    const double s = std::pow(std::min(width, height), 0.3) * std::clamp(dpi, 1, 400) * scale * 0.002;
    return std::isnan(s) ? 0.2 : std::clamp(s, 0.2, 4.0);
}

// The floor k / 3 is applied last and so wins over the cap. For k = 1, a diagonal of 1000 at 300
// dpi gives 3.57, capped to 2; a diagonal of 100 is capped to 0.2, then raised to 0.33.
double OrnalyKnifeScale(int diagonal, int dpi, double k) {
    double s = std::pow(diagonal, 0.3) * std::clamp(dpi, 1, 400) * k * 0.0015;
    s = std::min(s, std::min(4.0, diagonal * k * 0.002));
    return std::max(s, k / 3);
}

// A pass outside 0 to 5 uses the nearest table row. Pass 2 with k = 1.25 gives 1.25 x 0.7 = 0.875.
double OrnalyTexturePower(int pass, double k) {
    return std::min(1.0, k * kKnifePasses[static_cast<std::size_t>(std::clamp(pass, 0, 5))].textureFactor);
}

// One pass set by the profile: Touch picks the stroke keys, Color the jitter keys, both for pass
// k.
int ProfileBrush(ExpertBase1& painter, int k, int target, const BrushRecipe& r) {
    engine1::PaintContext1& c = painter.Context();
    auto engine = NewEngine(painter);
    const char* bitmap = PassBitmap(r, k);
    BrushPassKeys p = painter.Read(kBrushPassKeys, c.Touch, k);
    const BrushColourKeys colour = painter.Read(kBrushColourKeys, c.Color, k);
    const double scale = ProfileBrushScale(c.canvasWidth, c.canvasHeight, c.dpi, p.scale);
    if (r.baseFactor) {
        const double f = InterpolateSlider(0.8, 1.0, 1.2, c.Base);
        // Has to come before LoadBrush, which takes the texture strength. With f = 1.2 a TexPow of
        // 0.5 becomes 0.6; the first pass also gets a grid 1.2 times as wide, later passes keep
        // theirs.
        p.texPow *= f;
        if (k == 1) p.stepX *= f, p.stepY *= f;
    }
    // A brush that fails to load ends the painting here, while OrnalyBrush only skips the pass.
    if (engine->LoadBrush(painter.Resources(), bitmap, p.wight, scale, p.texPow) != 1) {
        support::DebugMessage("%s: Brush%d cannot load its brush %s at scale %.2f, the painting stops",
                              painter.PainterName().c_str(), k, bitmap, scale);
        return 0;
    }
    engine->SetStep(p.stepX, p.stepY);
    engine->SetRand(p.randX, p.randY);
    // The engine is given pointers into p, which lives until the step returns and so outlasts the
    // strokes.
    engine->SetMinVariance(p.minVariance.table.data());
    engine->SetMaxVariance(p.maxVariance.table.data());
    engine->SetProb(p.prob);
    engine->SetFocusRange(p.minF, p.maxF);
    engine->SetRandRGB(colour.randRGB);
    engine->SetRandHCL(colour.randH, colour.randC, colour.randLU, colour.randLD);
    engine->SetWave(p.waveAmp, p.waveFrq);
    engine->SetAntiAlias(true);
    // The last chance to stop with the canvas still untouched by this pass.
    if (r.cancelBeforeStrokes && c.Cancelled()) return 0;
    engine->SetSourceCanvas(true);
    ScatterEveryColour(painter, *engine, p.noiseF, p.enableOver);
    return Report(painter, target);
}

int ProfileBrushBack(ExpertBase1& painter, int target, const BrushRecipe& r) {
    auto engine = NewEngine(painter);
    const BrushBackKeys b = painter.Read(*r.back, painter.Context().Touch);
    // Edge goes before power here, the reverse of the key rows; all four are plain table pointers,
    // so a swap would still compile.
    engine->BrushBack(b.edge.table.data(), b.power.table.data(), b.correction.table.data(), b.clean.table.data());
    return Report(painter, target);
}

// Knife passes 0 to 5 take fixed settings scaled by Touch; from 6 on the step is the pull back
// instead.
int OrnalyBrush(ExpertBase1& painter, int pass, int target) {
    engine1::PaintContext1& c = painter.Context();
    auto engine = NewEngine(painter);
    engine->SetSourceCanvas(true);
    // Needs no brush, so it returns before any table is indexed; this also keeps the lookups below
    // within their six entries.
    if (pass >= 6) {
        const CurveTable power = engine1::BuiltInLogistic("Wight", {0.04, 0, 0, 1});
        const CurveTable edge = engine1::BuiltInLogistic("Decrese from Edge / focus", {0.01, 1, 1, 0});
        const CurveTable correction = engine1::BuiltInLogistic("Detail Color Correction", {0.02, 0.5, 0, 1});
        const CurveTable clean = engine1::BuiltInLogistic("Clean / Focus", {0.07, 0.7, 1, 0.1});
        engine->BrushBack(edge.table.data(), power.table.data(), correction.table.data(), clean.table.data());
        return Report(painter, target);
    }
    // A negative pass falls back to the first row, as it does for the knife name below.
    const KnifePass& p = kKnifePasses[static_cast<std::size_t>(std::max(pass, 0))];
    const CurveTable minVariance = engine1::BuiltInLogistic("Stroke Min Variance / Focus", p.minVariance);
    const CurveTable maxVariance = engine1::BuiltInLogistic("Stroke Max Variance / Focus", p.maxVariance);
    const double k = KnifeFactor(c.Touch);
    const double scale = OrnalyKnifeScale(c.diagonal, c.dpi, k);
    const char* knife = kKnives[static_cast<std::size_t>(std::max(pass, 0))];
    if (engine->LoadBrush(painter.Resources(), knife, 0.9, scale, OrnalyTexturePower(pass, k)) != 1) {
        support::DebugMessage("%s: knife pass %d cannot load %s, it paints nothing", painter.PainterName().c_str(), pass,
                              knife);
        // Reports as if the pass had painted, so the program goes on with the next step unless
        // cancelled.
        return Report(painter, target);
    }
    engine->SetStep(p.step, p.step);
    engine->SetRand(0.5, 0.5);
    engine->SetMinVariance(minVariance.table.data());
    engine->SetMaxVariance(maxVariance.table.data());
    // Full probability: the grid is thinned only by the focus and variance limits, not by chance.
    engine->SetProb(1);
    engine->SetFocusRange(p.minF, 255);
    engine->SetHueRange(0, 255);
    engine->SetRandRGB(0);
    engine->SetRandHCL(0, 0, 0, 0);
    engine->SetExtra(0, 0, 0);
    engine->SetWave(p.wave, 1);
    engine->SetAntiAlias(true);
    // The zeros stand where ProfileBrush passes NoiseF and Enable Over, so the focus test gets no
    // noise.
    ScatterEveryColour(painter, *engine, 0, 0);
    return Report(painter, target);
}

}  // namespace canvora::painters1
