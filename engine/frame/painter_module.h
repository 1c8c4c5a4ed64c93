// The frame of a painter module, either generation: its one painter object,
// made when the module is loaded, and the exported Entry. A painter's .cpp
// ends with
//   CANVORA_PAINTER_MODULE(KelvoExpert)
// A module whose Base.dl is missing keeps no painter object (the failure is
// reported once, nothing leaves the load) and its Entry returns 0.
#pragma once

#include <memory>
#include <string>

#include "base/base_api.h"
#include "engine/frame/painter_slot.h"
#include "platform/export.h"
#include "records/ka_param.h"

#define CANVORA_PAINTER_MODULE(PainterClass)                                                               \
    namespace {                                                                                            \
    canvora::engine::PainterSlot gPainterSlot(reinterpret_cast<const void*>(&gPainterSlot), kBaseFileName, \
                                              [](const std::string& folder) {                              \
                                                  return std::unique_ptr<canvora::engine::ModulePainter>(  \
                                                      new PainterClass(folder));                           \
                                              });                                                          \
    }                                                                                                      \
    extern "C" CANVORA_EXPORT int Entry(KaParam* param) { return gPainterSlot.Run(param); }
