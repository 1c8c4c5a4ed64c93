#include "painters1/corvic/corvic_expert1.h"

namespace canvora::painters1 {

int CorvicExpert1::GateIn(int) { return StepNotBuilt("GateIn"); }

}  // namespace canvora::painters1
