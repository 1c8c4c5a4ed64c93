/*
 * Fills the string templates for the progress dialog and the status bar, choosing each template by
 * whether a batch runs and whether a settings file is named.
 */
#include "launcher/core/painting_progress_text.h"

#include "launcher/core/message_text.h"
#include "launcher/core/painting_script.h"
#include "platform/program_folder.h"

namespace canvora::launcher {

std::string ProgressCaption(const std::string& painterName, const std::string& settingsName) {
    if (!settingsName.empty()) return StringText(strings::kPaintingCaptionWithSettings, {painterName, settingsName});
    return StringText(strings::kPaintingCaption, {painterName});
}

std::string PaintingStatusText(const BatchPainting* batch, int running, int percent) {
    if (!batch) return running ? StringText(strings::kPaintingStatus, {percent}) : std::string();
    // Jobs count from 0 but are shown from 1.
    const int n = batch->job + 1;
    const int count = batch->jobCount;
    // With 3 jobs only job 2 (n = 3) clears the pane at its final report; jobs 0 and 1 keep their
    // text, so the pane does not go blank between jobs.
    if (n == count && running == 0) return {};
    const std::string input = platform::FileNameOf(batch->inputPath);
    // A bare name such as soft.ini takes the shorter text.
    if (batch->adjustPath.find('/') != std::string::npos)
        return StringText(strings::kBatchStatusWithSettings,
                          {n, count, batch->painterName, input, SettingsName(batch->adjustPath), percent});
    return StringText(strings::kBatchStatus, {n, count, batch->painterName, input, percent});
}

std::string ProgressDialogText(const std::string& caption, int percent) {
    return StringText(strings::kProgressText, {caption, percent});
}

}  // namespace canvora::launcher
