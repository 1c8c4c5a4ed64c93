/*
 * Drives a batch as a small state machine whose position lives in the caller's BatchQueue, while
 * the runner holds only the current job's document. Start arms the queue, and each Step call then
 * performs one of open, paint or save. NextJob moves on after a save or a skipped job, and End is
 * the common way out.
 */
#include "launcher/core/batch_runner.h"

#include "launcher/core/batch_output_names.h"

namespace canvora::launcher {

namespace {
enum Step { kOpen = 0, kPaint = 1, kSave = 2 };
}

std::string BatchJobTitle(int job, int jobCount, const std::string& inputPath) {
    std::string title = std::to_string(job + 1) + "/" + std::to_string(jobCount);
    const std::size_t slash = inputPath.rfind('/');
    if (slash != std::string::npos) title += " " + inputPath.substr(slash + 1);
    return title;
}

void BatchRunner::Start(BatchQueue& queue) {
    queue.running = 0;
    document_.reset();
    if (queue.jobs.empty()) return;
    queue.running = 1;
    queue.currentJob = 0;
    queue.step = kOpen;
    queue.minimized = 0;
    host_.ShowBusyIcon(true);
    if (queue.runInBackground) {
        queue.minimized = 1;
        host_.Minimize();
    }
}

bool BatchRunner::Step(BatchQueue& queue) {
    if (!queue.running) return false;
    // The caller owns the queue, so the index is checked before the step methods use it unchecked.
    if (queue.currentJob < 0 || queue.currentJob >= static_cast<int>(queue.jobs.size())) {
        End(queue);
        return false;
    }
    switch (queue.step) {
        case kOpen: return Open(queue);
        case kPaint: return Paint(queue);
        case kSave: return SaveAndClose(queue);
        default: End(queue); return false;
    }
}

bool BatchRunner::Open(BatchQueue& queue) {
    const BatchJob& job = queue.jobs[queue.currentJob];
    document_ = host_.OpenJobFile(job.inputPath);
    host_.ShowJobTitle(BatchJobTitle(queue.currentJob, static_cast<int>(queue.jobs.size()), job.inputPath));
    // Nothing opened: nothing of this job is painted or saved.
    if (!document_) return NextJob(queue);
    queue.step = kPaint;
    return true;
}

bool BatchRunner::Paint(BatchQueue& queue) {
    // The user may have closed the document since the open step; the job is then skipped and the
    // batch goes on.
    if (!JobDocumentOpen()) return NextJob(queue);
    const BatchJob& job = queue.jobs[queue.currentJob];
    BatchPainting painting;
    painting.job = queue.currentJob;
    painting.jobCount = static_cast<int>(queue.jobs.size());
    painting.inputPath = job.inputPath;
    painting.adjustPath = job.adjustPath;
    painting.painterName = host_.PainterName(job.painter);
    painting.inBackground = queue.runInBackground != 0;
    // The question is asked only after a result of 0. Yes goes on to this job's save step without
    // painting again; No ends the whole batch.
    if (host_.PaintJob(*document_, job.painter, painting) == 0 && !host_.AskResume()) {
        host_.ClearStatus();
        End(queue);
        host_.Tile();
        return false;
    }
    queue.step = kSave;
    return true;
}

bool BatchRunner::SaveAndClose(BatchQueue& queue) {
    const BatchJob& job = queue.jobs[queue.currentJob];
    if (queue.saveOutput && JobDocumentOpen()) {
        std::string path = BatchOutputPath(queue.outputFolder, job.inputPath, queue.outputFormat);
        auto exists = [this](const std::string& p) { return host_.FileExists(p); };
        // A painting whose save failed stays open, so it is not lost.
        if (!path.empty() && MakeUniqueName(path, exists) && host_.SaveJobDocument(*document_, path) &&
            queue.closeAfterSaving)
            host_.CloseJobDocument(*document_);
    }
    return NextJob(queue);
}

bool BatchRunner::NextJob(BatchQueue& queue) {
    // Only the id is forgotten here; a document still open stays open.
    document_.reset();
    ++queue.currentJob;
    queue.step = kOpen;
    if (queue.currentJob < static_cast<int>(queue.jobs.size())) return true;
    End(queue);
    if (queue.alertOnCompletion) host_.Beep();
    if (!queue.runInBackground) host_.Tile();
    return false;
}

void BatchRunner::End(BatchQueue& queue) {
    // currentJob and minimized are left as they are, so TileAfterRestore can still answer after
    // the batch has ended.
    queue.running = 0;
    document_.reset();
    host_.ShowBusyIcon(false);
    host_.ShowJobTitle({});
}

bool BatchRunner::TileAfterRestore(BatchQueue& queue) {
    // During the first job the flag stays set, so a later resize can still report the restore.
    if (!queue.minimized || queue.currentJob <= 0) return false;
    queue.minimized = 0;
    return true;
}

}  // namespace canvora::launcher
