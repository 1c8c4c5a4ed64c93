// How a phase reports progress: the way from the current percent to the
// phase's target is cut into n equal integer parts (rounded toward zero),
// each added to the percent with a report; Finish lands on the target.
#pragma once

#include "engine/frame/progress_span.h"
#include "engine2/expert_base.h"

namespace canvora::engine2 {

using ProgressSpan = engine::ProgressSpan<ExpertBase>;

}  // namespace canvora::engine2
