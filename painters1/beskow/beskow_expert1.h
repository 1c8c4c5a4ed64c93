// Beskow, a picture divided into triangles: the painter class of Beskow.ka1 and its step program.
#pragma once

#include "painters1/common/material_step.h"
#include "painters1/common/painter_expert1.h"

namespace canvora::painters1 {

class BeskowExpert1 : public PainterExpert1<BeskowExpert1> {
public:
    explicit BeskowExpert1(const std::string& folder) : PainterExpert1(folder, kBuiltInPainter) {}

    static std::span<const Row> Program() {
        static constexpr Row steps[] = {
            {"GateIn", 20, &BeskowExpert1::GateIn},
            {"Low", 25, &BeskowExpert1::Low},
            {"Focus", 30, &BeskowExpert1::Focus},
            {"Form", 40, &BeskowExpert1::Form},
            {"Color", 50, &BeskowExpert1::Color},
            {"Divide", 80, &BeskowExpert1::Divide},
            {"GateOut", 100, &BeskowExpert1::GateOut},
        };
        return steps;
    }

    // Input conditioning and focus.
    int GateIn(int target);

    // Colour, form, material and contrast.
    int GateOut(int target) { return WightGateOut(*this, target, kBeskowWight); }

    // The mosaic of flat triangles.
    int Divide(int target);
};

}  // namespace canvora::painters1
