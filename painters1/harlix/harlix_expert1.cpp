#include "painters1/harlix/harlix_expert1.h"

#include "painters1/common/focus_keys.h"
#include "painters1/common/gate_in_keys.h"

namespace canvora::painters1 {

std::span<const HarlixExpert1::PhaseReads> HarlixExpert1::OwnReads() {
    static constexpr PhaseReads reads[] = {
        {&HarlixExpert1::GateIn, {&kGateInRangeFirm}},
        {&HarlixExpert1::Focus, {&kFocusShapePasses}},
    };
    return reads;
}

void HarlixExpert1::Clear() {
    PainterExpert1::Clear();
    ground.reset();
}

int HarlixExpert1::GateIn(int) { return StepNotBuilt("GateIn"); }

int HarlixExpert1::Focus(int) { return StepNotBuilt("Focus"); }

}  // namespace canvora::painters1
