// Jembre, layers of flat brush strokes and a glaze: the painter class of
// Jembre.ka1 and its step program.
#pragma once

#include "painters1/common/cluster_contrast.h"
#include "painters1/common/form_step.h"
#include "painters1/common/material_step.h"
#include "painters1/common/painter_expert1.h"
#include "painters1/common/stroke_layers.h"

namespace canvora::painters1 {

class JembreExpert1 : public PainterExpert1<JembreExpert1> {
public:
    explicit JembreExpert1(const std::string& folder) : PainterExpert1(folder, kBuiltInPainter) {}

    static std::span<const Row> Program() {
        static constexpr Row steps[] = {
            {"GateIn", 20, &JembreExpert1::GateIn},
            {"Low", 30, &JembreExpert1::Low},
            {"Focus", 40, &JembreExpert1::Focus},
            {"Form", 60, &JembreExpert1::Form},
            {"Color", 65, &JembreExpert1::Color},
            {"ClusterContrast", 70, &JembreExpert1::ClusterContrast},
            {"Layer", 80, &JembreExpert1::Layer, 0},
            {"Layer", 82, &JembreExpert1::Layer, 1},
            {"Layer", 84, &JembreExpert1::Layer, 2},
            {"Layer", 86, &JembreExpert1::Layer, 3},
            {"Layer", 88, &JembreExpert1::Layer, 4},
            {"Layer", 90, &JembreExpert1::Layer, 5},
            {"GateOut", 100, &JembreExpert1::GateOut},
        };
        return steps;
    }

    // Colour, form, material and contrast.
    int Form(int target) { return FormStep(*this, target, kJembreForm); }
    int ClusterContrast(int target) { return ClusterContrastStep(*this, target, kJembreCluster); }
    int GateOut(int target) { return WightGateOut(*this, target, kJembreWight); }

    // Ground, strokes, lines and regions.
    // Layers 0..4 stamp flat brushes and a glaze on a copy of the canvas;
    // layer 5 lays the canvas's edges back over them.
    int Layer(int target, int layer);
};

// The brush scale at a canvas diagonal, dpi and Touch.
double JembreBrushScale(int diagonal, int dpi, int touch);
// Layer 0..4's brush and settings at Touch and Color.
StampLayer JembreLayer(int layer, int diagonal, int dpi, int touch, int color);

}  // namespace canvora::painters1
