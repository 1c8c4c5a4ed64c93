#include "painters1/zolan/zolan_expert1.h"

#include "painters1/common/focus_keys.h"
#include "painters1/common/gate_in_keys.h"

namespace canvora::painters1 {

std::span<const ZolanExpert1::PhaseReads> ZolanExpert1::OwnReads() {
    static constexpr PhaseReads reads[] = {
        {&ZolanExpert1::GateIn, {&kGateInWithHues}},
        {&ZolanExpert1::Focus, {&kFocusShapeEllipse, &kFocusPoints}},
    };
    return reads;
}

void ZolanExpert1::Clear() {
    PainterExpert1::Clear();
    focusPoints = {};
}

int ZolanExpert1::GateIn(int) { return StepNotBuilt("GateIn"); }

int ZolanExpert1::Focus(int) { return StepNotBuilt("Focus"); }

}  // namespace canvora::painters1
