#include "painters1/wyrest/wyrest_expert1.h"

namespace canvora::painters1 {

int WyrestExpert1::GateIn(int) { return StepNotBuilt("GateIn"); }

}  // namespace canvora::painters1
