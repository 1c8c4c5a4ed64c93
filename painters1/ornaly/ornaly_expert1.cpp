#include "painters1/ornaly/ornaly_expert1.h"

namespace canvora::painters1 {

void OrnalyExpert1::Clear() {
    PainterExpert1::Clear();
    ground.reset();
}

int OrnalyExpert1::GateIn(int) { return StepNotBuilt("GateIn"); }

}  // namespace canvora::painters1
