// What the painters that trace early and draw late read of their profile:
// section "Trace" (Touch slider) fills the drawer's parameter record, section
// "Draw" (Touch slider) says how the kept lines go onto the picture.
#pragma once

#include "engine/curves/curve_table.h"
#include "engine/profile/profile_key.h"

namespace canvora::engine2 {

// Values as the profile gives them, with no scaling applied. TraceParamsOf copies them field by
// field into a TraceParams, so a new key needs its row in kRows and a line there as well before it
// reaches the drawer.
struct TraceKeys {
    // The drawer's record uses cd as a divisor, so 0 must stay out of its range.
    int detect, minSpot, maxSpot, minLen, minPel, maxPel, detectP, cd, lenP, speed;
    // Just the table inside each curve goes on to the drawer. An entry is a byte, so a factor
    // table reaches at most 255/256; a len entry of 128 turns a minLen of 40 into 20.
    engine::CurveTable detectCurve, spot, len, size, speedCurve, wightF, wightD;
};

// Kept apart from TraceKeys because it is read when the lines are drawn, which may be long after
// they were traced.
struct LineDrawKeys {
    int croma, light;  // both 0: black lines; else a shift of the picture beneath
};

namespace trace_rows {
using enum engine::KeyKind;
using engine::Into;
using R = TraceKeys;

// Detect and Speed each have two rows, one Whole and one Curve with different target fields, so a
// name alone does not identify a row.
inline constexpr engine::ProfileKey kRows[] = {
    {"Detect", Whole, 1, 1000, 1, Into<&R::detect>, "least edge mark (and luminance step) a line starts at"},
    {"MinSpot", Whole, 1, 1000, 1, Into<&R::minSpot>, "luminance window of the sharpest pixels, before scaling"},
    {"MaxSpot", Whole, 1, 1000, 1, Into<&R::maxSpot>, "luminance window of the softest pixels, before scaling"},
    {"MinLen", Whole, 1, 1000, 1, Into<&R::minLen>, "least traced points of a line, before scaling"},
    {"MinPel", Whole, 1, 1000, 1, Into<&R::minPel>, "smallest pen radius, 1/8 pixel before scaling"},
    {"MaxPel", Whole, 1, 1000, 1, Into<&R::maxPel>, "largest pen radius, 1/8 pixel before scaling"},
    {"DetectP", Whole, 1, 1000, 1, Into<&R::detectP>, "percent by which a dense picture narrows the pen"},
    {"CD", Whole, 1, 1000, 1, Into<&R::cd>, "edge mark at which a line takes its full width"},
    {"LenP", Whole, 1, 1000, 1, Into<&R::lenP>, "points below which a line's width grows with its length"},
    {"Speed", Whole, 1, 1000, 1, Into<&R::speed>, "tolerance of the line simplification"},
    {"Detect", Curve, Into<&R::detectCurve>, "least mean edge mark of a line, by its mean focus"},
    {"Spot", Curve, Into<&R::spot>, "luminance window between MaxSpot (0) and MinSpot (255), by focus"},
    {"Len", Curve, Into<&R::len>, "factor (/256) of the least points, by mean focus"},
    {"Size", Curve, Into<&R::size>, "factor (/256) of the width span, by mean focus"},
    {"Speed", Curve, Into<&R::speedCurve>, "factor (/256) of the simplification tolerance, by mean focus"},
    {"WightF", Curve, Into<&R::wightF>, "line opacity, by mean focus"},
    {"WightD", Curve, Into<&R::wightD>, "line opacity, by mean edge mark"},
};

}  // namespace trace_rows

namespace line_draw_rows {
using enum engine::KeyKind;
using engine::Into;
using R = LineDrawKeys;

// The range is the one DrawAll takes, so DrawLines passes both numbers on unchanged.
inline constexpr engine::ProfileKey kRows[] = {
    {"Croma", Whole, -256, 256, 0, Into<&R::croma>, "saturation shift under the lines (0 with Light 0: black)"},
    {"Light", Whole, -256, 256, 0, Into<&R::light>, "value shift under the lines (0 with Croma 0: black)"},
};

}  // namespace line_draw_rows

// TracingExpert::Trace reads this record and EnginePhaseReads lists it for that phase; the two
// must keep naming the same one.
inline constexpr engine::RecordKeys<TraceKeys> kTraceKeys{"Trace", trace_rows::kRows};
inline constexpr engine::RecordKeys<LineDrawKeys> kLineDrawKeys{"Draw", line_draw_rows::kRows};

}  // namespace canvora::engine2
