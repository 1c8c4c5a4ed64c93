#include "painters1/brisa/brisa_expert1.h"

#include "painters1/common/focus_keys.h"
#include "painters1/common/gate_in_keys.h"

namespace canvora::painters1 {

std::span<const BrisaExpert1::PhaseReads> BrisaExpert1::OwnReads() {
    static constexpr PhaseReads reads[] = {
        {&BrisaExpert1::GateIn, {&kGateInRangeOnly}},
        {&BrisaExpert1::Focus, {&kFocusShapeEllipse, &kFocusPoints}},
    };
    return reads;
}

void BrisaExpert1::Clear() {
    PainterExpert1::Clear();
    ground.reset();
    focusPoints = {};
}

int BrisaExpert1::GateIn(int) { return StepNotBuilt("GateIn"); }

int BrisaExpert1::Focus(int) { return StepNotBuilt("Focus"); }

}  // namespace canvora::painters1
