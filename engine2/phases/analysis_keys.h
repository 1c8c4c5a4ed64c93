// Section "Abstract" (Focus slider): what the analysis phase reads.
#pragma once

#include "engine/profile/profile_key.h"

namespace canvora::engine2 {

struct AbstractKeys {
    int pointCount;   // automatic focus points searched (0: none)
    int pointGrid;    // cells per side of the search
    int pointFocus;   // least focus of a point's cell
    int pointValue;   // least strength of a point
    int pointBottom;  // percent by which points low in the picture weaken
    double ellipse;   // pull of the focus toward the middle
};

namespace abstract_rows {
using enum engine::KeyKind;
using enum engine::KeyNeed;
using engine::Into;
using R = AbstractKeys;

inline constexpr engine::ProfileKey kRows[] = {
    {"FpNum", Whole, 0, 256, 0, Into<&R::pointCount>, "automatic focus points searched (0: none)"},
    {"FpScale", Whole, 1, 64, 1, Into<&R::pointGrid>, "cells per side of the focus-point search", WhenSet, "FpNum"},
    {"FpMinF", Whole, 180, 240, 180, Into<&R::pointFocus>, "least focus of a focus point's cell", WhenSet, "FpNum"},
    {"FpMinV", Whole, 12, 255, 12, Into<&R::pointValue>, "least strength of a focus point", WhenSet, "FpNum"},
    {"FpBtm", Whole, 10, 1000, 10, Into<&R::pointBottom>, "percent by which points low in the picture weaken",
     WhenSet, "FpNum"},
    {"Ellipse", Real, 0, 1, 0, Into<&R::ellipse>, "pull of the focus toward the picture's middle"},
};

}  // namespace abstract_rows

inline constexpr engine::RecordKeys<AbstractKeys> kAbstractKeys{"Abstract", abstract_rows::kRows};

}  // namespace canvora::engine2
