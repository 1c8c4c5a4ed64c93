/*
 * Formats debug texts and shows them in a message box until Cancel or SetDebugMessages(false)
 * turns off the switch shared by the whole process.
 */
#include "imaging/debug_message.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

#include "platform/message_hook.h"

namespace canvora {
namespace {
std::atomic<bool> gDebugOn{true};
}

int DebugMessage(const char* format, ...) {
    if (!gDebugOn.load()) return 0;
    char text[6400] = {};
    if (format) {
        va_list args;
        va_start(args, format);
        // Text beyond 6399 bytes is cut off; a null format skips this step and shows an empty
        // text.
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
    }
    int answer = ShowMessageBox("Debug", text, MessageIcon::Warning, MessageButtons::RetryCancel);
    if (answer == kAnswerCancel) {
        gDebugOn.store(false);
        return 0;
    }
    return 1;
}

void SetDebugMessages(bool on) { gDebugOn.store(on); }
bool DebugMessagesOn() { return gDebugOn.load(); }

}  // namespace canvora
