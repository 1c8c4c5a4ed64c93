#include "painters1/beskow/beskow_expert1.h"

namespace canvora::painters1 {

int BeskowExpert1::GateIn(int) { return StepNotBuilt("GateIn"); }

}  // namespace canvora::painters1
