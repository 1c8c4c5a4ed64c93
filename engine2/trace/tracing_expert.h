// The frame of the painters that trace pen lines early and draw them late:
// one trace drawer per painting (made by Setup, dropped by Clear), the
// shared Trace phase that fills its parameter record from section "Trace"
// and traces the front canvas's luminance edges, and the Draw steps that lay
// the kept lines on the front canvas, after other phases have repainted it.
// A painter says how its pen runs along a line (TraceStyle) in its
// constructor and names these phases in its program.
#pragma once

#include <memory>
#include <vector>

#include "engine2/expert_base.h"
#include "engine2/phase_reads.h"
#include "engine2/trace/trace_drawer.h"
#include "engine2/trace/trace_keys.h"
#include "engine2/trace/trace_params.h"

namespace canvora::engine2 {

// A painter's own shape of its lines.
struct TraceStyle {
    TraceWidth width = TraceWidth::Constant;
    double cornerLow = 0.0;   // cosine above which a corner is sharpened
    double cornerHigh = 0.0;  // cosine of the strongest sharpening (no corners unless above cornerLow)
};

// The drawer's record for luminance edges from the keys of section "Trace"
// and the painter's style.
TraceParams TraceParamsOf(const TraceKeys& keys, const TraceStyle& style);

class TracingExpert : public ExpertBase {
public:
    using ExpertBase::ExpertBase;

    int Setup() override;
    void Clear() override;

    // Traces the luminance edges of the front canvas into the drawer
    // (section "Trace", Touch slider), then reports the target in one step.
    // 0 when cancelled.
    int Trace(int target);
    // Draws the kept lines onto the front canvas with the saturation and
    // value shift of section "Draw" (Touch slider; both 0: black lines),
    // then reports the target. 0 when cancelled.
    int DrawLines(int target);
    // The same with black lines, reading no profile.
    int DrawBlackLines(int target);

protected:
    TraceStyle traceStyle;

private:
    int DrawWith(int target, int croma, int light);

    std::unique_ptr<TraceDrawer> drawer_;
    TraceParams params_;  // lives as long as the drawer's lines
};

// The tables each of TracingExpert's phases reads, and ExpertBase's.
template <typename Painter>
std::vector<engine::PhaseReads<Painter>> EnginePhaseReads(const TracingExpert*) {
    std::vector<engine::PhaseReads<Painter>> phases = EnginePhaseReads<Painter>(static_cast<const ExpertBase*>(nullptr));
    phases.insert(phases.end(), {
                                    {&TracingExpert::Trace, {&kTraceKeys}},
                                    {&TracingExpert::DrawLines, {&kLineDrawKeys}},
                                });
    return phases;
}

}  // namespace canvora::engine2
