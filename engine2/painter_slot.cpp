/*
 * Owns a module's single painter and admits one run at a time. A failed start is reported and
 * leaves the slot empty, so later runs return 0.
 */
#include "engine2/painter_module.h"

#include "support/debug_message.h"
#include "support/failure_code.h"
#include "platform/program_folder.h"

namespace canvora::engine2 {

PainterSlot::PainterSlot(const void* moduleAddress, const Factory& make) {
    const std::string folder = canvora::platform::FolderOfAddress(moduleAddress);
    try {
        // The slot's constructor lets no exception out; painter_ simply stays null.
        painter_ = make(folder);
    } catch (...) {
        const int code = canvora::support::CurrentFailureCode();
        if (code == canvora::support::kBaseMissing)
            canvora::support::DebugMessage("%s is not found.", canvora::platform::JoinPath(folder, kBaseFileName).c_str());
        else
            canvora::support::DebugMessage("Painter start failed: %d", code);
    }
}

PainterSlot::~PainterSlot() = default;

int PainterSlot::Run(KaParam* param) {
    if (!painter_) return 0;
    bool expected = false;
    // Test and set are one atomic step, so of two simultaneous callers one gets 0 at once instead
    // of waiting.
    if (!busy_.compare_exchange_strong(expected, true)) return 0;
    const int result = painter_->Exe(param);
    busy_.store(false);
    return result;
}

}  // namespace canvora::engine2
