// Not built yet: the phase only moves the percent to its target.
#include "engine2/expert_base.h"

namespace canvora::engine2 {

int ExpertBase::Color(int target, int /*apply*/) {
    percent = target;
    return 1;
}

}  // namespace canvora::engine2
