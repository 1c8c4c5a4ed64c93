// Section "Detail" (Touch slider): what the detail phase reads.
#pragma once

#include "engine/curves/curve_table.h"
#include "engine/profile/profile_key.h"

namespace canvora::engine2 {

struct DetailKeys {
    engine::CurveTable wight;  // weight of the edges brought back, by focus
    engine::CurveTable edge;   // how far back, by colour edge strength
    // Each of these counts only when the profile gives it.
    engine::CurveTable diff, red, green, blue;
};

namespace detail_rows {
using enum engine::KeyKind;
using enum engine::KeyNeed;
using engine::Into;
using R = DetailKeys;

inline constexpr engine::ProfileKey kRows[] = {
    {"Wight", Curve, Into<&R::wight>, "weight of the edges brought back, by focus"},
    {"Edge", Curve, Into<&R::edge>, "how far back, by colour edge strength"},
    {"Diff", Curve, Into<&R::diff>, "limit of the difference from the picture, by focus (none)", Optional},
    {"R", Curve, Into<&R::red>, "tone of the red brought back (none: as it was)", Optional},
    {"G", Curve, Into<&R::green>, "tone of the green", Optional},
    {"B", Curve, Into<&R::blue>, "tone of the blue", Optional},
};

}  // namespace detail_rows

inline constexpr engine::RecordKeys<DetailKeys> kDetailKeys{"Detail", detail_rows::kRows};

}  // namespace canvora::engine2
