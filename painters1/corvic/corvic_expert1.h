// Corvic, traced lines over washes that run back: the painter class of
// Corvic.ka1 and its step program.
#pragma once

#include <memory>

#include <array>

#include "engine/curves/curve_table.h"
#include "painters1/common/colour_step.h"
#include "painters1/common/form_step.h"
#include "painters1/common/line_steps.h"
#include "painters1/common/material_step.h"
#include "painters1/common/painter_expert1.h"

struct MaterialData;

namespace canvora::painters1 {

// What Corvic's back-run bleeds with: the weight and loop tables by focus,
// the loop count and the ring's radius.
struct CorvicBackRunValues {
    engine::CurveTable weights;
    std::array<int, 256> loops{};
    int count = 0;
    int radius = 1;
};

class CorvicExpert1 : public PainterExpert1<CorvicExpert1> {
public:
    explicit CorvicExpert1(const std::string& folder) : PainterExpert1(folder, kBuiltInPainter) {}

    void Clear() override;

    static std::span<const Row> Program() {
        static constexpr Row steps[] = {
            {"GateIn", 20, &CorvicExpert1::GateIn},
            {"Low", 25, &CorvicExpert1::Low},
            {"Focus", 30, &CorvicExpert1::Focus},
            {"Form", 40, &CorvicExpert1::Form},
            {"Lines", 50, &CorvicExpert1::Lines},
            {"Color", 60, &CorvicExpert1::Color},
            {"BackRun", 80, &CorvicExpert1::BackRun},
            {"GateOut", 90, &CorvicExpert1::GateOut},
            {"LinesFinish", 100, &CorvicExpert1::LinesFinish},
        };
        return steps;
    }

    // Input conditioning and focus.
    int GateIn(int target);

    // Colour, form, material and contrast.
    int Form(int target) { return FormStep(*this, target, kCorvicForm); }
    int Color(int target) { return ColourStep(*this, target, kCorvicColour); }
    int GateOut(int target) { return WightGateOut(*this, target, kCorvicWight); }

    // Ground, strokes, lines and regions.
    int Lines(int target) { return TraceLinesStep(*this, tracer, target, kCorvicLines); }
    int BackRun(int target);
    // At the Color slider and the output's resolution; a material's length
    // percentage scales them. The radius stays within the canvas's longer side.
    static CorvicBackRunValues BackRunValues(int color, int dpi, const MaterialData* material, int longerSide);
    int LinesFinish(int target) { return FinishLinesStep(*this, tracer, target); }

private:
    std::unique_ptr<engine1::TraceDrawer1> tracer;  // made by Lines, dropped by LinesFinish
};

}  // namespace canvora::painters1
