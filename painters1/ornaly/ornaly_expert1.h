// Ornaly, knife passes and shapes over a shaded ground: the painter class of
// Ornaly.ka1 and its step program.
#pragma once

#include <memory>

#include "engine1/regions/ground_painter.h"
#include "painters1/common/form_step.h"
#include "painters1/common/material_step.h"
#include "painters1/common/painter_expert1.h"
#include "painters1/common/brush_steps.h"
#include "painters1/common/ground_steps.h"

namespace canvora::painters1 {

// Paints a ground, seven brush passes over it and then shapes, between input conditioning and a
// closing output step. The steps are mostly thin calls into shared functions, and the ground
// painter is the state they share: Ground fills it, Shape and GateOut borrow it, and Clear drops
// it. Ground therefore has to come before both borrowers.
class OrnalyExpert1 : public PainterExpert1<OrnalyExpert1> {
public:
    explicit OrnalyExpert1(const std::string& folder) : PainterExpert1(folder, kBuiltInPainter) {}

    void Clear() override;
    static std::span<const Row> Program() {
        // Static storage keeps the rows alive after the return, since the span only points at
        // them. The fourth value of a Brush row is its pass, 0 to 6.
        static constexpr Row steps[] = {
            {"GateIn", 20, &OrnalyExpert1::GateIn},
            {"Low", 30, &OrnalyExpert1::Low},
            {"Focus", 40, &OrnalyExpert1::Focus},
            {"Form", 60, &OrnalyExpert1::Form},
            {"Color", 65, &OrnalyExpert1::Color},
            {"Ground", 74, &OrnalyExpert1::Ground},
            {"Brush", 76, &OrnalyExpert1::Brush, 0},
            {"Brush", 78, &OrnalyExpert1::Brush, 1},
            {"Brush", 80, &OrnalyExpert1::Brush, 2},
            {"Brush", 82, &OrnalyExpert1::Brush, 3},
            {"Brush", 84, &OrnalyExpert1::Brush, 4},
            {"Brush", 86, &OrnalyExpert1::Brush, 5},
            {"Brush", 88, &OrnalyExpert1::Brush, 6},
            {"Shape", 95, &OrnalyExpert1::Shape},
            {"GateOut", 100, &OrnalyExpert1::GateOut},
        };
        return steps;
    }

    // Input conditioning and focus.
    int GateIn(int target);

    // Colour, form, material and contrast.
    int Form(int target) { return FormStep(*this, target, kOrnalyForm); }
    // Lends the painter without giving it up; the pointer is null if Ground has made none since
    // the last Clear.
    int GateOut(int target) { return OrnalyGateOut(*this, target, ground.get()); }

    // Ground, strokes, lines and regions.
    int Ground(int target) { return OrnalyGround(*this, ground, target); }
    // The two ints change places in this call, and a mix-up would still compile.
    int Brush(int target, int pass) { return OrnalyBrush(*this, pass, target); }
    int Shape(int target) { return OrnalyShape(*this, ground.get(), target); }

private:
    std::unique_ptr<engine1::GroundPainter> ground;  // made by Ground
};

}  // namespace canvora::painters1
