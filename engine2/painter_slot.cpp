#include "engine2/painter_module.h"

#include <new>

#include "imaging/debug_message.h"
#include "imaging/ka_failure.h"
#include "platform/program_folder.h"

namespace ka2 {

PainterSlot::PainterSlot(const void* moduleAddress, const Factory& make) {
    const std::string folder = canvora::FolderOfAddress(moduleAddress);
    try {
        painter_ = make(folder);
    } catch (const canvora::KaFailure& failure) {
        if (failure.code == canvora::kBaseMissing)
            canvora::DebugMessage("%s is not found.", canvora::JoinPath(folder, kBaseFileName).c_str());
        else
            canvora::DebugMessage("Painter start failed: %d", failure.code);
    } catch (const std::bad_alloc&) {
        canvora::DebugMessage("Painter start failed: %d", canvora::kOutOfMemory);
    } catch (...) {
        canvora::DebugMessage("Painter start failed: %d", canvora::kUnknownFailure);
    }
}

PainterSlot::~PainterSlot() = default;

int PainterSlot::Run(KaParam* param) {
    if (!painter_) return 0;
    bool expected = false;
    if (!busy_.compare_exchange_strong(expected, true)) return 0;
    const int result = painter_->Exe(param);
    busy_.store(false);
    return result;
}

}  // namespace ka2
