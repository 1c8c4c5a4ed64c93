// Quenby, layers of pastel strokes: the painter class of Quenby.ka1 and its step program.
#pragma once

#include "painters1/common/form_step.h"
#include "painters1/common/material_step.h"
#include "painters1/common/painter_expert1.h"
#include "painters1/common/stroke_layers.h"

namespace canvora::painters1 {

class QuenbyExpert1 : public PainterExpert1<QuenbyExpert1> {
public:
    explicit QuenbyExpert1(const std::string& folder) : PainterExpert1(folder, kBuiltInPainter) {}

    static std::span<const Row> Program() {
        static constexpr Row steps[] = {
            {"GateIn", 20, &QuenbyExpert1::GateIn},
            {"Low", 25, &QuenbyExpert1::Low},
            {"Focus", 30, &QuenbyExpert1::Focus},
            {"Form", 45, &QuenbyExpert1::Form},
            {"Color", 50, &QuenbyExpert1::Color},
            {"Layer", 65, &QuenbyExpert1::Layer, 0},
            {"Layer", 70, &QuenbyExpert1::Layer, 1},
            {"Layer", 75, &QuenbyExpert1::Layer, 2},
            {"Layer", 80, &QuenbyExpert1::Layer, 3},
            {"Layer", 90, &QuenbyExpert1::Layer, 4},
            {"GateOut", 100, &QuenbyExpert1::GateOut},
        };
        return steps;
    }

    // Colour, form, material and contrast.
    int Form(int target) { return FormStep(*this, target, kQuenbyForm); }
    int GateOut(int target) { return WightGateOut(*this, target, kQuenbyWight); }

    // Ground, strokes, lines and regions.
    // Layers 0..3 stamp pastels on a white sheet; layer 4 lays the
    // canvas's corrected edges back over them.
    int Layer(int target, int layer);
};

// The pastel scale at a canvas diagonal, dpi and Touch.
double QuenbyPastelScale(int diagonal, int dpi, int touch);
// Layer 0..3's pastel and settings at Touch and Color.
StampLayer QuenbyLayer(int layer, int diagonal, int dpi, int touch, int color);

}  // namespace canvora::painters1
