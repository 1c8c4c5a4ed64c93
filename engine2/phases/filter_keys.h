// Section "Low": the focus plane's curve (Focus slider) and the filter pass
// (Touch slider), what the filter phase reads.
#pragma once

#include "engine/curves/curve_table.h"
#include "engine/profile/profile_key.h"

namespace canvora::engine2 {

struct FocusPlaneKeys {
    engine::CurveTable focus;  // the focus plane from the focus map
};

struct FilterKeys {
    int filterMode;   // 0 none, 1 RGB, 2 HSV, 3 RGB with hue step, 4 HSV
    int spot;         // blur rounds of the reference
    engine::CurveTable smooth, sharp, edgeDetect, edgeCurve;
    double emsLength;  // least-variance walk length x base stroke (0: none)
    int emsMinFocus, emsMinDiff, emsProtect, emsNumVec;
    engine::CurveTable emsContrast;  // counts only when its last entry is above 0
};

namespace filter_rows {
using enum engine::KeyKind;
using enum engine::KeyNeed;
using engine::Into;

inline constexpr engine::ProfileKey kFocusRows[] = {
    {"Focus", Curve, Into<&FocusPlaneKeys::focus>, "focus plane from the focus map (Focus slider)"},
};

using R = FilterKeys;
inline constexpr engine::ProfileKey kRows[] = {
    {"FilterMode", Whole, 0, 4, 0, Into<&R::filterMode>, "0 none, 1 RGB, 2 HSV, 3 RGB with hue step, 4 HSV"},
    {"Spot", Whole, 0, 100, 0, Into<&R::spot>, "blur rounds of the reference picture", WhenSet, "FilterMode"},
    {"Smooth", Curve, Into<&R::smooth>, "pull toward the reference, by focus", WhenSet, "FilterMode"},
    {"Sharp", Curve, Into<&R::sharp>, "push away from the reference, by focus", WhenSet, "FilterMode"},
    {"EdgeDetect", Curve, Into<&R::edgeDetect>, "share of the push, by edge value", WhenSet, "FilterMode"},
    {"EdgeCurve", Curve, Into<&R::edgeCurve>, "the push, by difference from the reference", WhenSet, "FilterMode"},
    {"EmsLength", Real, 0, 1, 0, Into<&R::emsLength>, "least-variance walk length x base stroke (0: none)", WhenSet,
     "FilterMode"},
    {"EmsMinFocus", Whole, 0, 256, 0, Into<&R::emsMinFocus>, "the walk runs above this focus", WhenSet, "EmsLength"},
    {"EmsMinDiff", Whole, 0, 765, 0, Into<&R::emsMinDiff>, "... and this difference from the reference", WhenSet,
     "EmsLength"},
    {"EmsProtect", Whole, 0, 255, 0, Into<&R::emsProtect>, "difference that ends a walk past its middle", WhenSet,
     "EmsLength"},
    {"EmsNumVec", Whole, 0, 8, 0, Into<&R::emsNumVec>, "directions walked (0: all 8)", WhenSet, "EmsLength"},
    {"EmsContrast", Curve, Into<&R::emsContrast>, "push from the walks' mean (none)", Optional},
};

}  // namespace filter_rows

inline constexpr engine::RecordKeys<FocusPlaneKeys> kFocusPlaneKeys{"Low", filter_rows::kFocusRows};
inline constexpr engine::RecordKeys<FilterKeys> kFilterKeys{"Low", filter_rows::kRows};

}  // namespace canvora::engine2
