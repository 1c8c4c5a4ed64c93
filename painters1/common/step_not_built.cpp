/*
 * Reports the named step through DebugMessage and hands back 0, the stop result.
 */
#include "painters1/common/step_not_built.h"

#include "support/debug_message.h"

namespace canvora::painters1 {

int StepNotBuilt(const char* step) {
    support::DebugMessage("%s is not built yet", step);
    return 0;
}

}  // namespace canvora::painters1
