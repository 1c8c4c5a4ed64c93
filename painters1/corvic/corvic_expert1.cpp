#include "painters1/corvic/corvic_expert1.h"

#include "painters1/common/input_conditioning.h"

namespace canvora::painters1 {

int CorvicExpert1::GateIn(int target) { return WyrestGateIn(*this, target); }

}  // namespace canvora::painters1
