/*
 * Copies a curve's numbers and tuning into a shared CurveTable and has its byte table built from
 * them. For profile curves the ProfileResource supplies values and table once the tuning is set;
 * built-in curves are filled wholly here.
 */
#include "engine1/profile/curve_records.h"

#include <algorithm>

#include "engine/curves/byte_table.h"
#include "engine1/profile/interpolate_slider.h"

namespace canvora::engine1 {

namespace {

void SetTuning(engine::CurveTable* out, const CurveTuning& tuning) {
    std::copy(tuning.steps.begin(), tuning.steps.end(), out->steps.begin());
    std::copy(tuning.minima.begin(), tuning.minima.end(), out->minima.begin());
    std::copy(tuning.maxima.begin(), tuning.maxima.end(), out->maxima.begin());
}

}  // namespace

void SetProfileTuning(engine::CurveTable* out) { SetTuning(out, kProfileCurveTuning); }

int ReadProfileCurve(const engine::ProfileResource& profile, engine::CurveTable* out, const char* section,
                     const char* key, int slider, int kind) {
    // SetTuning writes through its pointer without a check, so a null out has to skip it.
    if (out) SetProfileTuning(out);
    return profile.GetCurve(out, section, key, slider, kind, &AnchorsAtTenFiftyNinety);
}

void FillCurve(engine::CurveTable* out, const char* name, int kind, const std::array<double, 4>& values,
               const CurveTuning& tuning) {
    if (!out) return;
    out->SetName(name);
    out->count = 4;
    out->kind = kind;
    std::copy(values.begin(), values.end(), out->values.begin());
    SetTuning(out, tuning);
    // The table is derived from kind and values, so the build has to come after them.
    engine::ByteTable().FromCurve(out);
}

engine::CurveTable BuiltInLogistic(const char* name, const std::array<double, 4>& values) {
    engine::CurveTable record;
    FillCurve(&record, name, 3, values, kBuiltInLogisticTuning);
    return record;
}

}  // namespace canvora::engine1
