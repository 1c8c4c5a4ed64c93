// KaLaunch's message boxes: texts from the string table, shown through the
// process's message hook (platform/message_hook.h), which the application
// points at Qt boxes and tests at a recorder. Captioned with the program's
// title.
#pragma once

#include <initializer_list>
#include <string>

#include "launcher/core/message_text.h"
#include "platform/message_hook.h"

namespace canvora::launcher::ui {

// The table text of id filled with args (FormatText's one pass), with OK.
void ShowMessageId(int id, std::initializer_list<TextArg> args = {});
// A text shown as it stands, with OK.
void ShowMessageText(const std::string& text);
// A question with Yes, No and Cancel; the answer as a platform::MessageAnswer.
int AskYesNoCancel(const std::string& text);
// A question with Yes and No: true for Yes.
bool AskYesNo(const std::string& text);

}  // namespace canvora::launcher::ui
