/*
 * Fills a fresh curve record of kind 3 from four values and the shared built-in tuning, returned
 * by value.
 */
#include "painters1/common/built_in_curve.h"

#include "engine1/profile/curve_records.h"

namespace canvora::painters1 {

engine::CurveTable BuiltInCurve(const char* name, const std::array<double, 4>& values) {
    engine::CurveTable curve;
    engine1::FillCurve(&curve, name, 3, values, engine1::kBuiltInLogisticTuning);
    return curve;
}

}  // namespace canvora::painters1
