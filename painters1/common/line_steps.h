// The inked lines of Wyrest and Corvic: the Lines step traces the edges of
// the formed canvas and keeps the lines in a tracer that stays with the
// painter; LinesFinish, the program's last step, draws them over everything
// painted in between and drops the tracer. Each painter gives its numbers
// in a LineTracingValues table; three of them follow the Touch slider.
#pragma once

#include <array>
#include <memory>

#include "engine/curves/curve_table.h"
#include "engine1/expert_base1.h"
#include "engine1/trace/trace_drawer1.h"
#include "engine1/trace/trace_params1.h"

namespace canvora::painters1 {

struct SliderAnchors {
    double low, mid, high;  // at slider 10, 50, 90
};

struct LineTracingValues {
    engine1::LineProfile1 profile;
    int threshold;       // least window step that opens an edge run
    int windowSoft;      // window length at spot size 0 (the sharpest window is 2)
    int taper;           // traced points below which a line's width grows
    SliderAnchors maxRadius, divisor, deviation;  // by Touch
    int leastDivisor, leastDeviation;
    // Logistic curves (gain, centre, low, high) by focus.
    std::array<double, 4> spotSize, minLength, pelSize, wight, speed;
};

inline constexpr LineTracingValues kWyrestLines{
    engine1::LineProfile1::Swelling, 20, 10, 250,
    {80, 90, 100}, {200, 150, 100}, {100, 150, 200}, 1, 0,
    {0.03, 0.5, 0.0, 1.0}, {0.03, 0.7, 1.0, 0.4}, {0.03, 1.0, 1.0, 0.0}, {0.0, 1.0, 1.0, 1.0}, {0.03, 0.7, 1.0, 0.0}};

inline constexpr LineTracingValues kCorvicLines{
    engine1::LineProfile1::Rising, 15, 15, 50,
    {40, 80, 100}, {100, 50, 30}, {30, 50, 200}, 10, 10,
    {0.03, 0.9, 0.1, 1.0}, {0.03, 0.7, 0.01, 1.0}, {0.04, 0.7, 0.01, 0.1}, {0.0, 1.0, 0.01, 1.0}, {0.05, 1.0, 0.01, 0.5}};

// The curves of one Lines step; they live as long as the tracing.
struct LineTracingCurves {
    engine::CurveTable spotSize, minLength, pelSize, wight, speed;
};
LineTracingCurves LineCurvesOf(const LineTracingValues& values);

// The tracer's parameters at the Touch slider, reading curves' tables.
engine1::TraceParams1 LineTracingParams(const LineTracingValues& values, int touch, const LineTracingCurves& curves);

// Lines: makes the tracer on the painter's context and traces the canvas
// into it, then reports the target. 0 when cancelled, also while tracing.
int TraceLinesStep(engine1::ExpertBase1& painter, std::unique_ptr<engine1::TraceDrawer1>& tracer, int target,
                   const LineTracingValues& values);
// LinesFinish: draws the kept lines darkening the canvas, reports the target
// and drops the tracer. 0 when cancelled or when no Lines step made a tracer.
int FinishLinesStep(engine1::ExpertBase1& painter, std::unique_ptr<engine1::TraceDrawer1>& tracer, int target);

}  // namespace canvora::painters1
