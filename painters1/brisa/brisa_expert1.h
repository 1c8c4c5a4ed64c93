// Brisa, string-like strokes over a textured ground: the painter class of
// Brisa.ka1 and its step program.
#pragma once

#include <memory>

#include "engine1/analysis/abstract_focus.h"
#include "engine1/regions/ground_painter.h"
#include "painters1/common/form_step.h"
#include "painters1/common/painter_expert1.h"
#include "painters1/common/brush_steps.h"
#include "painters1/common/ground_steps.h"

namespace canvora::painters1 {

class BrisaExpert1 : public PainterExpert1<BrisaExpert1> {
public:
    explicit BrisaExpert1(const std::string& folder) : PainterExpert1(folder, "Brisa") {}

    void Clear() override;
    static std::span<const Row> Program() {
        static constexpr Row steps[] = {
            {"GateIn", 10, &BrisaExpert1::GateIn},
            {"Focus", 20, &BrisaExpert1::Focus},
            {"Form", 30, &BrisaExpert1::Form},
            {"Color", 40, &BrisaExpert1::Color},
            {"Ground", 50, &BrisaExpert1::Ground},
            {"GroundMaterial", 55, &BrisaExpert1::GroundMaterial},
            {"Brush", 65, &BrisaExpert1::Brush, 1},
            {"Brush", 70, &BrisaExpert1::Brush, 2},
            {"Brush", 75, &BrisaExpert1::Brush, 3},
            {"Brush", 80, &BrisaExpert1::Brush, 4},
            {"BrushBack", 85, &BrisaExpert1::BrushBack},
            {"Emboss", 95, &BrisaExpert1::Emboss},
            {"GateOut", 100, &BrisaExpert1::GateOut},
        };
        return steps;
    }
    static std::span<const PhaseReads> OwnReads();

    // Input conditioning and focus.
    int GateIn(int target);
    int Focus(int target);

    // The last slot, kept in the program: it paints nothing and leaves the percent.
    int GateOut(int) { return 1; }

    // Colour, form, material and contrast.
    int Form(int target) { return FormStep(*this, target, kBrisaForm, &focusPoints); }

    // Ground, strokes, lines and regions.
    int Ground(int target) { return ProfileGround(*this, ground, target, GroundOrder::Halves); }
    int GroundMaterial(int target) { return BrisaGroundMaterial(*this, target); }
    int Brush(int target, int k) { return ProfileBrush(*this, k, target, kBrisaBrushes); }
    int BrushBack(int target) { return ProfileBrushBack(*this, target, kBrisaBrushes); }
    int Emboss(int target) { return ProfileEmboss(*this, ground.get(), target, kBrisaEmboss); }

private:
    std::unique_ptr<engine1::GroundPainter> ground;  // made by Ground
    engine1::FocusPoints focusPoints;  // found by Focus, zoomed toward by Form
};

}  // namespace canvora::painters1
