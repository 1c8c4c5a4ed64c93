// The frame of a painter module: its one painter object, made when the module
// is loaded, and the exported Entry. A painter's .cpp ends with
//   KA2_PAINTER_MODULE(KelvoExpert)
#pragma once

#include <memory>

#include "base/base_api.h"
#include "engine/frame/painter_slot.h"
#include "engine2/expert_base.h"
#include "platform/export.h"
#include "records/ka_param.h"

#define KA2_PAINTER_MODULE(PainterClass)                                                                   \
    namespace {                                                                                            \
    canvora::engine::PainterSlot gPainterSlot(reinterpret_cast<const void*>(&gPainterSlot), kBaseFileName, \
                                              [](const std::string& folder) {                              \
                                                  return std::unique_ptr<canvora::engine::ModulePainter>(  \
                                                      new PainterClass(folder));                           \
                                              });                                                          \
    }                                                                                                      \
    extern "C" CANVORA_EXPORT int Entry(KaParam* param) { return gPainterSlot.Run(param); }
