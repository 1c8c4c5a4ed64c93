#include "painters1/simmo/simmo_expert1.h"

#include "painters1/common/focus_keys.h"
#include "painters1/common/gate_in_keys.h"

namespace canvora::painters1 {

std::span<const SimmoExpert1::PhaseReads> SimmoExpert1::OwnReads() {
    static constexpr PhaseReads reads[] = {
        {&SimmoExpert1::GateIn, {&kGateInWithHues}},
        {&SimmoExpert1::Focus, {&kFocusShape, &kFocusPoints}},
    };
    return reads;
}

void SimmoExpert1::Clear() {
    PainterExpert1::Clear();
    ground.reset();
    focusPoints = {};
}

int SimmoExpert1::GateIn(int) { return StepNotBuilt("GateIn"); }

int SimmoExpert1::Focus(int) { return StepNotBuilt("Focus"); }

}  // namespace canvora::painters1
