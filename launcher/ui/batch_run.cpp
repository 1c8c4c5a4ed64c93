#include "launcher/ui/batch_run.h"

#include <QApplication>

#include "launcher/core/launch_strings.h"
#include "launcher/core/message_text.h"
#include "launcher/ui/child_frame.h"
#include "launcher/ui/command_router.h"
#include "launcher/ui/launch_application.h"
#include "launcher/ui/launch_messages.h"
#include "launcher/ui/launch_view.h"
#include "launcher/ui/main_frame.h"
#include "launcher/ui/qt_text.h"
#include "launcher/ui/slot_guard.h"
#include "platform/plain_files.h"

namespace canvora::launcher::ui {

namespace {
// How often a held batch looks whether it may go on.
constexpr int kHeldLookMs = 50;
}  // namespace

BatchRun::BatchRun(LaunchApplication& app) : app_(app), runner_(*this) {
    idle_.setInterval(0);
    connect(&idle_, &QTimer::timeout, this, [this] { Guarded([&] { OnIdle(); }); });
}

BatchRun::~BatchRun() = default;

void BatchRun::Start(const BatchQueue& queue) {
    queue_ = queue;
    runner_.Start(queue_);
    if (queue_.running) idle_.start();
    if (MainFrame* frame = app_.Frame()) frame->Commands().Refresh();
}

void BatchRun::OnIdle() {
    // A painting, a modal dialog or a box holds the batch where it is; while
    // held the timer looks again now and then instead of spinning the loop.
    if (app_.Painting() || QApplication::activeModalWidget() || app_.Busy()) {
        idle_.setInterval(kHeldLookMs);
        return;
    }
    idle_.setInterval(0);
    bool more = false;
    // Still while the step runs: an event loop inside it (a box, a painting's
    // progress) neither spins on it nor starts a step within the step.
    idle_.stop();
    // A step that fails (memory) ends the batch rather than repeating.
    const std::optional<int> failure = FailureOf([&] { more = runner_.Step(queue_); });
    if (failure) {
        queue_.running = 0;
        ShowBusyIcon(false);
        ShowJobTitle({});
        ReportFailure(*failure);
    }
    if (!queue_.running || !more) {
        queue_.running = 0;
        if (MainFrame* frame = app_.Frame()) frame->Commands().Refresh();
        return;
    }
    idle_.start();
}

void BatchRun::MainWindowResized() {
    if (BatchRunner::TileAfterRestore(queue_)) app_.ArrangeWindows();
}

std::optional<DocumentId> BatchRun::OpenJobFile(const std::string& path) {
    ImageDocument* document = app_.OpenImage(path);
    // An unreadable file made a document only to be closed: the job has none.
    if (!document || document->Invalid()) return std::nullopt;
    return document->Id();
}

bool BatchRun::DocumentOpen(DocumentId document) const {
    MainFrame* frame = app_.Frame();
    return frame && frame->FrameOf(document);
}

int BatchRun::PaintJob(DocumentId document, int painter, const BatchPainting& painting) {
    MainFrame* frame = app_.Frame();
    ChildFrame* child = frame ? frame->FrameOf(document) : nullptr;
    if (!child) return 0;
    painting_ = &painting;
    struct Clear {
        const BatchPainting*& painting;
        ~Clear() { painting = nullptr; }
    } clear{painting_};
    return app_.Paint(child->View(), painter);
}

std::string BatchRun::PainterName(int painter) const {
    const support::PainterRegistry& registry = app_.Registry();
    return painter >= 0 && painter < registry.Count() ? registry[painter].name : std::string();
}

bool BatchRun::AskResume() { return AskYesNo(StringText(strings::kBatchInterrupted)); }

bool BatchRun::SaveJobDocument(DocumentId document, const std::string& path) {
    MainFrame* frame = app_.Frame();
    ChildFrame* child = frame ? frame->FrameOf(document) : nullptr;
    return child && app_.SaveDocumentTo(child->Document(), path);
}

void BatchRun::CloseJobDocument(DocumentId document) {
    MainFrame* frame = app_.Frame();
    if (ChildFrame* child = frame ? frame->FrameOf(document) : nullptr) child->CloseDiscarding();
}

bool BatchRun::FileExists(const std::string& path) const { return platform::PathExists(path); }

void BatchRun::ShowJobTitle(const std::string& title) {
    title_ = ToQString(title);
    if (MainFrame* frame = app_.Frame()) frame->RefreshTitle();
}

void BatchRun::ShowBusyIcon(bool busy) {
    if (MainFrame* frame = app_.Frame()) frame->SetAppIcon(busy ? MainFrame::kBusyIcon : MainFrame::kNormalIcon);
}

void BatchRun::Minimize() {
    if (MainFrame* frame = app_.Frame()) frame->showMinimized();
}

void BatchRun::ClearStatus() { app_.SetStatusText({}); }

void BatchRun::Tile() { app_.ArrangeWindows(); }

void BatchRun::Beep() { QApplication::beep(); }

}  // namespace canvora::launcher::ui
