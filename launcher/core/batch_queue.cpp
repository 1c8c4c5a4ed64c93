/*
 * Turns batch settings into the flat job list and estimates its sizes. BuildJobs works in passes:
 * it measures the inputs, asks for free space, expands the jobs, then estimates each output from
 * its job's format and input size. Outside facts arrive through BatchEnvironment, which
 * ProgramBatchEnvironment fills with real file and disk lookups.
 */
#include "launcher/core/batch_queue.h"

#include <algorithm>

#include "imgio/imgio_lib.h"
#include "launcher/core/batch_estimates.h"
#include "platform/free_space.h"
#include "platform/plain_files.h"

namespace canvora::launcher {

void BuildJobs(BatchSettings& settings, const BatchEnvironment& environment, BatchQueue& queue) {
    // Both counts bound loops over fixed arrays, and a painter position is also a shift into a
    // 32-bit mask, so it must stay below 32.
    const int inputs = std::clamp(settings.inputCount, 0, kBatchMaxInputs);
    const int painters = std::clamp(environment.painterCount, 0, kBatchMaxPainters);
    for (int i = 0; i < inputs; ++i) {
        int w = 0, h = 0;
        // An unset callback counts as an unknown size: the input gets 0 bytes but still yields
        // jobs.
        const bool known = environment.pictureSize && environment.pictureSize(FieldText(settings.inputPaths[i]), w, h);
        settings.inputSizes[i] =
            known ? static_cast<std::int32_t>(EstimateInputBytes(w, h, environment.maxPictureSide)) : 0;
    }
    queue.freeDiskBytes =
        settings.saveOutput && environment.freeBytes ? environment.freeBytes(FieldText(settings.outputFolder)) : 0;
    settings.freeDiskBytes = queue.freeDiskBytes;

    queue.jobs.clear();
    std::int64_t totalInput = 0;
    for (int i = 0; i < inputs && static_cast<int>(queue.jobs.size()) < kBatchMaxJobs; ++i) {
        for (int j = 0; j < painters; ++j) {
            // The shift binds before the &: mask 5 with three painters gives jobs to painters 0
            // and 2.
            if (!(settings.painterMasks[i] >> j & 1u)) continue;
            const int adjust = std::clamp(settings.adjustCounts[j], 0, kBatchMaxAdjust);
            // A painter without adjust files still gets one pass, with adjustPath left empty.
            for (int k = 0; k < std::max(adjust, 1); ++k) {
                if (static_cast<int>(queue.jobs.size()) >= kBatchMaxJobs) break;
                BatchJob job;
                job.inputPath = FieldText(settings.inputPaths[i]);
                if (adjust > 0) job.adjustPath = FieldText(settings.adjustPaths[j][k]);
                job.painter = j;
                job.inputBytes = settings.inputSizes[i];
                // Counted per job, not per file: a 1000-byte input with two painters adds 2000.
                totalInput += job.inputBytes;
                queue.jobs.push_back(std::move(job));
            }
        }
    }
    queue.alertOnCompletion = settings.alertOnCompletion;
    queue.runInBackground = settings.runInBackground;
    queue.saveOutput = settings.saveOutput;
    queue.closeAfterSaving = settings.closeAfterSaving;
    queue.outputFolder = FieldText(settings.outputFolder);
    queue.outputFormat = settings.outputFormat;
    queue.totalInputBytes = totalInput;
    queue.availablePhysicalMemory = settings.availablePhysicalMemory;
    queue.availableVirtualMemory = settings.availableVirtualMemory;
    settings.totalInputBytes = totalInput;

    std::int64_t totalOutput = 0;
    for (BatchJob& job : queue.jobs) {
        // Resolved per job because the result can depend on the input's path.
        const int format = EffectiveFormat(queue.outputFormat, job.inputPath);
        job.outputBytes = EstimateOutputBytes(format, job.inputBytes, environment.jpegQuality);
        totalOutput += job.outputBytes;
    }
    queue.totalOutputBytes = totalOutput;
    settings.totalOutputBytes = totalOutput;
}

BatchEnvironment ProgramBatchEnvironment(const std::string& programFolder, int painterCount, int maxPictureSide,
                                         int jpegQuality) {
    BatchEnvironment environment;
    environment.painterCount = painterCount;
    environment.maxPictureSide = maxPictureSide;
    environment.jpegQuality = jpegQuality;
    // The folder is captured by value, since the callback outlives this call's reference
    // parameter.
    environment.pictureSize = [programFolder](const std::string& path, int& width, int& height) {
        if (!platform::IsRegularFile(path)) return false;
        int bits = 0;
        return imgio::ImgioGetInfo(programFolder, path.c_str(), &width, &height, &bits) == 1;
    };
    environment.freeBytes = &platform::FreeBytesNear;
    return environment;
}

}  // namespace canvora::launcher
