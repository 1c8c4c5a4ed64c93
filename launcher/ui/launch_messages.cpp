/*
 * Puts the program's title on warnings and questions and sends them to platform::ShowMessageBox; a
 * warning given by id is first made into text and then takes the same path as a plain one.
 */
#include "launcher/ui/launch_messages.h"

namespace canvora::launcher::ui {

namespace {
std::string Caption() { return std::string(LaunchString(strings::kAppTitle)); }
}  // namespace

void ShowMessageId(int id, std::initializer_list<TextArg> args) { ShowMessageText(StringText(id, args)); }

void ShowMessageText(const std::string& text) {
    platform::ShowMessageBox(Caption(), text, platform::MessageIcon::Warning, platform::MessageButtons::Ok);
}

int AskYesNoCancel(const std::string& text) {
    return platform::ShowMessageBox(Caption(), text, platform::MessageIcon::Question,
                                    platform::MessageButtons::YesNoCancel);
}

// Whatever the hook returns besides kAnswerYes counts as No.
bool AskYesNo(const std::string& text) {
    return platform::ShowMessageBox(Caption(), text, platform::MessageIcon::Question,
                                    platform::MessageButtons::YesNo) == platform::kAnswerYes;
}

}  // namespace canvora::launcher::ui
