// One picture document of KaLaunch: two working buffers that take turns as
// the current picture and the undo picture, the picture as it was before it
// was painted (for Paint from Scratch), a selection and a painted mark per
// buffer, the file it came from, and the size limits every change is held
// to. Every edit and painting follows one pattern: SaveUndo, change
// CurrentImage(), CheckImage.
//
// The document shows nothing itself: messages, the wait state, progress and
// what the windows do about a change go through its DocumentHost, so the
// whole class runs without windows in the tests.
//
// Pictures live in page-file sections (memory mode 2). A failure to get
// memory raises -1 (the image library's KaFailure) to the caller, which
// reports it; the document stays whole.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "imaging/image.h"
#include "imaging/scale/image_rect.h"
#include "imgio/imgio_request.h"

namespace canvora::launcher {

// A document's number for the windows' messages: never reused in a run, so a
// message about a closed document finds nothing rather than another one.
using DocumentId = long long;

// What a new document is made from, set by the command that asks for it and
// taken (cleared) by the one document made from it.
struct NewDocumentRequest {
    enum Kind { kNone = 0, kClipboard = 1, kScanner = 2, kDuplicate = 3 };
    Kind kind = kNone;
    std::vector<std::uint8_t> packedBitmap;  // kClipboard, kScanner: a packed DIB
    std::unique_ptr<Image> image;            // kDuplicate: a copy of the other picture
};

// The answers to "Save changes to %s ?" and the outcome of a Save As.
enum class SaveQuestion { kYes, kNo, kCancel };
enum class SaveOutcome { kSaved, kFailed, kCancelled };

// The limits and options a document reads from the settings at each use.
struct DocumentOptions {
    int minDot = 16;
    int maxDot = 10000;
    int jpegQuality = 70;
};

class ImageDocument;

class DocumentHost {
public:
    virtual ~DocumentHost() = default;
    // The folder Imgio.dl is loaded from.
    virtual std::string ProgramFolder() const = 0;
    virtual DocumentOptions Options() const = 0;
    // While a batch runs, resampling goes without a message.
    virtual bool BatchRunning() const = 0;
    virtual void ShowMessage(const std::string& text) = 0;
    // busy: the wait cursor and, for a string id, that status text; not busy:
    // the normal cursor and no status text.
    virtual void SetBusy(bool busy, int stringId) = 0;
    // The progress report Imgio calls while it reads or writes.
    virtual ImgioProgress Progress() const = 0;
    // The picture of a document that is still being shown changed: its views
    // follow, and a tiled arrangement is renewed.
    virtual void PictureChanged(ImageDocument& document) = 0;
    // The document holds no usable picture and is to be closed once the
    // current command has ended (when it still holds no changes then).
    virtual void CloseInvalid(DocumentId id) = 0;
    virtual SaveQuestion AskSaveChanges(const std::string& question) = 0;
    // Save As of the document's view: the save dialog, then Save.
    virtual SaveOutcome SaveAs(ImageDocument& document) = 0;
};

class ImageDocument {
public:
    explicit ImageDocument(DocumentHost& host);
    ~ImageDocument();
    ImageDocument(const ImageDocument&) = delete;
    ImageDocument& operator=(const ImageDocument&) = delete;

    DocumentId Id() const { return id_; }

    // Reads path into the current buffer (palette pictures become 24-bit),
    // selects all and checks the picture. 1 for a usable picture (painted
    // mark 0, path and title taken); 0 otherwise, after the check's message.
    int Open(const std::string& path);
    // Makes the picture from request (taken and cleared: a second New finds
    // none and makes no document). 1 for a usable picture; a scanned picture
    // starts modified, having no file yet.
    int MakeNew(NewDocumentRequest& request);
    // Writes the current picture to path through Imgio, which replaces the
    // file only once the new one is complete. On success the document takes
    // the path and title and is no longer modified; on failure it shows
    // "Failed to save file." with the path and keeps its path, title and
    // modified flag (the file on disk is as it was).
    bool Save(const std::string& path);
    // Before the document closes: true when it may close. A modified one asks
    // "Save changes to %s ?": Cancel keeps it; Yes runs Save As and keeps it
    // unless the save succeeded; No lets it close, discarding the changes.
    bool SaveModified();

    // Copies the current picture, selection and painted mark into the other
    // buffer.
    void SaveUndo();
    // Makes the other buffer current and checks it; a second Undo redoes.
    void Undo();
    // An edit of the picture and its selection, made on a copy: only when
    // change returns true does the picture become the undo picture and the
    // copy the current one (checked). A failed edit leaves the picture, its
    // selection and the undo picture as they were. True when changed.
    bool Edit(const std::function<bool(Image& picture, ImageRect& selection)>& change);
    // Before a painting with Paint from Scratch on: keeps an unpainted picture
    // aside, or puts it back when the current picture is a painting.
    void PrepareFromScratch();
    // Holds the current picture to the size limits (resampling with a message
    // unless a batch runs), the selection inside it, and stands a white
    // MINDOT square in for a picture that is not usable (with "Invalid
    // image" unless a batch runs), asking the host to close the document.
    // 1 usable, 0 not.
    int CheckImage();

    Image& CurrentImage() { return *current_; }
    const Image& CurrentImage() const { return *current_; }
    Image& UndoImage() { return index_ == 0 ? bufferB_ : bufferA_; }
    ImageRect& Selection() { return index_ == 0 ? selectionA_ : selectionB_; }
    const ImageRect& Selection() const { return index_ == 0 ? selectionA_ : selectionB_; }
    int& PaintedMark() { return index_ == 0 ? paintedA_ : paintedB_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Invalid() const { return invalid_; }

    bool IsModified() const { return modified_; }
    void SetModified(bool modified = true) { modified_ = modified; }
    const std::string& Path() const { return path_; }
    // The file name of the path; the window's caption.
    const std::string& Title() const { return title_; }
    void SetPath(const std::string& path);
    void SetTitle(const std::string& title) { title_ = title; }

private:
    void ResetBuffers();
    void SelectAll();
    // Resamples the current picture to size, with SetBusy around it.
    void ResampleTo(int width, int height, int flags);

    DocumentHost& host_;
    DocumentId id_;
    Image bufferA_{VMEM_SECTION};
    Image bufferB_{VMEM_SECTION};
    Image unpainted_{VMEM_SECTION};
    Image* current_ = &bufferA_;
    int index_ = 0;
    ImageRect selectionA_{};
    ImageRect selectionB_{};
    ImageRect unpaintedSelection_{};
    int paintedA_ = 0;
    int paintedB_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool invalid_ = false;
    bool modified_ = false;
    std::string path_;
    std::string title_;
};

}  // namespace canvora::launcher
