// Helpers over the process-wide hook, linked into each deliverable.
#include "platform/message_hook.h"

namespace canvora::platform {

int DefaultAnswerOf(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::Ok:
        case MessageButtons::OkCancel: return kAnswerOk;
        case MessageButtons::RetryCancel: return kAnswerRetry;
        case MessageButtons::YesNo:
        case MessageButtons::YesNoCancel: return kAnswerYes;
    }
    // Reached only by a value outside the enumeration.
    return kAnswerOk;
}

int ShowMessageBox(const std::string& caption, const std::string& text, MessageIcon icon,
                   MessageButtons buttons) {
    // The default answer must follow the button set, since a request's own default is OK: for
    // YesNo it is 6, kAnswerYes, which is returned when no hook is installed.
    MessageRequest request{caption, text, icon, buttons, DefaultAnswerOf(buttons)};
    return ShowMessageBox(request);
}

}  // namespace canvora::platform
