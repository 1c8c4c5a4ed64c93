/*
 * Builds the main window around an MDI ground, a status bar, a toolbar and a command router, and
 * keeps them in step with the active document window. Commands find their target through
 * ActiveView when they run, so they follow whichever window is current. A change of active window
 * leads to ActiveWindowChanged, which rebuilds the menus, then the status panes and the title.
 * Closing, posted events and file drops also arrive here and are passed on to the documents, the
 * active view or the application.
 */
#include "launcher/ui/main_frame.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenuBar>
#include <QMimeData>
#include <QStyle>
#include <QUrl>

#include "launcher/core/help_pages.h"
#include "launcher/core/status_panes.h"
#include "launcher/core/view_layout.h"
#include "launcher/ui/batch_run.h"
#include "launcher/ui/act_bar.h"
#include "launcher/ui/child_frame.h"
#include "launcher/ui/command_router.h"
#include "launcher/ui/help_viewer.h"
#include "launcher/ui/launch_application.h"
#include "launcher/ui/launch_view.h"
#include "launcher/ui/mdi_ground.h"
#include "launcher/ui/private_events.h"
#include "launcher/ui/progress_status_bar.h"
#include "launcher/ui/qt_text.h"
#include "launcher/ui/slot_guard.h"

namespace canvora::launcher::ui {

namespace {

// The local files among dropped URLs.
std::vector<std::string> DroppedFiles(const QMimeData* data) {
    std::vector<std::string> files;
    // Missing data or data without URLs gives an empty list, which both drag handlers take as a
    // drag to leave alone.
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) files.push_back(ToStdString(url.toLocalFile()));
    return files;
}

}  // namespace

// The order matters: RegisterCommands needs commands_, the toolbar takes the router after its
// handlers are set, and the activation signal is connected last because ActiveWindowChanged uses
// the router and the status bar.
MainFrame::MainFrame(LaunchApplication& app) : app_(app) {
    ground_ = new MdiGround(this);
    setCentralWidget(ground_);
    status_ = new ProgressStatusBar(this);
    setStatusBar(status_);
    status_->SetProgressPane(ProgressStatusBar::kMessagePane, QColor(kProgressRed, kProgressGreen, kProgressBlue));
    commands_ = new CommandRouter(this);
    commands_->SetStateSource([this] { return app_.CurrentState(); });
    RegisterCommands();
    toolbar_ = new ActBar(*commands_, app_.ProgramFolder(), app_.ToolbarFaceFolder(), this);
    addToolBar(Qt::TopToolBarArea, toolbar_);
    setAcceptDrops(true);
    setWindowTitle(TableText(strings::kAppTitle));
    connect(ground_, &QMdiArea::subWindowActivated, this, [this] { Guarded([&] { ActiveWindowChanged(); }); });
}

MainFrame::~MainFrame() {
    // The windows close as the frame goes: their signals must not reach it then.
    ground_->disconnect(this);
    for (ChildFrame* frame : DocumentFrames()) frame->disconnect(this);
}

void MainFrame::RegisterCommands() {
    using namespace commands;
    // Wraps a view method as a command handler. The active view is looked up on each call, so no
    // view pointer is kept, and without a document window the command does nothing.
    const auto onView = [this](void (LaunchView::*command)()) {
        return [this, command] {
            if (LaunchView* view = ActiveView()) (view->*command)();
        };
    };
    commands_->SetHandler(kViewActualSize, onView(&LaunchView::OnViewActualSize));
    commands_->SetHandler(kViewFull, onView(&LaunchView::OnViewFull));
    commands_->SetHandler(kViewToggleZoom, onView(&LaunchView::OnViewToggleZoom));
    commands_->SetHandler(kViewFitWindow, onView(&LaunchView::FitWindow));
    commands_->SetHandler(kPaintHost, onView(&LaunchView::OnPaintHost));
    commands_->SetHandler(kPaintDirect, onView(&LaunchView::OnPaintDirect));
    commands_->SetHandler(kPaintProfile, onView(&LaunchView::OnPaintProfile));
    commands_->SetHandler(kViewStatusBar, [this] { status_->setVisible(!status_->isVisible()); });
    commands_->SetHandler(kViewToolbar, [this] { toolbar_->setVisible(!toolbar_->isVisible()); });
    // Each id listed here must have a topic in HelpTopicOf, since its result is dereferenced
    // without a test.
    for (const int help : {kHelpContents, kHelpPart1, kHelpPart2, kHelpSupport})
        commands_->SetHandler(help, [this, help] { ShowHelpTopic(app_.ProgramFolder(), *HelpTopicOf(help)); });
    // The numbers count visible frames only, so a hidden one leaves no gap. Each item holds a
    // plain frame pointer and may be used only while that frame exists.
    commands_->SetSlotItems(kWindowListSlot, [this] {
        std::vector<SlotItem> items;
        const ChildFrame* active = ActiveFrame();
        int number = 0;
        for (ChildFrame* frame : DocumentFrames()) {
            if (frame->isHidden()) continue;
            ++number;
            // A doubled ampersand shows as one instead of marking a shortcut key: a second window
            // titled A&B becomes "&2 A&&B". Both arguments go into one arg call, so a title
            // containing %1 is not substituted again.
            const QString title = frame->windowTitle().replace('&', "&&");
            items.push_back({QString("&%1 %2").arg(QString::number(number), title), frame == active,
                             [this, frame] { ground_->setActiveSubWindow(frame); }});
        }
        return items;
    });
}

// Creation order keeps the window numbers steady when another window is activated; subwindows that
// are not a ChildFrame are left out.
std::vector<ChildFrame*> MainFrame::DocumentFrames() const {
    std::vector<ChildFrame*> frames;
    for (QMdiSubWindow* window : ground_->subWindowList(QMdiArea::CreationOrder))
        if (auto* frame = qobject_cast<ChildFrame*>(window)) frames.push_back(frame);
    return frames;
}

// currentSubWindow still names the last active child while the main window itself is inactive,
// where activeSubWindow would give null.
ChildFrame* MainFrame::ActiveFrame() const { return qobject_cast<ChildFrame*>(ground_->currentSubWindow()); }

LaunchView* MainFrame::ActiveView() const {
    ChildFrame* frame = ActiveFrame();
    return frame ? &frame->View() : nullptr;
}

// Null when no open frame has this document, as when its window closed before a posted request
// arrived.
ChildFrame* MainFrame::FrameOf(DocumentId id) const {
    for (ChildFrame* frame : DocumentFrames())
        if (frame->Document().Id() == id) return frame;
    return nullptr;
}

void MainFrame::AddDocumentFrame(ChildFrame* frame) {
    ground_->addSubWindow(frame);
    frame->setWindowIcon(windowIcon());
    // Cascaded by a title bar's height, as the desktop opens document windows.
    const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, frame);
    const QSize area = ground_->viewport()->size();
    // The new frame is already in the list, hence the minus one: the first window gets index 0,
    // the third index 2. The PictureSize returned is a position here, its width being x and its
    // height y.
    const PictureSize at = CascadePosition(static_cast<int>(DocumentFrames().size()) - 1, step, area.width(),
                                           area.height());
    frame->move(at.width, at.height);
    connect(frame, &QMdiSubWindow::windowStateChanged, this, [this] { Guarded([&] { UpdateTitle(); }); });
    // A closed window leaves the menus and the status bar to the next one.
    connect(frame, &QObject::destroyed, this, [this] { Guarded([&] { ActiveWindowChanged(); }); },
            Qt::QueuedConnection);
    frame->show();
    ground_->setActiveSubWindow(frame);
}

// Also runs, queued, after a frame is destroyed. With no window left the view is null, which
// ShowViewStatus accepts and answers by emptying panes 1 to 4.
void MainFrame::ActiveWindowChanged() {
    RefreshMenus();
    ShowViewStatus(ActiveView());
    UpdateTitle();
}

void MainFrame::RefreshMenus() {
    commands_->BuildMenus(menuBar(), ActiveFrame() != nullptr);
    commands_->Refresh();
}

void MainFrame::UpdateTitle() {
    // A batch title takes precedence over the document title for as long as it is not empty.
    if (const QString& job = app_.Batch().Title(); !job.isEmpty()) {
        setWindowTitle(job);
        return;
    }
    QString title = TableText(strings::kAppTitle);
    // The document's title is added only while its frame is maximized, which is why
    // AddDocumentFrame connects windowStateChanged to this method.
    if (ChildFrame* frame = ActiveFrame(); frame && frame->isMaximized())
        title += " - " + ToQString(frame->Document().Title());
    setWindowTitle(title);
}

void MainFrame::ShowViewStatus(LaunchView* view) {
    // Panes 1 to 4; pane 0's hints (drag to scroll, Shift to select) come
    // with the mouse handling of the view.
    if (view != ActiveView()) return;
    StatusTexts texts;
    // Without a view, or with an empty picture, texts stays blank and so clears what the previous
    // window showed.
    if (view && view->Document().Width() > 0 && view->Document().Height() > 0) {
        // The painter's part comes from the application; the fields set below describe the picture
        // and its view.
        ViewStatus status = app_.PainterStatus();
        ImageDocument& document = view->Document();
        status.width = document.Width();
        status.height = document.Height();
        status.full = view->IsFull();
        status.zoomPercent = view->Zoom();
        status.selection = document.Selection();
        texts = DescribeView(status);
    }
    status_->SetPaneText(1, ToQString(texts.painter));
    status_->SetPaneText(2, ToQString(texts.size));
    status_->SetPaneText(3, ToQString(texts.zoom));
    status_->SetPaneText(4, ToQString(texts.selection));
    // Pane 0 holds the hint unless a command shows its progress there.
    if (view && !app_.Busy())
        status_->SetPaneText(ProgressStatusBar::kMessagePane,
                             ToQString(ViewHint(view->Hit() == kHitScroll, view->Overlay())));
}

void MainFrame::SetAppIcon(int iconId) {
    // Skips setting the same icon again, yet lets a first call through when the id equals the
    // initial iconId_ but no icon is set.
    if (iconId == iconId_ && !windowIcon().isNull()) return;
    iconId_ = iconId;
    setWindowIcon(app_.Icon(iconId));
}

void MainFrame::closeEvent(QCloseEvent* event) {
    bool closing = true;
    Guarded([&] {
        // The first document whose SaveModified returns false stops the loop and keeps the window
        // open; later documents are not asked, and the placement is not stored.
        for (ChildFrame* frame : DocumentFrames()) {
            if (frame->Document().SaveModified()) continue;
            closing = false;
            return;
        }
        // The normal geometry is stored beside the maximized flag, so the size to restore to is
        // not lost when closing maximized.
        app_.KeepWindowPlacement(normalGeometry(), isMaximized());
    });
    if (closing)
        event->accept();
    else
        event->ignore();
}

void MainFrame::customEvent(QEvent* event) {
    Guarded([&] {
        if (event->type() == kCloseInvalidDocumentEvent) {
            // The event carries an id, not a pointer, because the document may be gone by the time
            // it is delivered.
            const DocumentId id = static_cast<CloseInvalidDocument*>(event)->document;
            if (app_.Painting()) {
                // A painting may be working on it: asked again once it has ended.
                app_.WhenNotPainting([this, id] { QCoreApplication::postEvent(this, new CloseInvalidDocument(id)); });
                return;
            }
            ChildFrame* frame = FrameOf(id);
            // Checked on delivery, not on posting: the document may have become valid or been
            // modified in between, and closing here discards it.
            if (frame && frame->Document().Invalid() && !frame->Document().IsModified()) frame->CloseDiscarding();
        } else if (event->type() == kGroundContextMenuEvent) {
            if (LaunchView* view = ActiveView()) view->OpenContextMenu(static_cast<GroundContextMenu*>(event)->point);
        }
        // kTextBarChangedEvent: the active view's text overlay is drawn again
        // once the text bar exists.
    });
}

void MainFrame::dragEnterEvent(QDragEnterEvent* event) {
    Guarded([&] {
        // A drag without local files is not accepted, so Qt sends no drop for it.
        if (!DroppedFiles(event->mimeData()).empty()) event->acceptProposedAction();
    });
}

void MainFrame::dropEvent(QDropEvent* event) {
    Guarded([&] {
        const std::vector<std::string> files = DroppedFiles(event->mimeData());
        if (files.empty()) return;
        event->acceptProposedAction();
        // The program the files were dragged from usually still has the focus, so this window asks
        // for it before opening them.
        activateWindow();
        app_.OpenFiles(files);
    });
}

void MainFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Qt sends this event after the state has changed, so isMinimized and the title see the new
    // state. Minimizing is not passed to the batch as a resize.
    if (event->type() == QEvent::WindowStateChange) Guarded([&] {
            UpdateTitle();
            if (!isMinimized()) app_.Batch().MainWindowResized();
        });
}

}  // namespace canvora::launcher::ui
