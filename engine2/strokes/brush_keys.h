// Sections "Brush<pass>" (Touch slider): what a brush pass reads, its
// parameters into the stroke renderer's StrokePass and its curves. The
// renderer limits a pass set by hand with the same rows (LimitToKeys), so a
// key's range lives here only.
#pragma once

#include "engine/curves/curve_table.h"
#include "engine/profile/profile_key.h"
#include "engine2/strokes/stroke_renderer.h"

namespace canvora::engine2 {

// The curves of a pass; the renderer takes them as StrokeCurves.
struct BrushCurves {
    // The row of maxVariance asks for its curve while TwistMode is 0; the other three may be
    // absent. The tracing and weighting of border paths consult none of the four.
    engine::CurveTable maxVariance, minVariance, skipProb, peripheralProb;  // grid strokes
    // twistLength and twistEdge decide whether a path gets a stroke: each entry plus 1 is a factor
    // in 1/256, and an absent curve counts as 256. A path of 40 points on an 80-line brush reads
    // twistLength[127]; with 127 there and 63 at the mean edge, the strength is 128 * 64 / 256 =
    // 32, enough for the least of 25. twistStep comes later and only weights single lines, at i *
    // 256 / count: a path of 4 points reads entries 0, 64, 128 and 192.
    engine::CurveTable twistStep, twistLength, twistEdge;                   // border strokes
    // Not tied to one kind of stroke: a border stroke passes texture on with its ink too, and
    // contrast depends on ContrastMode instead of TwistMode.
    engine::CurveTable texture, contrast;
};

namespace brush_rows {
using enum engine::KeyKind;
using enum engine::KeyNeed;
using engine::Into;
using R = StrokePass;

inline constexpr engine::ProfileKey kRows[] = {
    {"AntiAlias", Whole, 0, 1, 1, Into<&R::antiAlias>, "1: sub-pixel placement of the lines"},
    {"Direction", Whole, 0, 3, 0, Into<&R::direction>, "scan order of the grid"},
    {"Scale", Real, 0.005, 2, 0.01, Into<&R::scale>, "brush diagonal x base stroke size"},
    {"Wight", Real, 0, 1, 1, Into<&R::wight>, "stamp weight"},
    {"Prob", Real, 0, 1, 1, Into<&R::prob>, "chance that a grid position gets a stroke"},
    {"StepX", Real, 0, 4, 1, Into<&R::stepX>, "grid spacing x brush width"},
    {"StepY", Real, 0, 4, 1, Into<&R::stepY>, "grid spacing x brush height"},
    {"RandX", Real, 0, 4, 0, Into<&R::randX>, "jitter x grid spacing"},
    {"RandY", Real, 0, 4, 0, Into<&R::randY>, ""},
    {"TexPow", Real, 0, 10, 1, Into<&R::texPow>, "contrast of the brush texture"},
    {"WaveAmp", Real, 0, 2, 0, Into<&R::waveAmp>, "bend of the stroke x brush width (0: straight)"},
    {"WaveFrq", Real, -8, 8, 1, Into<&R::waveFrq>, "waves along the stroke", WhenSet, "WaveAmp"},
    {"MinSkip", Real, 0, 1, 0, Into<&R::minSkip>, "chance of dropping a brush line (0)", Optional},
    {"MaxSkip", Real, 0, 1, 0, Into<&R::maxSkip>, "", Optional},
    {"MaskMode", Whole, 0, 2, 0, Into<&R::maskMode>, "0 ignore regions, 1 paint inside, 2 colour from the region"},
    {"MinF", Whole, 0, 255, 0, Into<&R::minF>, "focus window of the strokes (0..255)", Optional},
    {"MaxF", Whole, 0, 255, 255, Into<&R::maxF>, "(0: no limit)", Optional},
    {"MinL", Whole, 0, 255, 0, Into<&R::minL>, "lightness window (0..255)", Optional},
    {"MaxL", Whole, 0, 255, 255, Into<&R::maxL>, "(0: no limit)", Optional},
    {"NoiseF", Whole, 0, 256, 0, Into<&R::noiseF>, "a draw per stroke whose value is not used", Optional},
    {"SkipVec", Whole, -64, 64, 0, Into<&R::skipVec>, "sideways shift per dropped line", Optional},
    {"EscWight", Whole, 0, 256, 256, Into<&R::escWight>, "texture on the background region, 1/256 (256)", Optional},
    {"TwistMode", Whole, 0, 3, 0, Into<&R::twistMode>, "0 grid strokes, 1..3 strokes along region borders"},
    {"TwistStep", Whole, 0, 256, 256, Into<&R::twistStep>, "border path a stroke uses, 1/256 of its length", WhenSet,
     "TwistMode"},
    {"TwistSmooth", Whole, 0, 64, 2, Into<&R::twistSmooth>, "smoothing passes of a border path", WhenSet,
     "TwistMode"},
    {"TwistDiff", Whole, 0, 255, 0, Into<&R::twistDiff>, "colour distance that makes a border", WhenSet,
     "TwistMode"},
    {"ContrastMode", Whole, 0, 2, 0, Into<&R::contrastMode>, "1 Contrast on R, G, B; 2 on lightness (0)", Optional},
    {"RandRGB", Whole, 0, 255, 0, Into<&R::randRGB>, "colour jitter per channel", Optional},
    {"RandH", Whole, 0, 126, 0, Into<&R::randH>, "hue jitter", Optional},
    {"RandC", Whole, 0, 255, 0, Into<&R::randC>, "chroma jitter", Optional},
    {"RandLU", Whole, 0, 255, 0, Into<&R::randLU>, "lightness jitter up", Optional},
    {"RandLD", Whole, 0, 255, 0, Into<&R::randLD>, "lightness jitter down", Optional},
    {"AddH", Whole, -252, 252, 0, Into<&R::addH>, "hue shift", Optional},
    {"AddC", Whole, -255, 255, 0, Into<&R::addC>, "chroma shift", Optional},
    {"AddL", Whole, -255, 255, 0, Into<&R::addL>, "lightness shift", Optional},
    {"DitherDiv", Whole, 1, 255, 1, Into<&R::ditherDiv>, "divides the lightness dither (1)", Optional},
};

using C = BrushCurves;
// Curve rows carry no range or default. TwistMode and ContrastMode, which decide some of them,
// have their rows in kRows, so renaming either key means changing both tables. TwistStep stands in
// both as well: the whole number there sets how much of a path is used up, the curve here weights
// its lines.
inline constexpr engine::ProfileKey kCurveRows[] = {
    {"Max Variance", Curve, Into<&C::maxVariance>, "most colour variance under a stroke, by focus", WhenClear,
     "TwistMode"},
    {"Min Variance", Curve, Into<&C::minVariance>, "least variance (none)", Optional},
    {"SkipProb", Curve, Into<&C::skipProb>, "where between MinSkip and MaxSkip, by focus", Optional},
    {"PeripheralProb", Curve, Into<&C::peripheralProb>, "chance by distance from the middle (all)", Optional},
    {"TwistStep", Curve, Into<&C::twistStep>, "weight along a border stroke", Optional},
    {"TwistLength", Curve, Into<&C::twistLength>, "weight by border length", Optional},
    {"TwistEdge", Curve, Into<&C::twistEdge>, "weight by edge along the border", Optional},
    {"Texture", Curve, Into<&C::texture>, "texture strength by focus (as the brush)", Optional},
    {"Contrast", Curve, Into<&C::contrast>, "tone of the stroke colour", WhenSet, "ContrastMode"},
};

}  // namespace brush_rows

// The closing true goes with a section per pass; the Mask and Shading tables, with one section
// each, leave it out.
inline constexpr engine::RecordKeys<StrokePass> kBrushKeys{"Brush", brush_rows::kRows, true};
// Shares the "Brush" prefix with kBrushKeys, so numbers and curves of a pass come from the same
// section but land in two separate structs.
inline constexpr engine::RecordKeys<BrushCurves> kBrushCurveKeys{"Brush", brush_rows::kCurveRows, true};

}  // namespace canvora::engine2
