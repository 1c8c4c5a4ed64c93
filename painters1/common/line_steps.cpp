/*
 * Traces lines in one step and draws them in a later one, with the tracer's unique_ptr, held by
 * the caller, as the link between the two. TraceLinesStep builds the focus curves and parameters
 * from a painter's value table, runs the tracer and leaves it filled. FinishLinesStep draws from
 * it and releases it, so it has to come after a successful trace.
 */
#include "painters1/common/line_steps.h"

#include <algorithm>

#include "engine1/profile/curve_records.h"
#include "engine1/profile/interpolate_slider.h"
#include "support/ka_failure.h"

namespace canvora::painters1 {

// The initializers follow the field order of LineTracingCurves; all five have the same type, so a
// swap would still compile.
LineTracingCurves LineCurvesOf(const LineTracingValues& v) {
    return {engine1::BuiltInLogistic("Spot Size per Focus", v.spotSize),
            engine1::BuiltInLogistic("Min Length/Focus", v.minLength),
            engine1::BuiltInLogistic("Line Pel Size/Focus", v.pelSize),
            engine1::BuiltInLogistic("Line Wight/Focus", v.wight),
            engine1::BuiltInLogistic("Line Speed/Focus", v.speed)};
}

engine1::TraceParams1 LineTracingParams(const LineTracingValues& v, int touch, const LineTracingCurves& curves) {
    // With kWyrestLines, Touch 50 gives the middle anchors: radius 90, divisor 150 and deviation
    // 150.
    const auto at = [touch](const SliderAnchors& a) { return engine1::TruncatedSlider(a.low, a.mid, a.high, touch); };
    engine1::TraceParams1 p;
    p.mode = engine1::TraceParams1::kEdges;
    p.profile = static_cast<int>(v.profile);
    p.threshold = v.threshold;
    p.focusLow = 0;
    p.focusHigh = 256;
    p.windowSharp = 2;
    p.windowSoft = v.windowSoft;
    p.minLength = 50;
    p.maxPoints = 50000;
    p.minRadius = 15;
    p.maxRadius = at(v.maxRadius);
    p.densityInfluence = 50;
    p.taper = v.taper;
    // The floor holds when the slider runs past its outer anchors: the divisor stays at 1 or more
    // for kWyrestLines and 10 or more for kCorvicLines, so it cannot reach zero.
    p.strengthDivisor = std::max(v.leastDivisor, at(v.divisor));
    p.deviation = std::max(v.leastDeviation, at(v.deviation));
    // These are bare pointers into curves, which must outlive every use of the returned
    // parameters.
    p.spotSize = curves.spotSize.table.data();
    p.minLengthTable = curves.minLength.table.data();
    p.pelSizeTable = curves.pelSize.table.data();
    p.wightTable = curves.wight.table.data();
    p.speedTable = curves.speed.table.data();
    return p;
}

int TraceLinesStep(engine1::ExpertBase1& painter, std::unique_ptr<engine1::TraceDrawer1>& tracer, int target,
                   const LineTracingValues& values) {
    engine1::PaintContext1& c = painter.Context();
    tracer = std::make_unique<engine1::TraceDrawer1>(c);
    const LineTracingCurves curves = LineCurvesOf(values);
    // A canvas with no line to trace still paints on (LinesFinish then draws
    // nothing); a cancel while the tracer reads the picture stops the run as
    // a report would; a tracer that could not bind the pictures ends the run.
    const int traced = tracer->Run(LineTracingParams(values, c.Touch, curves));
    if (traced == engine1::TraceDrawer1::kCancelled) {
        // Dropping the tracer here makes a later FinishLinesStep return 0 instead of drawing a
        // partial trace.
        tracer.reset();
        return 0;
    }
    if (traced != 1) support::RaiseFailure(support::kOutOfMemory);
    engine1::ProgressSpan progress(painter, target, 1);
    if (!progress.Advance()) return 0;
    progress.Finish();
    return 1;
}

int FinishLinesStep(engine1::ExpertBase1& painter, std::unique_ptr<engine1::TraceDrawer1>& tracer, int target) {
    if (!tracer) return 0;
    tracer->DrawAll(1);
    // Released before the report, so a cancel there leaves no tracer behind.
    tracer.reset();
    engine1::ProgressSpan progress(painter, target, 1);
    if (!progress.Advance()) return 0;
    progress.Finish();
    return 1;
}

}  // namespace canvora::painters1
