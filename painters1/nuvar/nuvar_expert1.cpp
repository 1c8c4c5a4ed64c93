#include "painters1/nuvar/nuvar_expert1.h"

#include "painters1/common/input_conditioning.h"

namespace canvora::painters1 {

void NuvarExpert1::Clear() {
    PainterExpert1::Clear();
    regions.reset();
}

int NuvarExpert1::GateIn(int target) { return WyrestGateIn(*this, target); }

}  // namespace canvora::painters1
