/*
 * Words a failure code for the user, with a text of its own for lack of memory, and shows warning
 * boxes.
 */
#include "host/core/host_messages.h"

#include "platform/message_hook.h"
#include "support/ka_failure.h"

namespace canvora::host {

std::string ErrorText(int code) {
    if (code == support::kOutOfMemory) return kOutOfMemoryText;
    return "Error! Code: " + std::to_string(code);
}

void ShowHostMessage(const std::string& text) {
    platform::ShowMessageBox(kMessageCaption, text, platform::MessageIcon::Warning);
}

}  // namespace canvora::host
