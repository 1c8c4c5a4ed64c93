// Nuvar, merged regions painted flat: the painter class of Nuvar.ka1 and its step program.
#pragma once

#include <memory>

#include "painters1/common/colour_step.h"
#include "painters1/common/form_step.h"
#include "painters1/common/material_step.h"
#include "painters1/common/painter_expert1.h"
#include "painters1/nuvar/nuvar_regions.h"

namespace canvora::painters1 {

class NuvarExpert1 : public PainterExpert1<NuvarExpert1> {
public:
    explicit NuvarExpert1(const std::string& folder) : PainterExpert1(folder, kBuiltInPainter) {}

    void Clear() override;
    static std::span<const Row> Program() {
        static constexpr Row steps[] = {
            {"GateIn", 10, &NuvarExpert1::GateIn},
            {"Low", 20, &NuvarExpert1::Low},
            {"Focus", 30, &NuvarExpert1::Focus},
            {"Form", 40, &NuvarExpert1::Form},
            {"Color", 50, &NuvarExpert1::Color},
            {"Regions", 80, &NuvarExpert1::Regions},
            {"RegionPaint", 90, &NuvarExpert1::RegionPaint},
            {"GateOut", 100, &NuvarExpert1::GateOut},
        };
        return steps;
    }

    // Input conditioning and focus.
    int GateIn(int target);

    // Colour, form, material and contrast.
    int Form(int target) { return FormStep(*this, target, kNuvarForm); }
    int Color(int target) { return ColourStep(*this, target, kNuvarColour); }
    int GateOut(int target) { return WightGateOut(*this, target, kNuvarWight); }

    // Flat merged regions with dark outlines.
    int Regions(int target);
    int RegionPaint(int target);

private:
    std::unique_ptr<NuvarRegions> regions;  // made by Regions
};

}  // namespace canvora::painters1
