// Simmo, an impasto of knife strokes over an embossed ground: the painter
// class of Simmo.ka1 and its step program.
#pragma once

#include <memory>

#include "engine1/analysis/abstract_focus.h"
#include "engine1/regions/ground_painter.h"
#include "painters1/common/colour_step.h"
#include "painters1/common/form_step.h"
#include "painters1/common/material_step.h"
#include "painters1/common/painter_expert1.h"
#include "painters1/common/brush_steps.h"
#include "painters1/common/ground_steps.h"

namespace canvora::painters1 {

// Two members carry results from one step to a later one: Focus fills focusPoints for Form, and
// Ground makes the painter that Emboss uses after the brush passes. Moving a row of Program across
// one of these pairs would hand the later step an empty or stale value.
class SimmoExpert1 : public PainterExpert1<SimmoExpert1> {
public:
    explicit SimmoExpert1(const std::string& folder) : PainterExpert1(folder, "Simmo") {}

    void Clear() override;
    // The numbers rise down the table and end at 100. A fourth value is the extra argument of the
    // method, so Brush runs with k = 1 to 6, one row each.
    static std::span<const Row> Program() {
        static constexpr Row steps[] = {
            {"GateIn", 20, &SimmoExpert1::GateIn},
            {"Focus", 30, &SimmoExpert1::Focus},
            {"Form", 50, &SimmoExpert1::Form},
            {"Color", 60, &SimmoExpert1::Color},
            {"Ground", 70, &SimmoExpert1::Ground},
            {"Brush", 72, &SimmoExpert1::Brush, 1},
            {"Brush", 74, &SimmoExpert1::Brush, 2},
            {"Brush", 76, &SimmoExpert1::Brush, 3},
            {"Brush", 78, &SimmoExpert1::Brush, 4},
            {"Brush", 80, &SimmoExpert1::Brush, 5},
            {"Brush", 82, &SimmoExpert1::Brush, 6},
            {"BrushBack", 84, &SimmoExpert1::BrushBack},
            {"Emboss", 90, &SimmoExpert1::Emboss},
            {"GateOut", 100, &SimmoExpert1::GateOut},
        };
        return steps;
    }
    // A step that starts reading another key set needs it added to its entry here as well.
    static std::span<const PhaseReads> OwnReads();

    // Input conditioning and focus.
    int GateIn(int target);
    // Writes focusPoints through AnalysedFocus; after Clear and before this step they hold their
    // default value.
    int Focus(int target);

    // Colour, form, material and contrast.
    int Form(int target) { return FormStep(*this, target, kSimmoForm, &focusPoints); }
    int Color(int target) { return ColourStep(*this, target, kSimmoColour); }
    int GateOut(int target) { return WightGateOut(*this, target, kSimmoWight); }

    // Ground, strokes, lines and regions.
    int Ground(int target) { return ProfileGround(*this, ground, target, GroundOrder::StatsAfterSecondReport); }
    int Brush(int target, int k) { return ProfileBrush(*this, k, target, kSimmoBrushes); }
    // Takes the same kSimmoBrushes as the six Brush passes, so a change to those settings reaches
    // both.
    int BrushBack(int target) { return ProfileBrushBack(*this, target, kSimmoBrushes); }
    // Emboss only borrows the pointer: the ground stays owned by this object, and the pointer is
    // null if Ground has not made one.
    int Emboss(int target) { return ProfileEmboss(*this, ground.get(), target, kSimmoEmboss); }

private:
    std::unique_ptr<engine1::GroundPainter> ground;  // made by Ground
    engine1::FocusPoints focusPoints;  // found by Focus, zoomed toward by Form
};

}  // namespace canvora::painters1
