/*
 * Builds a module's painter through a factory and lets one call at a time use it. A failure while
 * building leaves painter_ empty, and Run then answers 0.
 */
#include "engine/frame/painter_slot.h"

#include "platform/program_folder.h"
#include "support/debug_message.h"
#include "support/failure_code.h"

namespace canvora::engine {

PainterSlot::PainterSlot(const void* moduleAddress, const char* baseFile, const Factory& make) noexcept {
    try {
        const std::string folder = canvora::platform::FolderOfAddress(moduleAddress);
        try {
            // The inner try keeps folder in scope for its handler, which names the file that was
            // looked for there.
            painter_ = make(folder);
        } catch (...) {
            const int code = canvora::support::CurrentFailureCode();
            if (code == canvora::support::kBaseMissing)
                canvora::support::DebugMessage("%s is not found.",
                                               canvora::platform::JoinPath(folder, baseFile).c_str());
            else
                canvora::support::DebugMessage("Painter start failed: %d", code);
        }
    } catch (...) {
        // Not even the report could be made (no memory for the folder's
        // name): the module stays without a painter all the same.
        painter_.reset();
    }
}

PainterSlot::~PainterSlot() = default;

int PainterSlot::Run(KaParam* param) {
    if (!painter_) return 0;
    bool expected = false;
    // Claims the painter in one atomic step. A second call returns 0 at once instead of waiting,
    // so a nested call from the same thread cannot deadlock.
    if (!busy_.compare_exchange_strong(expected, true)) return 0;
    const int result = painter_->Exe(param);
    busy_.store(false);
    return result;
}

}  // namespace canvora::engine
