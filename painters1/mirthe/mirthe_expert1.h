// Mirthe, a picture divided into rectangles: the painter class of
// Mirthe.ka1 and its step program.
#pragma once

#include "painters1/common/material_step.h"
#include "painters1/common/painter_expert1.h"

namespace canvora::painters1 {

class MirtheExpert1 : public PainterExpert1<MirtheExpert1> {
public:
    explicit MirtheExpert1(const std::string& folder) : PainterExpert1(folder, kBuiltInPainter) {}

    static std::span<const Row> Program() {
        static constexpr Row steps[] = {
            {"GateIn", 20, &MirtheExpert1::GateIn},
            {"Low", 25, &MirtheExpert1::Low},
            {"Focus", 30, &MirtheExpert1::Focus},
            {"Form", 40, &MirtheExpert1::Form},
            {"Color", 50, &MirtheExpert1::Color},
            {"Divide", 80, &MirtheExpert1::Divide},
            {"GateOut", 100, &MirtheExpert1::GateOut},
        };
        return steps;
    }

    // Input conditioning and focus.
    int GateIn(int target);

    // Colour, form, material and contrast.
    int GateOut(int target) { return WightGateOut(*this, target, kMirtheWight); }

    // The mosaic of bevelled rectangles.
    int Divide(int target);
};

}  // namespace canvora::painters1
