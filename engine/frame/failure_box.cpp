/*
 * Turns a failure code, a step index and an optional tag into one line of text and shows it as a
 * warning box.
 */
#include "engine/frame/failure_box.h"

#include "platform/message_hook.h"
#include "support/ka_failure.h"

namespace canvora::engine {

// Code -2 at step -1 without a tag reads "Error <UnKnown> KAcode:-2 step:-1".
std::string FailureText(int code, int step, const char* tag) {
    std::string text;
    if (code == support::kOutOfMemory)
        text = "Error <Out of Memory>";
    else if (code == support::kUnknownFailure)
        text = "Error KAcode:" + std::to_string(code);
    else
        text = "Error <UnKnown> KAcode:" + std::to_string(code);
    text += " step:" + std::to_string(step);
    // Only null leaves the tag out; an empty string still adds " tag:".
    if (tag) text += std::string(" tag:") + tag;
    return text;
}

void ShowFailureBox(const std::string& caption, int code, int step, const char* tag) {
    platform::ShowMessageBox(caption, FailureText(code, step, tag), platform::MessageIcon::Warning);
}

}  // namespace canvora::engine
