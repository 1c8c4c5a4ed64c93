// Runs a batch's job list one step at a time (open, paint, save and close),
// so the windows stay usable between steps. The steps act only on the
// document the job's open step made: a file that did not open, or a window
// the user activates meanwhile, is never painted or saved under the job's
// name. What the steps do to windows and files goes through a host, so the
// runner runs on a table in tests.
#pragma once

#include <optional>
#include <string>

#include "launcher/core/batch_painting.h"
#include "launcher/core/batch_queue.h"
#include "launcher/core/image_document.h"

namespace canvora::launcher {

class BatchRunnerHost {
public:
    virtual ~BatchRunnerHost() = default;
    // Opens path as a new document, a _DupN copy when it is open already.
    // The id of the document it made; none when nothing opened (without a
    // box: an unreadable file only skips its job).
    virtual std::optional<DocumentId> OpenJobFile(const std::string& path) = 0;
    // Whether the document is still open (the user may close it between steps).
    virtual bool DocumentOpen(DocumentId document) const = 0;
    // Paints the document: the painting's result, 0 when cancelled or failed.
    virtual int PaintJob(DocumentId document, int painter, const BatchPainting& painting) = 0;
    virtual std::string PainterName(int painter) const = 0;
    // "Processing was interrupted. Do you want to resume?": true for Yes.
    virtual bool AskResume() = 0;
    // Saves the document to path; it takes the path (and a recent entry)
    // only when the file was written. True when written.
    virtual bool SaveJobDocument(DocumentId document, const std::string& path) = 0;
    virtual void CloseJobDocument(DocumentId document) = 0;
    virtual bool FileExists(const std::string& path) const = 0;
    // The main window's title during a job; empty: its own title again.
    virtual void ShowJobTitle(const std::string& title) = 0;
    // The busy icon while a batch runs, the normal one after.
    virtual void ShowBusyIcon(bool busy) = 0;
    virtual void Minimize() = 0;
    virtual void ClearStatus() = 0;
    virtual void Tile() = 0;
    virtual void Beep() = 0;
};

class BatchRunner {
public:
    explicit BatchRunner(BatchRunnerHost& host) : host_(host) {}

    // Starts the queue's jobs from the first; nothing for an empty queue.
    void Start(BatchQueue& queue);
    // One step of the current job: true when more steps follow, false when
    // the batch has ended (or was not running).
    bool Step(BatchQueue& queue);
    // The main window was resized: true, once, when it came back from the
    // minimised start of a background batch after a job, so the windows
    // are tiled.
    static bool TileAfterRestore(BatchQueue& queue);

    // The document the current job opened, if any.
    std::optional<DocumentId> JobDocument() const { return document_; }

private:
    bool Open(BatchQueue& queue);
    bool Paint(BatchQueue& queue);
    bool SaveAndClose(BatchQueue& queue);
    // The next job, or the end after the last.
    bool NextJob(BatchQueue& queue);
    void End(BatchQueue& queue);
    bool JobDocumentOpen() const { return document_ && host_.DocumentOpen(*document_); }

    BatchRunnerHost& host_;
    std::optional<DocumentId> document_;
};

// The main window's title while a job's file opens: "2/5 b.jpg" (job
// counted from 1), "2/5" for a path without a folder.
std::string BatchJobTitle(int job, int jobCount, const std::string& inputPath);

}  // namespace canvora::launcher
