// The flat job list of a batch: one entry per painting to do (file-major:
// each input with each of its painters, each painter once per adjust file),
// with the size estimates the job dialog shows. The runner's four fields
// are its own; the expansion leaves them alone.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "launcher/core/batch_settings.h"

namespace canvora::launcher {

inline constexpr int kBatchMaxJobs = 512;

struct BatchJob {
    std::string inputPath;
    std::string adjustPath;  // empty: the painter's own settings
    int painter = 0;         // registry position
    std::int64_t inputBytes = 0;
    std::int64_t outputBytes = 0;
};

struct BatchQueue {
    std::vector<BatchJob> jobs;  // at most kBatchMaxJobs
    int alertOnCompletion = 0;
    int runInBackground = 0;
    int saveOutput = 0;
    int closeAfterSaving = 0;
    std::string outputFolder;
    int outputFormat = kFormatSame;
    std::int64_t totalInputBytes = 0;
    std::int64_t totalOutputBytes = 0;
    std::int64_t freeDiskBytes = 0;
    std::int64_t availablePhysicalMemory = 0;
    std::int64_t availableVirtualMemory = 0;
    // The runner's.
    int running = 0;
    int currentJob = 0;
    int step = 0;
    int minimized = 0;
};

// What the expansion asks of the world, so it runs on a table in tests.
struct BatchEnvironment {
    int painterCount = 0;   // registry size (at most 32)
    int maxPictureSide = 0; // ka.ini MAXDOT
    int jpegQuality = 70;   // ka.ini FILE JPEG
    // Picture width and height of a file: false when it is missing or
    // cannot be read (its input size is then 0).
    std::function<bool(const std::string& path, int& width, int& height)> pictureSize;
    // Bytes free to the user where the folder is; 0 when unknown.
    std::function<std::int64_t(const std::string& folder)> freeBytes;
};

// Recomputes the settings' input sizes, then fills queue from them:
// estimates in 64 bits, totals stored in the queue and the settings.
void BuildJobs(BatchSettings& settings, const BatchEnvironment& environment, BatchQueue& queue);

// The environment of a running program: pictures measured through
// folder's Imgio.dl, free space of the output folder's file system.
BatchEnvironment ProgramBatchEnvironment(const std::string& programFolder, int painterCount, int maxPictureSide,
                                         int jpegQuality);

}  // namespace canvora::launcher
