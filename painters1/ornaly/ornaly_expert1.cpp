#include "painters1/ornaly/ornaly_expert1.h"

#include "painters1/common/input_conditioning.h"

namespace canvora::painters1 {

namespace {

// The flattest-wedge smoothing (its mark kept as picture data), then three
// sharpenings, the last the firmest.
constexpr InputPass kOrnalyPasses[] = {
    {InputPassKind::DirectionalSmooth, true},
    {InputPassKind::Sharpen, false, 5},
    {InputPassKind::Sharpen, true, 5},
    {InputPassKind::Sharpen, false, 7},
};

}  // namespace

void OrnalyExpert1::Clear() {
    PainterExpert1::Clear();
    ground.reset();
}

int OrnalyExpert1::GateIn(int target) { return ConditionCanvas(*this, kOrnalyPasses, {}, target); }

}  // namespace canvora::painters1
