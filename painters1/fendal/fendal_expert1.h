// Fendal, blended regions with their contrast kept: the painter class of
// Fendal.ka1 and its step program.
#pragma once

#include "painters1/common/cluster_contrast.h"
#include "painters1/common/form_step.h"
#include "painters1/common/material_step.h"
#include "painters1/common/painter_expert1.h"
#include "painters1/fendal/fendal_blend.h"

namespace canvora::painters1 {

class FendalExpert1 : public PainterExpert1<FendalExpert1> {
public:
    explicit FendalExpert1(const std::string& folder) : PainterExpert1(folder, kBuiltInPainter) {}

    static std::span<const Row> Program() {
        static constexpr Row steps[] = {
            {"GateIn", 20, &FendalExpert1::GateIn},
            {"Low", 30, &FendalExpert1::Low},
            {"Focus", 40, &FendalExpert1::Focus},
            {"Form", 50, &FendalExpert1::Form},
            {"Color", 60, &FendalExpert1::Color},
            {"Blend", 70, &FendalExpert1::Blend},
            {"ClusterContrast", 80, &FendalExpert1::ClusterContrast},
            {"GateOut", 100, &FendalExpert1::GateOut},
        };
        return steps;
    }

    // Colour, form, material and contrast.
    int Form(int target) { return FormStep(*this, target, kFendalForm); }
    int ClusterContrast(int target) { return ClusterContrastStep(*this, target, kFendalCluster); }
    int GateOut(int target) { return WightGateOut(*this, target, kFendalWight); }

    // Patches of few colours, flatter out of focus.
    int Blend(int target) { return FendalBlend(*this, target); }
};

}  // namespace canvora::painters1
