// The Filter phase: the focus plane at canvas size through the "Focus" curve
// (Focus slider), then, when "FilterMode" asks for it, one filter pass from
// the front canvas into the back one (section "Low", Touch slider).
#include "engine2/phases/filter_phase.h"

#include "engine2/analysis/abstract.h"
#include "engine2/phases/filter_keys.h"
#include "engine2/progress_span.h"
#include "support/plain_number.h"

namespace canvora::engine2 {

FilterPassParams FilterPassParamsOf(const FilterKeys& keys, int filterMode, int baseStrokeSize) {
    FilterPassParams p;
    p.useHsv = filterMode == 2 || filterMode == 4;
    p.hueStep = filterMode >= 2;
    p.spot = keys.spot;
    p.emsMinFocus = keys.emsLength == 0 ? 256 : keys.emsMinFocus;
    p.emsMinDiff = keys.emsMinDiff;
    p.emsLength = support::TruncateToInt(baseStrokeSize * keys.emsLength);
    p.emsProtect = keys.emsProtect;
    p.emsNumVec = keys.emsNumVec;
    p.smooth = keys.smooth.table;
    p.sharp = keys.sharp.table;
    p.edgeDetect = keys.edgeDetect.table;
    p.edgeCurve = keys.edgeCurve.table;
    if (keys.emsContrast.table[255] > 0) p.emsContrast = keys.emsContrast.table;
    return p;
}

FilterPassParams ReadFilterPassParams(ExpertBase& expert, int filterMode) {
    const PaintContext& context = expert.Context();
    return FilterPassParamsOf(expert.Read(kFilterKeys, context.Touch), filterMode, context.baseStrokeSize);
}

int ExpertBase::Filter(int target) {
    context.SetTag("Filter");
    ProgressSpan progress(*this, target, 2);

    abstract->CopyIntoRealFocus(Read(kFocusPlaneKeys, context.Focus).focus.table.data());
    if (!progress.Advance()) return 0;

    const FilterKeys keys = Read(kFilterKeys, context.Touch);
    if (keys.filterMode <= 0) {
        progress.Finish();
        return 1;
    }
    FilterPass(&context).Apply(FilterPassParamsOf(keys, keys.filterMode, context.baseStrokeSize));
    if (!progress.Advance()) return 0;
    context.Flip();
    progress.Finish();
    return 1;
}

}  // namespace canvora::engine2
