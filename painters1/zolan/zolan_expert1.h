// Zolan, an airbrush, soft blur with the detail kept in focus: the painter
// class of Zolan.ka1 and its step program.
#pragma once

#include "engine1/analysis/abstract_focus.h"
#include "painters1/common/colour_step.h"
#include "painters1/common/form_step.h"
#include "painters1/common/material_step.h"
#include "painters1/common/painter_expert1.h"
#include "painters1/zolan/zolan_blur.h"

namespace canvora::painters1 {

class ZolanExpert1 : public PainterExpert1<ZolanExpert1> {
public:
    explicit ZolanExpert1(const std::string& folder) : PainterExpert1(folder, "Zolan") {}

    void Clear() override;
    static std::span<const Row> Program() {
        static constexpr Row steps[] = {
            {"GateIn", 20, &ZolanExpert1::GateIn},
            {"Focus", 30, &ZolanExpert1::Focus},
            {"Form", 40, &ZolanExpert1::Form},
            {"Color", 50, &ZolanExpert1::Color},
            {"Blur", 70, &ZolanExpert1::Blur},
            {"Detail", 90, &ZolanExpert1::Detail},
            {"GateOut", 100, &ZolanExpert1::GateOut},
        };
        return steps;
    }
    static std::span<const PhaseReads> OwnReads();

    // Input conditioning and focus.
    int GateIn(int target);
    int Focus(int target);

    // Colour, form, material and contrast.
    int Form(int target) { return FormStep(*this, target, kZolanForm, &focusPoints); }
    int Color(int target) { return ColourStep(*this, target, kZolanColour); }
    int GateOut(int target) { return ZolanGateOut(*this, target); }

    // The soft focus: a two-scale blur into the work image, blended back by focus.
    int Blur(int target) { return ZolanBlur(*this, target); }
    int Detail(int target) { return ZolanDetail(*this, target); }

private:
    engine1::FocusPoints focusPoints;  // found by Focus, zoomed toward by Form
};

}  // namespace canvora::painters1
