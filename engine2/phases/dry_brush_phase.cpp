/*
 * Filters between the two canvases and then flips them; a step stopped at its progress report
 * returns 0 before the flip.
 */
#include "engine2/expert_base.h"
#include "engine2/progress_span.h"

namespace canvora::engine2 {

int ExpertBase::DryBrushStep(int target, const LevelTable& contrast, const DryBrushRuns& runs) {
    DryBrushFilter(context.Back(), context.Front(), contrast, runs, context.cancel);
    ProgressSpan progress(*this, target, 1);
    if (!progress.Advance()) return 0;
    context.Flip();
    return 1;
}

}  // namespace canvora::engine2
