// The frame of a skill-1 painter module: its one painter object, made when the
// module is loaded, and the exported Entry. A painter's .cpp ends with
//   KA1_PAINTER_MODULE(SimmoExpert1)
// A module whose base is missing keeps no painter object (the failure is
// reported once, nothing leaves the load) and its Entry returns 0.
#pragma once

#include "base/base_api.h"
#include "engine/frame/painter_module.h"
#include "engine1/expert_base1.h"

#define KA1_PAINTER_MODULE(PainterClass) CANVORA_PAINTER_MODULE(PainterClass, kBaseFileName)
