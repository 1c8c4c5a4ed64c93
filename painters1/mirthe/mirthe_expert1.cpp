#include "painters1/mirthe/mirthe_expert1.h"

namespace canvora::painters1 {

int MirtheExpert1::GateIn(int) { return StepNotBuilt("GateIn"); }

}  // namespace canvora::painters1
