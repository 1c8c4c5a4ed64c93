// What the profile painters' focus steps read of the section "Focus": at the
// Focus slider the "Correct" curve, the smoothing and (Brisa, Zolan) the
// centred "Ellipse" bonus; at the Deform slider the focus-point search
// (Simmo, Brisa, Zolan). Harlix reads its smoothing as a pass count.
#pragma once

#include "engine/curves/curve_table.h"
#include "engine/profile/profile_key.h"

namespace canvora::painters1 {

struct FocusShape {
    engine::CurveTable correct;
    int smooth = 0;
    engine::CurveTable ellipse;
};

struct FocusPointSearch {
    int number = 0;    // FpNum: most points
    int scale = 0;     // FpScale: the search raster's cells a side
    int minFocus = 0;  // FpMinF: least focus of a point
    int minLevel = 0;  // FpMinV
    int bottom = 0;    // FpBtm
};

namespace focus_keys {
using engine::Into;
using engine::KeyKind;
inline constexpr engine::ProfileKey kCorrect{"Correct", KeyKind::Curve, Into<&FocusShape::correct>,
                                             "focus values shaped after the spread"};
inline constexpr engine::ProfileKey kSmooth{"Smooth", KeyKind::Whole, 2, 64, 2, Into<&FocusShape::smooth>,
                                            "shrink factor of the focus smoothing"};
inline constexpr engine::ProfileKey kSmoothPasses{"Smooth", KeyKind::Whole, 0, 64, 0, Into<&FocusShape::smooth>,
                                                  "passes of the focus smoothing"};
inline constexpr engine::ProfileKey kEllipse{"Ellipse", KeyKind::Curve, Into<&FocusShape::ellipse>,
                                             "bonus from the centre (entry 0) to the rim of the inscribed ellipse"};
inline constexpr engine::ProfileKey kShape[] = {kCorrect, kSmooth};
inline constexpr engine::ProfileKey kShapeEllipse[] = {kCorrect, kSmooth, kEllipse};
inline constexpr engine::ProfileKey kShapePasses[] = {kCorrect, kSmoothPasses};
inline constexpr engine::ProfileKey kPoints[] = {
    {"FpNum", KeyKind::Whole, 1, 256, 1, Into<&FocusPointSearch::number>, "most focus points"},
    {"FpScale", KeyKind::Whole, 1, 200, 1, Into<&FocusPointSearch::scale>, "cells a side of the search raster"},
    {"FpMinF", KeyKind::Whole, 180, 240, 180, Into<&FocusPointSearch::minFocus>, "least focus of a point"},
    {"FpMinV", KeyKind::Whole, 12, 255, 12, Into<&FocusPointSearch::minLevel>, "least rise of a point over its cell"},
    {"FpBtm", KeyKind::Whole, 10, 1000, 10, Into<&FocusPointSearch::bottom>, "floor of the search"},
};
}  // namespace focus_keys

// Simmo.
inline constexpr engine::RecordKeys<FocusShape> kFocusShape{"Focus", focus_keys::kShape};
// Brisa and Zolan.
inline constexpr engine::RecordKeys<FocusShape> kFocusShapeEllipse{"Focus", focus_keys::kShapeEllipse};
// Harlix.
inline constexpr engine::RecordKeys<FocusShape> kFocusShapePasses{"Focus", focus_keys::kShapePasses};
// Simmo, Brisa and Zolan, at the Deform slider.
inline constexpr engine::RecordKeys<FocusPointSearch> kFocusPoints{"Focus", focus_keys::kPoints};

}  // namespace canvora::painters1
