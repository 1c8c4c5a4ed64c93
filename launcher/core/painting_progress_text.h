// The texts a painting shows while it runs: the progress dialog's caption
// and the status bar's first pane at each progress report.
#pragma once

#include <string>

#include "launcher/core/batch_painting.h"

namespace canvora::launcher {

// "<NAME> (<settings>) Now Painting..." with a batch job's settings file,
// else "<NAME> Now Painting...".
std::string ProgressCaption(const std::string& painterName, const std::string& settingsName);

// Pane 0 at a report (running 1 while painting, 0 with the final report).
// In a batch (job n of N): the batch text with the painter, the input's file
// name, the settings file's name when its path names a folder, and the
// percent; the last job's final report clears the pane. Outside a batch:
// "Now Painting... %d%%" while running, nothing with the final report.
std::string PaintingStatusText(const BatchPainting* batch, int running, int percent);

// The progress dialog's text at a report: the caption and the percent.
std::string ProgressDialogText(const std::string& caption, int percent);

}  // namespace canvora::launcher
