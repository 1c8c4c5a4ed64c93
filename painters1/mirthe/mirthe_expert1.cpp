#include "painters1/mirthe/mirthe_expert1.h"

#include "painters1/common/input_conditioning.h"

namespace canvora::painters1 {

int MirtheExpert1::GateIn(int target) { return WedgeGateIn(*this, target); }

}  // namespace canvora::painters1
