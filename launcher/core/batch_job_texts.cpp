/*
 * Composes the three texts of the batch job dialog from a job queue and a few facts, some of them
 * callbacks. Refusals runs first and writes its reasons into the summary; if there is one, the
 * guidance is a single text, the schedule stays empty and blocked is set. Otherwise summary and
 * guidance grow side by side through totals, output, memory and background, and the schedule comes
 * last.
 */
#include "launcher/core/batch_job_texts.h"

#include "launcher/core/message_text.h"
#include "launcher/core/size_text.h"

namespace canvora::launcher {

namespace {

std::string Bytes(std::int64_t bytes) { return SizeText().SetLayout(10, false).Format(static_cast<double>(bytes)); }

// The reasons the batch cannot start, appended to summary; true when any.
bool Refusals(const BatchQueue& queue, const BatchJobFacts& facts, std::string& summary) {
    bool refused = false;
    if (queue.jobs.empty()) {
        summary += StringText(strings::kJobNoFiles);
        refused = true;
    }
    // The loop goes on after a missing file, so the summary names each of them. Without a
    // fileExists callback every input counts as missing.
    for (const BatchJob& job : queue.jobs) {
        if (facts.fileExists && facts.fileExists(job.inputPath)) continue;
        summary += StringText(strings::kJobMissingFile, {job.inputPath});
        refused = true;
    }
    // Folder and space matter only when output is saved; reasons found above still count. The
    // checks below stop at the first failure, since each makes sense only once the one before has
    // passed.
    if (!queue.saveOutput) return refused;
    if (queue.outputFolder.empty()) {
        summary += StringText(strings::kJobNoFolder);
        return true;
    }
    if (queue.freeDiskBytes <= 0) {
        summary += StringText(strings::kJobFolderNotReady);
        return true;
    }
    // An estimate equal to the free space is not enough.
    if (queue.totalOutputBytes >= queue.freeDiskBytes) {
        summary += StringText(strings::kJobNoSpace, {Bytes(queue.totalOutputBytes), Bytes(queue.freeDiskBytes)});
        return true;
    }
    return refused;
}

}  // namespace

BatchJobTexts ComposeBatchJobTexts(const BatchQueue& queue, const BatchJobFacts& facts) {
    BatchJobTexts texts;
    if (Refusals(queue, facts, texts.summary)) {
        texts.guidance = StringText(strings::kJobUnable);
        texts.blocked = true;
        return texts;
    }
    const int jobCount = static_cast<int>(queue.jobs.size());
    texts.summary += StringText(strings::kJobTotal, {jobCount, Bytes(queue.totalInputBytes)});
    if (jobCount >= kBatchMaxJobs) texts.guidance += StringText(strings::kJobMaximum);

    if (queue.saveOutput) {
        const std::string& folder = queue.outputFolder;
        switch (queue.outputFormat) {
            // Keeping the input's format can produce JPEG files too, so the quality is passed here
            // as well.
            case kFormatSame: texts.summary += StringText(strings::kJobSameFormat, {folder, facts.jpegQuality}); break;
            case kFormatBmp: texts.summary += StringText(strings::kJobBmp, {folder}); break;
            case kFormatJpeg: texts.summary += StringText(strings::kJobJpeg, {folder, facts.jpegQuality}); break;
            case kFormatTiff: texts.summary += StringText(strings::kJobTiff, {folder}); break;
            case kFormatPng: texts.summary += StringText(strings::kJobPng, {folder}); break;
            // An unknown format blocks the batch, but the remaining texts are still composed.
            default: texts.blocked = true; break;
        }
        texts.summary += StringText(strings::kJobDuplicates);
        texts.guidance += StringText(strings::kJobSpaceAvailable, {Bytes(queue.freeDiskBytes)});
        texts.guidance += StringText(strings::kJobSpaceNeeded, {Bytes(queue.totalOutputBytes)});
        // Warns when less than a fifth of the estimate would be spare. Needing 900 of 1000 free
        // bytes gives 1080 and warns, while 800 gives 960 and does not; 1000 or more was refused
        // earlier.
        if (queue.totalOutputBytes * 120 / 100 > queue.freeDiskBytes) texts.guidance += StringText(strings::kJobSpaceWarning);
    }

    const std::int64_t openBytes = 3 * queue.totalInputBytes;
    // Closing takes effect only together with saving; without saving, the texts speak of files
    // left open whatever closeAfterSaving says.
    if (queue.saveOutput && queue.closeAfterSaving) {
        texts.summary += StringText(strings::kJobCloseEach);
    } else {
        texts.summary += StringText(strings::kJobFilesOpen, {jobCount});
        texts.guidance += StringText(strings::kJobMemory, {Bytes(openBytes)});
        // The advice is given only when saving, because closing depends on it. An input total of
        // 40000000 makes openBytes 120000000 and brings the advice.
        if (queue.saveOutput && openBytes > 100000000) texts.guidance += StringText(strings::kJobAdviseClosing);
    }

    if (queue.runInBackground) {
        texts.summary += StringText(strings::kJobBackground);
        texts.guidance += StringText(strings::kJobBackgroundIcon);
        texts.guidance += StringText(strings::kJobBackgroundOthers);
        texts.guidance += StringText(strings::kJobBackgroundCancel);
    } else {
        texts.guidance += StringText(strings::kJobCancel);
    }
    if (queue.alertOnCompletion) texts.summary += StringText(strings::kJobAlert);

    int number = 1;
    for (const BatchJob& job : queue.jobs) {
        // Without a painterName callback the line is still written, with an empty name.
        std::string painter = facts.painterName ? facts.painterName(job.painter) : std::string();
        if (!job.adjustPath.empty()) painter += "(" + job.adjustPath + ")";
        // A job with an adjust file reads "1. /in/a.jpg / Oil(/k/x.kao)"; numbering starts at 1.
        texts.schedule += std::to_string(number++) + ". " + job.inputPath + " / " + painter + "\n";
    }
    return texts;
}

}  // namespace canvora::launcher
