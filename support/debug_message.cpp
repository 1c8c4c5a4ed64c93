/*
 * Formats each message into a stack buffer and shows it in a box until an answer of Cancel clears
 * the atomic switch, which later calls test before doing anything.
 */
#include "support/debug_message.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

#include "platform/message_hook.h"

namespace canvora::support {
namespace {
std::atomic<bool> gDebugOn{true};
}

int DebugMessage(const char* format, ...) {
    if (!gDebugOn.load()) return 0;
    char text[6400] = {};
    if (format) {
        va_list args;
        va_start(args, format);
        // A longer text is cut to 6399 characters and a NUL.
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
    }
    int answer = platform::ShowMessageBox("Debug", text, platform::MessageIcon::Warning, platform::MessageButtons::RetryCancel);
    if (answer == platform::kAnswerCancel) {
        gDebugOn.store(false);
        return 0;
    }
    return 1;
}

void SetDebugMessages(bool on) { gDebugOn.store(on); }
bool DebugMessagesOn() { return gDebugOn.load(); }

}  // namespace canvora::support
