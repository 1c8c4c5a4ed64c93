// The frame of a painter module: its one painter object, made when the module
// is loaded, and the exported Entry. A painter's .cpp ends with
//   KA2_PAINTER_MODULE(KelvoExpert)
#pragma once

#include "base/base_api.h"
#include "engine/frame/painter_module.h"
#include "engine2/expert_base.h"

#define KA2_PAINTER_MODULE(PainterClass) CANVORA_PAINTER_MODULE(PainterClass, kBaseFileName)
