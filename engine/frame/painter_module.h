// The frame of a painter module, either generation: its one painter object,
// made when the module is loaded, and the exported Entry. Each generation's
// module macro (KA2_PAINTER_MODULE, KA1_PAINTER_MODULE) names its base file.
#pragma once

#include <memory>
#include <string>

#include "engine/frame/painter_slot.h"
#include "platform/export.h"
#include "records/ka_param.h"

#define CANVORA_PAINTER_MODULE(PainterClass, baseFile)                                                     \
    namespace {                                                                                            \
    canvora::engine::PainterSlot gPainterSlot(reinterpret_cast<const void*>(&gPainterSlot), baseFile,      \
                                              [](const std::string& folder) {                              \
                                                  return std::unique_ptr<canvora::engine::ModulePainter>(  \
                                                      new PainterClass(folder));                           \
                                              });                                                          \
    }                                                                                                      \
    extern "C" CANVORA_EXPORT int Entry(KaParam* param) { return gPainterSlot.Run(param); }
