#include "act/library/act_app.h"

#include <cstdio>

#include "platform/message_hook.h"

namespace canvora::act {

void ActApp::ShowFailure(int code) noexcept {
    char text[64];
    if (code == support::kOutOfMemory)
        std::snprintf(text, sizeof text, "Out of Memory Error / Act.dll");
    else
        std::snprintf(text, sizeof text, "Error Code: %d / Act.dll", code);
    try {
        platform::ShowMessageBox("Act", text, platform::MessageIcon::Warning);
    } catch (...) {
        // Out of memory for the box itself: the failure result still reaches the caller.
    }
}

}  // namespace canvora::act
