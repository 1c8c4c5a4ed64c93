// Dravet, layers of pen strokes: the painter class of Dravet.ka1 and its step program.
#pragma once

#include "painters1/common/form_step.h"
#include "painters1/common/material_step.h"
#include "painters1/common/painter_expert1.h"
#include "painters1/common/stroke_layers.h"

namespace canvora::painters1 {

class DravetExpert1 : public PainterExpert1<DravetExpert1> {
public:
    explicit DravetExpert1(const std::string& folder) : PainterExpert1(folder, kBuiltInPainter) {}

    static std::span<const Row> Program() {
        static constexpr Row steps[] = {
            {"GateIn", 20, &DravetExpert1::GateIn},
            {"Low", 25, &DravetExpert1::Low},
            {"Focus", 30, &DravetExpert1::Focus},
            {"Form", 45, &DravetExpert1::Form},
            {"Color", 50, &DravetExpert1::Color},
            {"Layer", 65, &DravetExpert1::Layer, 0},
            {"Layer", 70, &DravetExpert1::Layer, 1},
            {"Layer", 75, &DravetExpert1::Layer, 2},
            {"Layer", 80, &DravetExpert1::Layer, 3},
            {"Layer", 90, &DravetExpert1::Layer, 4},
            {"GateOut", 100, &DravetExpert1::GateOut},
        };
        return steps;
    }

    // Colour, form, material and contrast.
    int Form(int target) { return FormStep(*this, target, kDravetForm); }
    int GateOut(int target) { return WightGateOut(*this, target, kDravetWight); }

    // Ground, strokes, lines and regions.
    // Layers 0..3 stamp pens on a sheet of the paper's colour; layer 4
    // blends the canvas back near its edges.
    int Layer(int target, int layer);
};

// The pen scale of a layer's size factor at a canvas diagonal, dpi and Touch.
double DravetPenScale(double size, int diagonal, int dpi, int touch);
// Layer 0..3's pen and settings at Touch and Color.
StampLayer DravetLayer(int layer, int diagonal, int dpi, int touch, int color);

}  // namespace canvora::painters1
