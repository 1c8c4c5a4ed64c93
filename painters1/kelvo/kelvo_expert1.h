// Kelvo, an ink and pen sketch: the painter class of Kelvo.ka1 and its step program.
#pragma once

#include "painters1/common/colour_step.h"
#include "painters1/common/material_step.h"
#include "painters1/common/painter_expert1.h"
#include "painters1/common/stroke_layers.h"

namespace canvora::painters1 {

class KelvoExpert1 : public PainterExpert1<KelvoExpert1> {
public:
    explicit KelvoExpert1(const std::string& folder) : PainterExpert1(folder, kBuiltInPainter) {}

    static std::span<const Row> Program() {
        static constexpr Row steps[] = {
            {"GateIn", 20, &KelvoExpert1::GateIn},
            {"Low", 25, &KelvoExpert1::Low},
            {"Focus", 30, &KelvoExpert1::Focus},
            {"Form", 45, &KelvoExpert1::Form},
            {"Color", 50, &KelvoExpert1::Color},
            {"Pen", 60, &KelvoExpert1::Pen, 0},
            {"Pen", 65, &KelvoExpert1::Pen, 1},
            {"Pen", 70, &KelvoExpert1::Pen, 2},
            {"Pen", 85, &KelvoExpert1::Pen, 3},
            {"Pen", 90, &KelvoExpert1::Pen, 4},
            {"GateOut", 100, &KelvoExpert1::GateOut},
        };
        return steps;
    }

    // Colour, form, material and contrast.
    int Color(int target);
    int GateOut(int target) { return WightGateOut(*this, target, kKelvoWight); }

    // Ground, strokes, lines and regions.
    // Passes 0..3 stamp one pen each on a sheet of the paper's colour
    // (laid by pass 0); pass 4 copies the sheet into the canvas.
    int Pen(int target, int pass);
};

// The pen scale at a canvas diagonal, dpi and Touch: 0.5..6.
double KelvoPenScale(int diagonal, int dpi, int touch);
// Pass 0..3's pen and settings at Touch and Color.
StampLayer KelvoPen(int pass, int diagonal, int dpi, int touch, int color);

}  // namespace canvora::painters1
