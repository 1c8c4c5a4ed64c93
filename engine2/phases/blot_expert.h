// The frame of the blot painters: they trace pen lines first (TracingExpert),
// then let colour bleed in blots (section "Blot", Touch slider), some also
// drifting each pixel toward its most saturated neighbour, and draw the
// lines last.
#pragma once

#include <vector>

#include "engine2/passes/blot_keys.h"
#include "engine2/trace/tracing_expert.h"

namespace canvora::engine2 {

class BlotExpert : public TracingExpert {
public:
    using TracingExpert::TracingExpert;

    // The blots on the front canvas, in place; reports the target in one
    // step. 0 when cancelled.
    int Blot(int target);
    // The blots, then, on pictures large enough (base stroke size x 0.0015
    // runs of at least 1), the drift toward the most saturated neighbour.
    int BlotAndDiffuse(int target);

private:
    // The blots; 1 when done, 0 when cancelled (a refusal raises).
    int Blots();
    // done as a pass returned it, raising when the pass refused.
    int Done(int done) const;
};

// The tables each of BlotExpert's phases reads, and TracingExpert's.
template <typename Painter>
std::vector<engine::PhaseReads<Painter>> EnginePhaseReads(const BlotExpert*) {
    std::vector<engine::PhaseReads<Painter>> phases =
        EnginePhaseReads<Painter>(static_cast<const TracingExpert*>(nullptr));
    phases.insert(phases.end(), {
                                    {&BlotExpert::Blot, {&kBlotKeys}},
                                    {&BlotExpert::BlotAndDiffuse, {&kBlotKeys, &kDiffuseKeys}},
                                });
    return phases;
}

}  // namespace canvora::engine2
