// The numbers of the painters that take them from their code: a logistic
// curve record filled afresh in every run, and a level at a slider.
#pragma once

#include <array>

#include "engine/curves/curve_table.h"

namespace canvora::painters1 {

// The record name, kind 3, values V1..V4 and the built-in tuning, its table built.
engine::CurveTable BuiltInCurve(const char* name, const std::array<double, 4>& values);

}  // namespace canvora::painters1
