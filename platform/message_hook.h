// The one message hook of the process. Hosts with windows install a hook that
// shows a box and returns the chosen button; without one the caption and text
// go to standard error and the default button is the answer. The hook lives
// in a small shared library so every module of the process reaches the same one.
#pragma once

#include <string>

#include "platform/export.h"

namespace canvora::platform {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, OkCancel, RetryCancel, YesNo, YesNoCancel };

// Answers use the classic dialog result numbers.
enum MessageAnswer { kAnswerOk = 1, kAnswerCancel = 2, kAnswerRetry = 4, kAnswerYes = 6, kAnswerNo = 7 };

struct MessageRequest {
    std::string caption;
    std::string text;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    int defaultAnswer = kAnswerOk;  // what a box without a user answers
};

using MessageHook = int (*)(const MessageRequest& request, void* context);

// Installs a hook (null restores the default); returns the previous one.
CANVORA_EXPORT MessageHook SetMessageHook(MessageHook hook, void* context);
// Shows a box through the installed hook and returns the answer.
CANVORA_EXPORT int ShowMessageBox(const MessageRequest& request);

// The first button of a button set, the answer of a box nobody can see.
int DefaultAnswerOf(MessageButtons buttons);

// Convenience: one call for the common box.
int ShowMessageBox(const std::string& caption, const std::string& text, MessageIcon icon,
                   MessageButtons buttons = MessageButtons::Ok);

}  // namespace canvora::platform
