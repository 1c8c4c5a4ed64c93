#include "painters1/beskow/beskow_expert1.h"

#include "painters1/common/input_conditioning.h"

namespace canvora::painters1 {

int BeskowExpert1::GateIn(int target) { return WedgeGateIn(*this, target); }

}  // namespace canvora::painters1
