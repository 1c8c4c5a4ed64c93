#include "painters1/nuvar/nuvar_expert1.h"

namespace canvora::painters1 {

void NuvarExpert1::Clear() {
    PainterExpert1::Clear();
    regions.reset();
}

int NuvarExpert1::GateIn(int) { return StepNotBuilt("GateIn"); }

}  // namespace canvora::painters1
