// Harlix, knife strokes in the wedge directions of the picture: the painter
// class of Harlix.ka1 and its step program.
#pragma once

#include <memory>

#include "engine1/regions/ground_painter.h"
#include "painters1/common/colour_step.h"
#include "painters1/common/form_step.h"
#include "painters1/common/material_step.h"
#include "painters1/common/painter_expert1.h"
#include "painters1/common/brush_steps.h"
#include "painters1/common/ground_steps.h"

namespace canvora::painters1 {

// Runs a painting as a fixed table of steps, each row naming a method and, for the strokes, a pass
// number. The methods are thin: they hand this painter, the target and a Harlix settings table to
// shared step functions. The one state kept here is the ground painter, which Ground creates and
// Emboss later reads, so Ground has to come first in the table; Clear drops it.
class HarlixExpert1 : public PainterExpert1<HarlixExpert1> {
public:
    explicit HarlixExpert1(const std::string& folder) : PainterExpert1(folder, "Harlix") {}

    void Clear() override;
    static std::span<const Row> Program() {
        static constexpr Row steps[] = {
            {"GateIn", 20, &HarlixExpert1::GateIn},
            {"Low", 30, &HarlixExpert1::Low},
            {"Focus", 40, &HarlixExpert1::Focus},
            {"Form", 60, &HarlixExpert1::Form},
            {"Color", 70, &HarlixExpert1::Color},
            {"Ground", 74, &HarlixExpert1::Ground},
            {"Brush", 76, &HarlixExpert1::Brush, 1},
            {"Brush", 78, &HarlixExpert1::Brush, 2},
            {"Brush", 80, &HarlixExpert1::Brush, 3},
            {"Brush", 82, &HarlixExpert1::Brush, 4},
            {"Brush", 84, &HarlixExpert1::Brush, 5},
            {"Brush", 86, &HarlixExpert1::Brush, 6},
            {"BrushBack", 88, &HarlixExpert1::BrushBack},
            {"Emboss", 95, &HarlixExpert1::Emboss},
            {"GateOut", 100, &HarlixExpert1::GateOut},
        };
        // The span points into the array, which must stay static to outlive this call.
        return steps;
    }
    static std::span<const PhaseReads> OwnReads();

    // Input conditioning and focus.
    int GateIn(int target);
    int Focus(int target);

    // Colour, form, material and contrast.
    int Form(int target) { return FormStep(*this, target, kHarlixForm); }
    int Color(int target) { return ColourStep(*this, target, kHarlixColour); }
    int GateOut(int target) { return WightGateOut(*this, target, kHarlixWight); }

    // Ground, strokes, lines and regions.
    int Ground(int target) { return ProfileGround(*this, ground, target, GroundOrder::StatsBeforeSecondReport); }
    // Program supplies k as 1 to 6. The helper takes k before target, the reverse of this method,
    // and since both are int a swap would still compile.
    int Brush(int target, int k) { return ProfileBrush(*this, k, target, kHarlixBrushes); }
    int BrushBack(int target) { return ProfileBrushBack(*this, target, kHarlixBrushes); }
    // Lends the ground painter without giving up ownership; the pointer is null if Ground has not
    // run since Clear.
    int Emboss(int target) { return ProfileEmboss(*this, ground.get(), target, kHarlixEmboss); }

private:
    std::unique_ptr<engine1::GroundPainter> ground;  // made by Ground
};

}  // namespace canvora::painters1
