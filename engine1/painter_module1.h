// The frame of a skill-1 painter module: its one painter object, made when the
// module is loaded, and the exported Entry. A painter's .cpp ends with
//   KA1_PAINTER_MODULE(SimmoExpert1)
// A module whose base is missing keeps no painter object (the failure is
// reported once, nothing leaves the load) and its Entry returns 0.
#pragma once

#include <memory>

#include "base/base_api.h"
#include "engine/frame/painter_slot.h"
#include "engine1/expert_base1.h"
#include "platform/export.h"
#include "records/ka_param.h"

#define KA1_PAINTER_MODULE(PainterClass)                                                                    \
    namespace {                                                                                             \
    canvora::engine::PainterSlot gPainterSlot1(reinterpret_cast<const void*>(&gPainterSlot1), kBaseFileName, \
                                               [](const std::string& folder) {                              \
                                                   return std::unique_ptr<canvora::engine::ModulePainter>(  \
                                                       new PainterClass(folder));                           \
                                               });                                                          \
    }                                                                                                       \
    extern "C" CANVORA_EXPORT int Entry(KaParam* param) { return gPainterSlot1.Run(param); }
