// The frame of a painter module, either generation: its one painter object,
// made when the module is loaded, and the exported Entry. A painter's .cpp
// ends with
//   CANVORA_PAINTER_MODULE(KelvoExpert)
// A module whose Base.dl is missing keeps no painter object (the failure is
// reported once, nothing leaves the load) and its Entry returns 0.
//
// Compiled for the profile lint (CANVORA_PROFILE_DECLARATION set to the
// painter's name), the same line registers what the painter's program reads
// of its profile instead (engine/profile/painter_declarations.h).
#pragma once

#include <memory>
#include <string>

#include "base/base_api.h"
#include "engine/frame/painter_slot.h"
#include "engine/profile/painter_declarations.h"
#include "platform/export.h"
#include "records/ka_param.h"

#ifdef CANVORA_PROFILE_DECLARATION
#define CANVORA_PAINTER_MODULE(PainterClass)                                                               \
    namespace {                                                                                            \
    const canvora::engine::PainterDeclaration gDeclaration(CANVORA_PROFILE_DECLARATION,                    \
                                                           &PainterClass::ProfileDeclaration);             \
    }
#else
#define CANVORA_PAINTER_MODULE(PainterClass)                                                               \
    namespace {                                                                                            \
    canvora::engine::PainterSlot gPainterSlot(reinterpret_cast<const void*>(&gPainterSlot), kBaseFileName, \
                                              [](const std::string& folder) {                              \
                                                  return std::unique_ptr<canvora::engine::ModulePainter>(  \
                                                      new PainterClass(folder));                           \
                                              });                                                          \
    }                                                                                                      \
    extern "C" CANVORA_EXPORT int Entry(KaParam* param) { return gPainterSlot.Run(param); }
#endif
