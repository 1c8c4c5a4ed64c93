/*
 * Carries a painter's lines from tracing to drawing through one shared drawer. Setup makes it,
 * Trace fills it from the profile and the painter's style, and the draw phases later lay its lines
 * on the front canvas. The phases use the drawer unchecked, so they may run only between a
 * successful Setup and Clear.
 */
#include "engine2/trace/tracing_expert.h"

#include <algorithm>

#include "engine2/progress_span.h"

namespace canvora::engine2 {

TraceParams TraceParamsOf(const TraceKeys& keys, const TraceStyle& style) {
    TraceParams p;
    p.mode = TraceParams::kLuminanceEdges;
    p.maxPoints = 50000;
    p.widthMode = static_cast<int>(style.width);
    p.cornerLow = style.cornerLow;
    p.cornerHigh = style.cornerHigh;
    p.detect = keys.detect;
    p.minSpot = keys.minSpot;
    p.maxSpot = keys.maxSpot;
    p.minLen = keys.minLen;
    p.minPel = keys.minPel;
    p.maxPel = keys.maxPel;
    p.detectP = keys.detectP;
    p.cd = keys.cd;
    p.lenP = keys.lenP;
    p.speed = keys.speed;
    p.detectTable = keys.detectCurve.table;
    p.spotTable = keys.spot.table;
    p.lenTable = keys.len.table;
    p.sizeTable = keys.size.table;
    p.speedTable = keys.speedCurve.table;
    p.wightFTable = keys.wightF.table;
    p.wightDTable = keys.wightD.table;
    return p;
}

int TracingExpert::Setup() {
    const int result = ExpertBase::Setup();
    // The drawer binds the context's canvases, so it is made only once the base Setup has
    // succeeded.
    if (result) drawer_ = std::make_unique<TraceDrawer>(&context);
    return result;
}

void TracingExpert::Clear() {
    ExpertBase::Clear();
    drawer_.reset();
}

int TracingExpert::Trace(int target) {
    params_ = TraceParamsOf(Read(kTraceKeys, context.Touch), traceStyle);
    // Run gives 0 for an unknown mode only and 1 even when cancelled; a cancel shows in Advance
    // below.
    if (!drawer_->Run(params_)) return 0;
    ProgressSpan progress(*this, target, 1);
    if (!progress.Advance()) return 0;
    progress.Finish();
    return 1;
}

int TracingExpert::DrawLines(int target) {
    const LineDrawKeys keys = Read(kLineDrawKeys, context.Touch);
    return DrawWith(target, keys.croma, keys.light);
}

int TracingExpert::DrawBlackLines(int target) { return DrawWith(target, 0, 0); }

int TracingExpert::DrawWith(int target, int croma, int light) {
    // The result is always 1, so it is ignored; Advance tells whether the drawing was cancelled.
    drawer_->DrawAll(context.front, croma, light);
    ProgressSpan progress(*this, target, 1);
    if (!progress.Advance()) return 0;
    progress.Finish();
    return 1;
}

}  // namespace canvora::engine2
