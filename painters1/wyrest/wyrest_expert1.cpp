/*
 * Hands input conditioning to WyrestGateIn and resets the state kept between steps.
 */
#include "painters1/wyrest/wyrest_expert1.h"

#include "painters1/common/input_conditioning.h"

namespace canvora::painters1 {

// A run stopped between Lines and LinesFinish leaves a tracer behind, which is dropped here.
void WyrestExpert1::Clear() {
    PainterExpert1::Clear();
    tracer.reset();
}

int WyrestExpert1::GateIn(int target) { return WyrestGateIn(*this, target); }

}  // namespace canvora::painters1
