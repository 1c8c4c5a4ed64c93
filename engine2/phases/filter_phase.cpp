// The Filter phase: the focus plane at canvas size through the "Focus" curve
// (Focus slider), then, when "FilterMode" asks for it, one filter pass from
// the front canvas into the back one (section "Low", Touch slider).
#include "engine2/phases/filter_phase.h"

#include <algorithm>

#include "engine/curves/curve_table.h"
#include "engine2/analysis/abstract.h"
#include "engine2/progress_span.h"
#include "support/plain_number.h"

namespace canvora::engine2 {
namespace {

constexpr const char* kSection = "Low";
constexpr int kLogisticCurve = 3;

}  // namespace

FilterPassParams ReadFilterPassParams(ExpertBase& expert, int filterMode) {
    const PaintContext& context = expert.Context();
    const int slider = context.Touch;
    auto whole = [&](const char* key) { return support::TruncateToInt(expert.GetValue(slider, kSection, key)); };
    auto curve = [&](const char* key) {
        engine::CurveTable table;
        expert.GetCurve(&table, kSection, key, slider, kLogisticCurve);
        return table.table;
    };

    FilterPassParams p;
    p.useHsv = filterMode == 2 || filterMode == 4;
    p.hueStep = filterMode >= 2;
    p.spot = whole("Spot");
    const double length = expert.GetValue(slider, kSection, "EmsLength");
    p.emsMinFocus = length == 0 ? 256 : whole("EmsMinFocus");
    p.emsMinDiff = whole("EmsMinDiff");
    p.emsLength = support::TruncateToInt(context.baseStrokeSize * length);
    p.emsProtect = whole("EmsProtect");
    p.emsNumVec = whole("EmsNumVec");
    p.smooth = curve("Smooth");
    p.sharp = curve("Sharp");
    p.edgeDetect = curve("EdgeDetect");
    p.edgeCurve = curve("EdgeCurve");
    if (const ByteCurve contrast = curve("EmsContrast"); contrast[255] > 0) p.emsContrast = contrast;
    return p;
}

int ExpertBase::Filter(int target) {
    context.SetTag("Filter");
    ProgressSpan progress(*this, target, 2);

    engine::CurveTable focus;
    GetCurve(&focus, kSection, "Focus", context.Focus, kLogisticCurve);
    abstract->CopyIntoRealFocus(focus.table.data());
    if (!progress.Advance()) return 0;

    const int filterMode = support::TruncateToInt(GetValue(context.Touch, kSection, "FilterMode"));
    if (filterMode <= 0) {
        progress.Finish();
        return 1;
    }
    FilterPass(&context).Apply(ReadFilterPassParams(*this, filterMode));
    if (!progress.Advance()) return 0;
    context.Flip();
    progress.Finish();
    return 1;
}

}  // namespace canvora::engine2
