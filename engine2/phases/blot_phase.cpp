#include <algorithm>
#include <cmath>

#include "engine/frame/scale_by_slider.h"
#include "engine2/passes/image_pass.h"
#include "engine2/phases/blot_expert.h"
#include "engine2/progress_span.h"
#include "support/ka_failure.h"

namespace canvora::engine2 {

int BlotExpert::Blots() {
    const BlotKeys keys = Read(kBlotKeys, context.Touch);
    // The material's length percent stretches both reaches.
    const double k = (context.materialData ? context.materialData->lengthPercent : 100) * 0.01;
    BlotParams params;
    params.loops = keys.loops;
    params.abstractLength = engine::ScaleBySliderReal(k * keys.abstLen, 1.0, context.Scale);
    params.realLength = context.baseStrokeSize * k * keys.realLen;
    params.abstractFalloff = keys.abstFrac;
    params.realFalloff = keys.realFrac;
    params.aWight = keys.aWight.table;
    params.aEdge = keys.aEdge.table;
    params.rWight = keys.rWight.table;
    params.rEdge = keys.rEdge.table;
    return Done(ImagePass(&context).Blot(params));
}

int BlotExpert::Done(int done) const {
    // The run made the canvases and the analysis the passes read, so a
    // refusal is a fault of the engine; a cancel only stops the step.
    if (!done && !context.Cancelled()) support::RaiseFailure(support::kUnknownFailure);
    return done;
}

int BlotExpert::Blot(int target) {
    if (!Blots()) return 0;
    return ReachTarget(target);
}

int BlotExpert::BlotAndDiffuse(int target) {
    if (!Blots()) return 0;
    // Large pictures drift over more runs; Diffuse holds them to a few.
    const int runs = std::min(static_cast<int>(context.baseStrokeSize * 0.0015), ImagePass::kMaxDiffuseRuns);
    // The blots, then each run, move the bar by one part.
    ProgressSpan progress(*this, target, 1 + std::max(runs, 0));
    if (!progress.Advance()) return 0;
    if (runs > 0) {
        const DiffuseKeys keys = Read(kDiffuseKeys, context.Touch);
        if (!Done(ImagePass(&context).Diffuse(keys.dWight.table, keys.dEdge.table, runs,
                                             [&progress] { return progress.Advance(); })))
            return 0;
    }
    progress.Finish();
    return 1;
}

}  // namespace canvora::engine2
