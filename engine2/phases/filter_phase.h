// What the Filter phase makes of its profile keys (section "Low", Touch
// slider) for the filter pass, apart so that it can be checked on its own.
#pragma once

#include "engine2/expert_base.h"
#include "engine2/filters/filter_pass.h"
#include "engine2/phases/filter_keys.h"

namespace canvora::engine2 {

// The filter pass's settings for a FilterMode above 0: modes 2 and 4 work in
// HSV, every mode from 2 takes the hue step; "EmsLength" is in base stroke
// sizes, and 0 keeps every pixel from walking; the contrast table counts only
// when its last entry is above 0.
FilterPassParams FilterPassParamsOf(const FilterKeys& keys, int filterMode, int baseStrokeSize);
// The same from the keys the expert's profile gives.
FilterPassParams ReadFilterPassParams(ExpertBase& expert, int filterMode);

}  // namespace canvora::engine2
