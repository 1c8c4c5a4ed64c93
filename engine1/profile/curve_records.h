// Curve records of the skill-1 engine: the shared CurveTable filled either
// from the profile (values at the slider through the 10/50/90 anchors) or
// from a step's built-in values, with the tuning aids skill-1 records carry
// (a step size, minimum and maximum per value, read by no step).
#pragma once

#include <array>

#include "engine/curves/curve_table.h"
#include "engine/profile/profile_resource.h"

namespace canvora::engine1 {

struct CurveTuning {
    std::array<double, 4> steps;
    std::array<double, 4> minima;
    std::array<double, 4> maxima;
};

// The tuning aids every profile curve gets.
inline constexpr CurveTuning kProfileCurveTuning{
    {0.01, 0.1, 0.1, 0.1}, {-1000.0, -1.0, -100.0, -100.0}, {1000.0, 2.0, 100.0, 100.0}};

// The tuning aids of a built-in logistic record (kind 3).
inline constexpr CurveTuning kBuiltInLogisticTuning{{0.01, 0.1, 0.01, 0.01}, {0, 0, 0, 0}, {5, 1, 1, 1}};

// Gives a record read from the profile the profile tuning.
void SetProfileTuning(engine::CurveTable* out);

// Fills out from the curve "key V1".."key V4" of section at the slider
// (a plain key or its anchors "<-4>", "<0>", "<4>" at 10, 50, 90; missing
// values read 0), with name key, count 4, kind and the profile tuning, and
// builds its table. Returns 1.
int ReadProfileCurve(const engine::ProfileResource& profile, engine::CurveTable* out, const char* section,
                     const char* key, int slider, int kind);

// Fills a built-in record: name, count 4, kind, V1..V4 and tuning; then builds
// its table (a kind outside 1..8 leaves the table as it was).
void FillCurve(engine::CurveTable* out, const char* name, int kind, const std::array<double, 4>& values,
               const CurveTuning& tuning);

// A built-in logistic record (kind 3) with its table, made afresh.
engine::CurveTable BuiltInLogistic(const char* name, const std::array<double, 4>& values);

}  // namespace canvora::engine1
