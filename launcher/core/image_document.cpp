/*
 * Holds one picture in two buffers, of which index_ and current_ name the one in use; the other
 * serves Undo. Opening, creating, editing and undoing all end in CheckImage, which brings the
 * picture within the size limits, refreshes width_ and height_ and tells the host. Messages,
 * progress, busy state and the questions about saving go through the host. index_ and current_
 * must change together.
 */
#include "launcher/core/image_document.h"

#include <atomic>

#include "imaging/operations/image_resize.h"
#include "imgio/imgio_lib.h"
#include "launcher/core/image_limits.h"
#include "launcher/core/message_text.h"
#include "platform/heap_trim.h"
#include "platform/program_folder.h"

namespace canvora::launcher {

namespace {

// Atomic, so documents made on different threads still get different ids.
std::atomic<DocumentId> nextDocumentId{1};

// IMAGE_Scale flags: nearest neighbour to reduce, bicubic to enlarge.
constexpr int kReduceFlags = 0;
constexpr int kEnlargeFlags = 0x12;

// The status bar's progress ends with each file operation.
void EndProgress(ImgioProgress progress) {
    if (progress) progress(0);
}

}  // namespace

ImageDocument::ImageDocument(DocumentHost& host) : host_(host), id_(nextDocumentId++) {}

// Members are destroyed only after this body, so the pictures are cleared by hand first; otherwise
// the heap would be compacted while they still held their memory.
ImageDocument::~ImageDocument() {
    bufferA_.Clear();
    bufferB_.Clear();
    unpainted_.Clear();
    platform::CompactHeap();
}

void ImageDocument::SetPath(const std::string& path) {
    path_ = path;
    title_ = platform::FileNameOf(path);
}

void ImageDocument::ResetBuffers() {
    index_ = 0;
    current_ = &bufferA_;
}

void ImageDocument::SelectAll() { Selection() = ImageRect{0, 0, current_->width, current_->height}; }

// The reader's result is not tested: CheckImage judges the picture left in current_. The path and
// title change only when that picture is usable.
int ImageDocument::Open(const std::string& path) {
    ResetBuffers();
    const ImgioProgress progress = host_.Progress();
    imgio::ImgioReadImage(host_.ProgramFolder(), path.c_str(), current_, nullptr, progress, 1);
    EndProgress(progress);
    // Selected before the check, because CheckImage only clamps the selection it finds, which
    // could be that of an earlier picture.
    SelectAll();
    const int usable = CheckImage();
    if (usable) {
        PaintedMark() = 0;
        SetPath(path);
    }
    return usable;
}

int ImageDocument::MakeNew(NewDocumentRequest& request) {
    // Taken whatever happens next: the bitmap or copy it names is used once.
    NewDocumentRequest taken = std::move(request);
    // A move need not empty its source, so the request is set back to its default by hand.
    request = NewDocumentRequest{};
    if (taken.kind == NewDocumentRequest::kNone) return 0;
    ResetBuffers();
    if (taken.kind == NewDocumentRequest::kDuplicate) {
        if (taken.image) current_->Copy(taken.image.get());
    } else {
        current_->FromGlobal(taken.packedBitmap.data(), taken.packedBitmap.size());
    }
    SelectAll();
    if (!CheckImage()) return 0;
    // A scan counts as changed from the start, so SaveModified asks before it is dropped.
    if (taken.kind == NewDocumentRequest::kScanner) modified_ = true;
    PaintedMark() = 0;
    return 1;
}

bool ImageDocument::Save(const std::string& path) {
    const std::string folder = host_.ProgramFolder();
    // A path for which Imgio reports no type above 0 fails here, before anything is written.
    bool written = imgio::ImgioGetType(folder, path.c_str()) > 0;
    if (written) {
        const ImgioProgress progress = host_.Progress();
        written = imgio::ImgioWriteImage(folder, path.c_str(), current_, nullptr, progress, 0,
                                         host_.Options().jpegQuality) == 1;
        EndProgress(progress);
    }
    if (!written) {
        // A batch (maybe in the background) must not wait on a box; its job
        // leaves the document open and unsaved instead.
        if (!host_.BatchRunning())
            host_.ShowMessage(std::string(LaunchString(strings::kSaveFailed)) + "\n" + path);
        return false;
    }
    SetPath(path);
    modified_ = false;
    return true;
}

// True means the caller may go on, for instance to close. After a No the change mark is cleared,
// so a second call does not ask again.
bool ImageDocument::SaveModified() {
    if (!modified_) return true;
    switch (host_.AskSaveChanges(StringText(strings::kSaveChanges, {title_}))) {
        case SaveQuestion::kCancel: return false;
        // Closing after a failed save would lose the picture.
        case SaveQuestion::kYes: return host_.SaveAs(*this) == SaveOutcome::kSaved;
        case SaveQuestion::kNo: modified_ = false; return true;
    }
    return false;
}

// Copies the current picture, its selection and its painted mark to the other side without
// switching: with index_ 0 the copy goes to buffer B and work goes on in A.
void ImageDocument::SaveUndo() {
    const bool aCurrent = index_ == 0;
    Image& undo = aCurrent ? bufferB_ : bufferA_;
    undo.Copy(current_);
    (aCurrent ? selectionB_ : selectionA_) = Selection();
    (aCurrent ? paintedB_ : paintedA_) = PaintedMark();
}

// The change runs on a working copy, so when it returns false the picture, the selection and the
// undo buffer stay as they were.
bool ImageDocument::Edit(const std::function<bool(Image& picture, ImageRect& selection)>& change) {
    Image work(VMEM_SECTION);
    work.Copy(current_);
    ImageRect selection = Selection();
    if (!change(work, selection)) return false;
    // Must come before the copy below, which overwrites the old picture.
    SaveUndo();
    current_->Copy(&work);
    Selection() = selection;
    CheckImage();
    return true;
}

// Only switches buffers, so a second call brings the first picture back. The two can differ in
// size, so CheckImage has to run again.
void ImageDocument::Undo() {
    index_ = 1 - index_;
    current_ = index_ == 0 ? &bufferA_ : &bufferB_;
    CheckImage();
}

// An unpainted picture is stored with its selection; a picture marked as painted is replaced by
// the stored one, if there is one.
void ImageDocument::PrepareFromScratch() {
    if (PaintedMark() != 1) {
        unpainted_.Copy(current_);
        unpaintedSelection_ = Selection();
        return;
    }
    if (unpainted_.width <= 0 || unpainted_.height <= 0) return;
    // Compared before the copy, which would make the sizes equal. With equal sizes the present
    // selection still fits and is kept.
    if (unpainted_.width != current_->width || unpainted_.height != current_->height)
        Selection() = unpaintedSelection_;
    current_->Copy(&unpainted_);
    PaintedMark() = 0;
    CheckImage();
}

void ImageDocument::ResampleTo(int width, int height, int flags) {
    host_.SetBusy(true, strings::kProcessing);
    // The destructor ends the busy state on every way out of the function, also when the resize
    // throws.
    struct BusyEnd {
        DocumentHost& host;
        ~BusyEnd() { host.SetBusy(false, 0); }
    } end{host_};
    IMAGE_Resize(current_, width, height, nullptr, flags, 0);
    // The old selection was measured in the old size, so the whole picture is selected instead.
    SelectAll();
}

// Returns 1 for a usable picture and 0 for none. An invalid picture counts as 0 x 0. A reduction
// comes first and an enlargement is planned from its result, so one picture can go through both.
int ImageDocument::CheckImage() {
    invalid_ = false;
    const DocumentOptions options = host_.Options();
    int w = current_->valid ? current_->width : 0;
    int h = current_->valid ? current_->height : 0;
    const SizeSteps steps = PlanSizeSteps(w, h, options.minDot, options.maxDot);
    if (steps.reduced) {
        const PictureSize to = *steps.reduced;
        if (!host_.BatchRunning())
            host_.ShowMessage(StringText(strings::kImageTooLarge, {w, h, to.width, to.height}));
        ResampleTo(to.width, to.height, kReduceFlags);
        w = current_->width;
        h = current_->height;
    }
    // From the size the reduction gave, in case it could not be made.
    if (const std::optional<PictureSize> grown = PlanSizeSteps(w, h, options.minDot, options.maxDot).enlarged) {
        if (!host_.BatchRunning())
            host_.ShowMessage(StringText(strings::kImageTooSmall, {w, h, grown->width, grown->height}));
        ResampleTo(grown->width, grown->height, kEnlargeFlags);
    }
    width_ = current_->valid ? current_->width : 0;
    height_ = current_->valid ? current_->height : 0;
    Selection() = ClampSelection(Selection(), width_, height_);

    if (width_ > 0 && height_ > 0) {
        host_.PictureChanged(*this);
        return 1;
    }
    // A batch skips the job: a box would stop a background batch unseen.
    if (!host_.BatchRunning()) host_.ShowMessage(std::string(LaunchString(strings::kInvalidImage)));
    invalid_ = true;
    // A white square of minDot stands in for the missing picture, so the document still has a size
    // and a selection until the host closes it by its id.
    current_->Clear();
    if (current_->Create(options.minDot, options.minDot, 24)) current_->Fill(255, 255, 255);
    width_ = current_->width;
    height_ = current_->height;
    SelectAll();
    host_.CloseInvalid(id_);
    return 0;
}

}  // namespace canvora::launcher
