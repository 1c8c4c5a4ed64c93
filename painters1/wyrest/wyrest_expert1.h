// Wyrest, traced lines over a shaded ground: the painter class of Wyrest.ka1 and its step program.
#pragma once

#include <memory>

#include "painters1/common/colour_step.h"
#include "painters1/common/form_step.h"
#include "painters1/common/line_steps.h"
#include "painters1/common/painter_expert1.h"
#include "painters1/common/step_not_built.h"

namespace canvora::painters1 {

class WyrestExpert1 : public PainterExpert1<WyrestExpert1> {
public:
    explicit WyrestExpert1(const std::string& folder) : PainterExpert1(folder, kBuiltInPainter) {}

    void Clear() override;

    static std::span<const Row> Program() {
        static constexpr Row steps[] = {
            {"GateIn", 20, &WyrestExpert1::GateIn},
            {"Low", 25, &WyrestExpert1::Low},
            {"Focus", 30, &WyrestExpert1::Focus},
            {"Form", 40, &WyrestExpert1::Form},
            {"Lines", 60, &WyrestExpert1::Lines},
            {"Color", 70, &WyrestExpert1::Color},
            {"Ground", 85, &WyrestExpert1::Ground},
            {"LinesFinish", 100, &WyrestExpert1::LinesFinish},
        };
        return steps;
    }

    // Input conditioning and focus.
    int GateIn(int target);

    // Colour, form, material and contrast.
    int Form(int target) { return FormStep(*this, target, kWyrestForm); }
    int Color(int target) { return ColourStep(*this, target, kWyrestColour); }

    // Ground, strokes, lines and regions.
    int Lines(int target) { return TraceLinesStep(*this, tracer, target, kWyrestLines); }
    int Ground(int target);
    int LinesFinish(int target) { return FinishLinesStep(*this, tracer, target); }

private:
    std::unique_ptr<engine1::TraceDrawer1> tracer;  // made by Lines, dropped by LinesFinish
};

}  // namespace canvora::painters1
