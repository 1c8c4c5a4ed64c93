// The frame of a painter module: its one painter object, made when the module
// is loaded, and the exported Entry. A painter's .cpp ends with
//   KA2_PAINTER_MODULE(KelvoExpert)
#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "engine2/expert_base.h"
#include "platform/export.h"
#include "records/ka_param.h"

namespace canvora::engine2 {

class PainterSlot {
public:
    using Factory = std::function<std::unique_ptr<ExpertBase>(const std::string& moduleFolder)>;

    // Builds the painter at load; a failure (base missing: -3) is reported
    // once and leaves the module without a painter, so Entry returns 0.
    PainterSlot(const void* moduleAddress, const Factory& make);
    ~PainterSlot();

    // Entry: the painter's run, or 0 without a painter or while a run of
    // this module is already under way (its one painter object is busy).
    int Run(KaParam* param);

private:
    std::unique_ptr<ExpertBase> painter_;
    std::atomic<bool> busy_{false};
};

}  // namespace canvora::engine2

#define KA2_PAINTER_MODULE(PainterClass)                                                  \
    namespace {                                                                           \
    canvora::engine2::PainterSlot gPainterSlot(reinterpret_cast<const void*>(&gPainterSlot),           \
                                  [](const std::string& folder) {                         \
                                      return std::unique_ptr<canvora::engine2::ExpertBase>(            \
                                          new PainterClass(folder));                      \
                                  });                                                     \
    }                                                                                     \
    extern "C" CANVORA_EXPORT int Entry(KaParam* param) { return gPainterSlot.Run(param); }
