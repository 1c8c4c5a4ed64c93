// The batch job dialog's three texts, composed from the job list: Summary
// (what will happen, or why it cannot), Guidance (space, memory, how to
// cancel) and Schedule (one line per job). The texts grow with the queue,
// so a long schedule is never cut mid-line.
#pragma once

#include <functional>
#include <string>

#include "launcher/core/batch_queue.h"

namespace canvora::launcher {

struct BatchJobTexts {
    std::string summary;
    std::string guidance;
    std::string schedule;
    bool blocked = false;  // the batch cannot start
};

struct BatchJobFacts {
    int jpegQuality = 70;  // the application's (ka.ini FILE JPEG)
    // The NAME of the painter at a registry position.
    std::function<std::string(int painter)> painterName;
    // Whether a file's status can be read.
    std::function<bool(const std::string& path)> fileExists;
};

BatchJobTexts ComposeBatchJobTexts(const BatchQueue& queue, const BatchJobFacts& facts);

}  // namespace canvora::launcher
