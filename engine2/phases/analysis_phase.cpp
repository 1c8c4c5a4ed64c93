// The first step of every painter: the source analysis (or its cached copy),
// the focus map's filters, and the focus points, automatic or the user's.
#include <algorithm>

#include "engine2/analysis/abstract.h"
#include "engine2/expert_base.h"
#include "engine2/phases/analysis_keys.h"
#include "engine2/progress_span.h"

namespace canvora::engine2 {

int ExpertBase::Abstract(int target) {
    context.SetTag("Abstract");
    ProgressSpan progress(*this, target, 5);
    engine2::Abstract& analysis = *abstract;
    const AbstractKeys keys = Read(kAbstractKeys, context.Focus);

    // A cache the load refuses (too short, another analysis size) is no
    // analysis at all: the run then analyses as if there were none.
    const bool loaded = (record->flags & kKaLoadAnalysis) && record->cache &&
                        analysis.Cache(record->cache, record->cacheBytes, 0);
    if (loaded) {
        if (!progress.Advance()) return 0;
    } else {
        if (!analysis.Create()) return 0;
        if (!progress.Advance()) return 0;
        analysis.MaxFilter(5, 0);
        analysis.MinFilter(5, 0);
        if (!progress.Advance()) return 0;
        analysis.Smooth(4, nullptr);
        if (!progress.Advance()) return 0;
        if ((record->flags & kKaStoreAnalysis) && record->cache)
            analysis.Cache(record->cache, record->cacheBytes, 1);
    }

    // FpNum's range is the points the context holds.
    static_assert(abstract_rows::kRows[0].high == kMaxFocusPoints);
    const int userSpots = std::clamp(context.userFocusCount, 0, kMaxFocusSpots);
    if (keys.pointCount > 0 && userSpots == 0) {
        analysis.SearchFocusPoint(keys.pointCount, keys.pointGrid, keys.pointFocus, keys.pointValue, keys.pointBottom);
        if (!progress.Advance()) return 0;
    }

    if (userSpots == 0) {
        analysis.EllipseFilter(keys.ellipse, 0, 255);
        if (!progress.Advance()) return 0;
    } else {
        analysis.User(context.userFocus, userSpots);
        if (!progress.Advance()) return 0;
        // The user's loops become the focus points, in analysis pixels; both
        // count rows from the bottom, as stored.
        const std::int64_t aw = context.analysisWidth, ah = context.analysisHeight;
        const std::int64_t sw = context.canvasWidth, sh = context.canvasHeight;
        for (int i = 0; i < userSpots; ++i) {
            const FocusSpot& spot = context.userFocus[i];
            context.focusX[i] = static_cast<int>(spot.centreX * aw / sw);
            context.focusY[i] = static_cast<int>(spot.centreY * ah / sh);
            context.focusStrength[i] = 255;
        }
        context.focusCount = userSpots;
    }

    progress.Finish();
    return 1;
}

}  // namespace canvora::engine2
