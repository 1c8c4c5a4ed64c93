/*
 * Builds the program's parts in order, turns menu commands into work on documents and views, and
 * answers the calls those make back. Start has to succeed first, because it makes the frame,
 * registry and settings that the command handlers use unchecked. Pictures come from files, the
 * clipboard, the scanner or another document, and each ends in ShowDocument, which gives it a
 * window. Three shared values steer the rest: painting_ holds back work that arrives during a
 * painting, scanSession_ tells a present scan's answers from late ones, and tiled_ decides whether
 * a changed picture rearranges the windows.
 */
#include "launcher/ui/launch_application.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QGuiApplication>
#include <QPrinter>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <utility>

#include "launcher/core/batch_estimates.h"
#include "launcher/core/batch_file.h"
#include "launcher/core/command_line.h"
#include "launcher/core/duplicate_names.h"
#include "launcher/core/file_dialog_choice.h"
#include "launcher/core/image_limits.h"
#include "launcher/core/paste_placement.h"
#include "launcher/core/window_tiling.h"
#include "launcher/core/ground_pictures.h"
#include "launcher/core/page_layout.h"
#include "launcher/core/painter_menu.h"
#include "launcher/core/painter_skills.h"
#include "launcher/core/toolbar_face_files.h"
#include "launcher/core/window_placement.h"
#include "launcher/ui/app_icons.h"
#include "launcher/ui/batch_dialog.h"
#include "launcher/ui/batch_run.h"
#include "launcher/ui/act_bar.h"
#include "launcher/ui/child_frame.h"
#include "launcher/ui/file_dialogs.h"
#include "launcher/ui/command_router.h"
#include "launcher/ui/launch_messages.h"
#include "launcher/ui/launch_view.h"
#include "launcher/ui/main_frame.h"
#include "launcher/ui/mdi_ground.h"
#include "launcher/ui/page_layout_dialog.h"
#include "launcher/ui/page_printing.h"
#include "launcher/ui/painting_session.h"
#include "launcher/ui/picture_images.h"
#include "launcher/ui/preferences_dialog.h"
#include "launcher/ui/resize_dialog.h"
#include "launcher/ui/scan_window.h"
#include "launcher/ui/private_events.h"
#include "launcher/ui/profile_dialog.h"
#include "launcher/ui/progress_status_bar.h"
#include "launcher/ui/qt_message_hook.h"
#include "launcher/ui/qt_text.h"
#include "launcher/ui/single_instance.h"
#include "launcher/ui/slot_guard.h"
#include "launcher/ui/splash_window.h"
#include "launcher/ui/text_bar.h"
#include "platform/file_replace.h"
#include "platform/plain_files.h"
#include "platform/program_folder.h"
#include "support/settings/ini_file.h"

namespace canvora::launcher::ui {

namespace {

// The progress report below is a free function that gets only a percentage, so it finds the
// application through this pointer. The constructor sets it and the destructor clears it.
LaunchApplication* theApplication = nullptr;

// Imgio's progress report: the status bar's progress bar, painted at once.
int ReportImgioProgress(int percent) {
    // There is no frame before Start has made it, nor after the destructor has dropped it; a
    // report at such a time is passed over.
    if (theApplication && theApplication->Frame()) theApplication->Frame()->Status().SetPercent(percent);
    return 1;
}

}  // namespace

LaunchApplication::LaunchApplication(StartOptions options) : options_(std::move(options)) {
    theApplication = this;
    // Made here rather than in Start, while the frame, the registry and the settings are still
    // empty. BatchRun's constructor may keep the reference it gets but cannot rely on any of these
    // yet.
    batch_ = std::make_unique<BatchRun>(*this);
}

LaunchApplication::~LaunchApplication() {
    // A scan that runs ends before the windows it reports to.
    if (scanner_) scanner_->CloseAll();
    // The batch was given the application and the splash was given the frame, so both go while the
    // frame still exists. Were the frame the splash's Qt parent, destroying it first would delete
    // the splash a second time through splash_.
    batch_.reset();
    splash_.reset();
    frame_.reset();
    // Clears only its own registration: if another instance has been made since, the pointer is
    // that one's and stays.
    if (theApplication == this) theApplication = nullptr;
}

LaunchApplication* LaunchApplication::Instance() { return theApplication; }

// Returns false when the claim to be the one instance fails; the caller should then end rather
// than enter the event loop. The steps build on each other: the paths lead to the registry and the
// settings, the settings to the recent list and the window's place, and the commands need the
// frame. A Base.dl that does not open is reported but does not make the start fail.
bool LaunchApplication::Start(const std::vector<std::string>& arguments, const std::string& workingFolder) {
    // Made first, so a message raised by a later step of the start, such as the one in LoadBase,
    // already finds the hook in place.
    if (options_.qtMessageBoxes) messageHook_ = std::make_unique<QtMessageHook>();
    const CommandLine line = ParseCommandLine(arguments, workingFolder);
    for (const std::string& option : line.ignored) std::fprintf(stderr, "KaLaunch: %s is not an option\n", option.c_str());

    // One instance: a second start hands its pictures over and ends.
    instance_ = std::make_unique<SingleInstance>(options_.runtimeFolder);
    // The claim comes after the command line is parsed, because its files are what gets handed
    // over, and before any settings are read or files made, so a second start touches neither. An
    // unanswered handover still ends this start, with only a line on stderr.
    if (!instance_->Claim()) {
        if (!SingleInstance::HandOver(options_.runtimeFolder, line.files, options_.handOverTimeoutMs))
            std::fprintf(stderr, "KaLaunch: the running KaLaunch did not answer\n");
        instance_.reset();
        return false;
    }
    connect(instance_.get(), &SingleInstance::HandedOver, this,
            [this](const std::vector<std::string>& paths) { Guarded([&] { OnHandOver(paths); }); });

    programFolder_ = options_.programFolder.empty() ? platform::ProgramFolder() : options_.programFolder;
    dataFolder_.Init(programFolder_, support::DataFolder::kInformationFile);
    settingsPath_ = LaunchSettingsPath(dataFolder_);
    MakeToolbarFaceFiles();
    // Main.ini here and Last.pl in LastPageLayoutPath are looked for beside the settings file, so
    // wherever LaunchSettingsPath puts that file, the three stay together.
    dataFolderPath_ = platform::FolderOfFile(settingsPath_);
    mainDllPath_ = platform::JoinPath(programFolder_, "Main.dll");
    mainIniPath_ = platform::JoinPath(dataFolderPath_, "Main.ini");

    // The painters are scanned ahead of the settings, since LoadLaunchSettings is given the number
    // of painters found.
    registry_ = support::ScanPainters(programFolder_, mainIniPath_);
    ReadPainterSkills(registry_, support::IniFile(mainIniPath_));
    {
        const support::IniFile ini(settingsPath_);
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        settings_ = LoadLaunchSettings(ini, ToStdString(pictures), registry_.Count());
    }
    recent_.Load(settings_.recentFiles);
    LoadBackground();

    frame_ = std::make_unique<MainFrame>(*this);
    frame_->Ground().SetPictures(ToQImage(groundTile_), ToQImage(groundStrip_));
    frame_->SetAppIcon(MainFrame::kNormalIcon);
    // Registered before the first menu refresh, so that the providers of the painter and
    // recent-file items are there when the menus are filled.
    RegisterCommands();
    frame_->RefreshMenus();
    ProbeDevices();
    LoadBase();
    ShowMainWindow();

    splash_ = std::make_unique<SplashWindow>(frame_.get());
    splash_->SetProductMark(ProductMark());
    splash_->Show(options_.splashMilliseconds);
    OpenWhenShown(line.files);
    started_ = true;
    return true;
}

// Does its work once. started_ is cleared at the top, so a second call, or a call after a Start
// that returned false, goes no further and writes no settings.
void LaunchApplication::Finish() {
    if (!started_) return;
    started_ = false;
    SaveSettings();
    CloseScanning();
    base_.Close();
    // This pointer leads into Base.dl, which has just been closed. PaintingSetupFor hands it out,
    // so it must not keep an address in an unloaded library.
    getImageId_ = nullptr;
    if (splash_) splash_->Close();
    groundTile_.Clear();
    groundStrip_.Clear();
    // Given up after the settings are written, so the next start that claims the place finds them
    // complete.
    instance_.reset();
}

// Asks the data folder for each face file of each toolbar picture and keeps the folder of the last
// path it received. Empty paths are passed over, so toolbarFaceFolder_ is left as it was when no
// file gets a place.
void LaunchApplication::MakeToolbarFaceFiles() {
    for (const std::string_view picture : kToolbarPictures)
        for (const std::string& name : ToolbarFaceFileNames(picture)) {
            std::string path;
            dataFolder_.GetFilePath(name, path, support::kLocalLocation, true, true);
            if (!path.empty()) toolbarFaceFolder_ = platform::FolderOfFile(path);
        }
}

void LaunchApplication::LoadBackground() {
    LoadGroundTile(programFolder_, platform::JoinPath(programFolder_, kGroundFileName), groundTile_);
    // The strip is made from the tile, so the tile has to be loaded first, and a new tile calls
    // for a new strip.
    MakeGroundStrip(groundTile_, groundStrip_);
}

void LaunchApplication::ProbeDevices() {
    // Without a printer a PDF writer stands in, so printing is always there.
    printerAvailable_ = true;
    // The scanner library is loaded and started once to see that it works,
    // then unloaded until a scan is asked for.
    scanner_ = std::make_unique<ScanSession>(options_.scannerLibrary);
    scanner_->Init();
    // The result of this one trial is kept for CurrentState, which can then be asked at every
    // refresh without loading the library again.
    twainAvailable_ = scanner_->IsAvailable();
}

void LaunchApplication::OnFileSelectSource() {
    // Any state but unloaded means an acquisition is using the session. The command then does
    // nothing, rather than initialise the library under it.
    if (scanner_->State() != kScanUnloaded) return;
    scanner_->Init();
    scanner_->SelectSource(
        [this](const std::vector<platform::SaneDevice>& devices) { return ChooseScanner(frame_.get(), devices); });
    frame_->Commands().Refresh();
}

// Starts an acquisition, closing an earlier one first. The second look at the state catches a
// session that closing did not bring back to unloaded; nothing new is started then. The window
// gets two callbacks, one to start a scan and one to say that it was closed.
void LaunchApplication::OnFileAcquire() {
    if (scanner_->State() != kScanUnloaded) CloseScanning();
    if (scanner_->State() != kScanUnloaded) return;
    bool opened = false;
    {
        // Kept to its own block, so the busy state is over before the message below is shown.
        const BusyScope busy(*this, strings::kAcquiring);
        scanner_->Init();
        opened = scanner_->Acquire();
    }
    if (!opened) {
        scanner_->CloseAll();
        ShowMessageId(strings::kDeviceNotReady);
        frame_->Commands().Refresh();
        return;
    }
    // Both callbacks capture this number by value, and CloseScanning raises scanSession_ once
    // more. If scanSession_ was 3, this acquisition is number 4; closing it makes the count 5, and
    // an answer that still says 4 is recognised as late.
    const int session = ++scanSession_;
    const auto scan = [this, session] {
        return scanner_->StartScan([this, session](ScanResult result) {
            // On the worker: the result goes to the event loop.
            QCoreApplication::postEvent(this, new ScanEnded(session, std::move(result)));
        });
    };
    // Closing the window takes the same road as a scan's result, so the session check in
    // RouteScanResult also covers a window that reports its closing after a newer session has
    // begun.
    const auto closed = [this, session] { RouteScanResult(session, {kScanWindowClosed, {}, {}}); };
    scanWindow_ = new ScanWindow(frame_.get(), *scanner_, scan, closed);
    scanWindow_->show();
    scanWindow_->raise();
    frame_->Commands().Refresh();
}

// Receives on the event loop what the scan's worker posted. Qt deletes the event once this
// returns, so the result is moved out of it rather than referred to.
void LaunchApplication::customEvent(QEvent* event) {
    if (event->type() != kScanEndedEvent) return;
    auto* ended = static_cast<ScanEnded*>(event);
    Guarded([&] { RouteScanResult(ended->session, std::move(ended->result)); });
}

// An arrived picture leaves the session and its window open. Any other code ends the session if it
// is still the present one, and only kScanFailed brings up a message as well.
void LaunchApplication::RouteScanResult(int session, ScanResult result) {
    if (result.code == kScanImageArrived) {
        // A picture that arrived is kept even when its window has closed since.
        auto picture = std::make_shared<std::vector<std::uint8_t>>(std::move(result.bitmap));
        // newRequest_ is filled inside the deferred work and not before it, because another
        // command could overwrite that shared request while this one waits for a painting to end.
        // The shared pointer keeps the lambda copyable, as std::function requires, and still lets
        // the bitmap be moved rather than copied.
        WhenNotPainting([this, picture] {
            newRequest_ = {};
            newRequest_.kind = NewDocumentRequest::kScanner;
            newRequest_.packedBitmap = std::move(*picture);
            NewDocument();
        });
        // Only the window of the picture's own session is told. After a close and a new
        // acquisition, scanWindow_ is a different window, which may have its own scan under way.
        if (session == scanSession_ && scanWindow_) scanWindow_->ScanEnded();
        return;
    }
    // A late answer of a session closed since leaves the present one alone.
    if (session != scanSession_) return;
    // Closed before anything is reported: should the message run an event loop, further answers of
    // this session already count as late.
    CloseScanning();
    // A window that vanished unsaid would look like a crash.
    if (result.code == kScanFailed) {
        if (!result.error.empty()) std::fprintf(stderr, "KaLaunch: the scan failed: %s\n", result.error.c_str());
        ShowMessageId(strings::kDeviceNotReady);
    }
}

void LaunchApplication::CloseScanning() {
    // The scan a close stops answers late as failed: its session is over, so
    // that answer is dropped rather than reported.
    ++scanSession_;
    if (scanner_) scanner_->CloseAll();
    if (scanWindow_) {
        scanWindow_->hide();
        // The close can be reported from within the window's own code, through the callback given
        // in OnFileAcquire, so the window must outlive this call. Hiding it first makes it vanish
        // at once, and the cleared pointer keeps later results from reaching it.
        scanWindow_->deleteLater();
        scanWindow_ = nullptr;
    }
    if (frame_) frame_->Commands().Refresh();
}

void LaunchApplication::LoadBase() {
    // Without the library the program goes on: getImageId_ stays as it was and paintings are set
    // up without that function.
    if (!base_.Open(platform::JoinPath(programFolder_, "Base.dl"))) {
        ShowMessageId(strings::kBaseMalfunction);
        return;
    }
    // A Base.dl without it is used without it: the scripts carry no picture identifier.
    getImageId_ = base_.Function<GetImageIDFn>("GetImageID");
}

// Offers PlaceMainWindow the stored rectangle and the usable area of each screen, the primary one
// first. The normal geometry is set before a maximised window is shown too, so there is a
// rectangle to go back to when the user restores it.
void LaunchApplication::ShowMainWindow() {
    std::vector<WindowRect> screens;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary) {
        const QRect area = primary->availableGeometry();
        screens.push_back({area.x(), area.y(), area.width(), area.height()});
    }
    for (const QScreen* screen : QGuiApplication::screens()) {
        // The primary screen already stands at the head of the list.
        if (screen == primary) continue;
        const QRect area = screen->availableGeometry();
        screens.push_back({area.x(), area.y(), area.width(), area.height()});
    }
    const WindowRect placed = PlaceMainWindow(
        {settings_.windowX, settings_.windowY, settings_.windowWidth, settings_.windowHeight}, screens);
    frame_->setGeometry(placed.x, placed.y, placed.width, placed.height);
    if (settings_.windowZoomed)
        frame_->showMaximized();
    else
        frame_->show();
}

// Binds the command ids to their work. Handlers that act on a picture look up the active view when
// they run, not when they are registered, so they follow whichever window is in front and do
// nothing when there is none.
void LaunchApplication::RegisterCommands() {
    CommandRouter& commands = frame_->Commands();
    commands.SetHandler(commands::kAppExit, [this] { frame_->close(); });
    commands.SetHandler(commands::kNewDocument, [this] { NewDocument(); });
    commands.SetHandler(commands::kAppAbout, [this] { splash_->Show(0); });
    // Any mode but 1 becomes 1: from 0 the command gives 1 and then 0 again, while a stored 2
    // would first become 1.
    commands.SetHandler(commands::kPaintFromScratch, [this] { settings_.mode = settings_.mode == 1 ? 0 : 1; });
    commands.SetHandler(commands::kFileOpen, [this] { OnFileOpen(); });
    commands.SetHandler(commands::kFileOpenClipboard, [this] { OnFileOpenClipboard(); });
    commands.SetHandler(commands::kFileBatch, [this] { OnFileBatch(); });
    commands.SetHandler(commands::kFileSelectSource, [this] { OnFileSelectSource(); });
    commands.SetHandler(commands::kFileAcquire, [this] { OnFileAcquire(); });
    commands.SetHandler(commands::kFilePreferences, [this] {
        PreferencesDialog dialog(frame_.get(), settings_, programFolder_);
        dialog.exec();
    });
    commands.SetHandler(commands::kFileSave, [this] { OnView([this](LaunchView& view) { SaveDocument(view.Document()); }); });
    commands.SetHandler(commands::kFileSaveAs, [this] { OnView([this](LaunchView& view) { SaveAs(view.Document()); }); });
    commands.SetHandler(commands::kFileDuplicate,
                        [this] { OnView([this](LaunchView& view) { OnFileDuplicate(view.Document()); }); });
    commands.SetHandler(commands::kFilePageLayout,
                        [this] { OnView([this](LaunchView& view) { OnFilePageLayout(view.Document()); }); });
    commands.SetHandler(commands::kFilePrint,
                        [this] { OnView([this](LaunchView& view) { OnFilePrint(view.Document()); }); });
    commands.SetHandler(commands::kEditText, [this] {
        OnView([this](LaunchView& view) {
            ShowTextBar();
            view.OnEditText();
        });
    });
    commands.SetHandler(commands::kViewTextBar, [this] { OnViewTextBar(); });
    commands.SetHandler(commands::kEditSelectAll, [this] { OnView(&LaunchView::OnEditSelectAll); });
    commands.SetHandler(commands::kEditCopy, [this] { OnView(&LaunchView::OnEditCopy); });
    commands.SetHandler(commands::kEditPaste, [this] { OnView(&LaunchView::OnEditPaste); });
    commands.SetHandler(commands::kEditUndo, [this] { OnView(&LaunchView::OnEditUndo); });
    commands.SetHandler(commands::kEditTrim, [this] { OnView(&LaunchView::OnEditTrim); });
    commands.SetHandler(commands::kEditResize, [this] {
        OnView([this](LaunchView& view) {
            ResizeDialog dialog(frame_.get(), view.Document().CurrentImage(), settings_, programFolder_);
            if (dialog.exec() == QDialog::Accepted) view.ResizePicture(dialog.ResultWidth(), dialog.ResultHeight());
        });
    });
    commands.SetHandler(commands::kOverlayConfirm, [this] { OnView(&LaunchView::OnOverlayConfirm); });
    commands.SetHandler(commands::kOverlayCancel, [this] { OnView(&LaunchView::OnOverlayCancel); });
    // The position in this array is the number that Rotate takes and settings_.rotate remembers.
    // kRotateHalf stands at 2, so using it stores 2 and kRotateAgain then calls Rotate(2). Another
    // order here would change the meaning of numbers already stored.
    const int rotations[] = {commands::kRotateAnticlockwise, commands::kRotateClockwise, commands::kRotateHalf,
                             commands::kFlipVertical, commands::kFlipHorizontal};
    for (int kind = 0; kind < 5; ++kind)
        commands.SetHandler(rotations[kind], [this, kind] {
            OnView([this, kind](LaunchView& view) {
                view.Rotate(kind);
                settings_.rotate = kind;
            });
        });
    commands.SetHandler(commands::kRotateAgain,
                        [this] { OnView([this](LaunchView& view) { view.Rotate(settings_.rotate); }); });
    commands.SetHandler(commands::kWindowCascade, [this] { OnWindowCascade(); });
    commands.SetHandler(commands::kWindowTile, [this] { ArrangeWindows(); });
    commands.SetHandler(commands::kWindowArrange, [this] { OnWindowArrange(); });
    commands.SetHandler(commands::kWindowCloseAll, [this] { OnWindowCloseAll(); });
    commands.SetHandler(commands::kWindowDiscardAll, [this] { OnWindowDiscardAll(); });
    // A Paste offered as the clipboard changes.
    // It is read once per change, not at every refresh.
    ReadClipboardOffer();
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        Guarded([&] {
            ReadClipboardOffer();
            frame_->Commands().Refresh();
        });
    });
    // The list is built anew at each request from the registry and the current index, so a changed
    // choice shows the next time. The painter's number is worked out now and captured, but the
    // view it paints is looked up when the item is chosen.
    commands.SetSlotItems(kPainterListSlot, [this] {
        std::vector<SlotItem> items;
        for (const MenuItem& item : BuildPainterMenu(FreshPainterMenu(), registry_, settings_.currentIndex)) {
            const int painter = PainterOfCommand(item.command);
            items.push_back({ToQString(item.text), item.checked,
                             [this, painter] {
                                 if (LaunchView* view = frame_->ActiveView()) view->OnPaintPainter(painter);
                             },
                             item.command});
        }
        return items;
    });
    commands.SetSlotItems(kRecentFilesSlot, [this] {
        std::vector<SlotItem> items;
        const std::vector<std::string>& entries = recent_.Entries();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // The handler needs a copy of its own: recent_ changes as files are opened and saved,
            // and a reference into its entries would not survive that.
            const std::string path = entries[i];
            items.push_back({ToQString(RecentFileMenuText(static_cast<int>(i), path)), false,
                             [this, path] { OpenRecentFile(path); }});
        }
        return items;
    });
}

// Brings the window forward if the file is already open and loads the file otherwise. Paths are
// compared as plain text, so a different spelling of the same file counts as another file. A null
// result means that loading failed.
ImageDocument* LaunchApplication::OpenDocumentFile(const std::string& path) {
    for (ChildFrame* frame : frame_->DocumentFrames()) {
        if (frame->Document().Path() != path) continue;
        if (frame->isMinimized()) frame->showNormal();
        frame_->Ground().setActiveSubWindow(frame);
        return &frame->Document();
    }
    return OpenNewDocumentFile(path);
}

ImageDocument* LaunchApplication::OpenNewDocumentFile(const std::string& path) {
    auto document = std::make_unique<ImageDocument>(*this);
    {
        const BusyScope busy(*this, strings::kOpeningFile);
        // A file that fails to open returns before it is added to the recent list, and the
        // unfinished document goes with its unique_ptr.
        if (!document->Open(path)) return nullptr;
    }
    recent_.Add(path);
    return ShowDocument(std::move(document));
}

// The new child frame takes over the document; the returned pointer owns nothing and is good only
// as long as that window keeps the document. The frame joins the main window before its view's
// first update.
ImageDocument* LaunchApplication::ShowDocument(std::unique_ptr<ImageDocument> document) {
    auto* frame = new ChildFrame(std::move(document), *this);
    frame_->AddDocumentFrame(frame);
    frame->View().OnInitialUpdate();
    frame_->RefreshMenus();
    return &frame->Document();
}

void LaunchApplication::OpenWhenShown(const std::vector<std::string>& paths) {
    // A window manager places (and maximises) the main window after it is
    // shown; the pictures open once it is on the screen, so their windows are
    // fitted to the ground they will have. A display that never shows it
    // (offscreen) opens them after a moment.
    constexpr int kPollMs = 20;
    constexpr int kLongestWaitMs = 1500;
    auto* poll = new QTimer(this);
    // The count outlives this function along with the lambda that holds it. It grows by 20 at each
    // tick, so at tick 75 it reaches 1500 and the pictures are opened even if the window was never
    // exposed.
    auto waited = std::make_shared<int>(0);
    connect(poll, &QTimer::timeout, this, [this, poll, waited, paths] {
        *waited += kPollMs;
        const QWindow* window = frame_->windowHandle();
        if (!(window && window->isExposed()) && *waited < kLongestWaitMs) return;
        // Stopped before the files are opened: a dialog shown during an open would run the event
        // loop, and a timer still running would call this lambda again. The timer is the sender of
        // this very signal, hence deleteLater.
        poll->stop();
        poll->deleteLater();
        Guarded([&] { OpenFiles(paths); });
    });
    poll->start(kPollMs);
}

// During a painting the call queues itself with its own copy of the paths. When it runs again it
// tests painting_ afresh, since another painting may have begun in the meantime.
void LaunchApplication::OpenFiles(const std::vector<std::string>& paths) {
    if (painting_) {
        WhenNotPainting([this, paths] { OpenFiles(paths); });
        return;
    }
    for (const std::string& path : paths) {
        Guarded([&] { OpenDocumentFile(path); });
        frame_->update();
    }
}

void LaunchApplication::OpenRecentFile(const std::string& path) {
    // A file that cannot be opened any more leaves the list.
    if (!OpenDocumentFile(path)) {
        recent_.Remove(path);
        frame_->RefreshMenus();
    }
}

// Makes a document from whatever newRequest_ holds; the clipboard, scanner and duplicate paths
// fill it just before they call. The counter is raised only after MakeNew has succeeded, so a
// failure uses up no number: a success, a failure and a success give Untitled1 and Untitled2.
ImageDocument* LaunchApplication::NewDocument() {
    static int untitled = 0;
    auto document = std::make_unique<ImageDocument>(*this);
    if (!document->MakeNew(newRequest_)) return nullptr;
    document->SetTitle("Untitled" + std::to_string(++untitled));
    return ShowDocument(std::move(document));
}

// Unlike OpenDocumentFile, this can show a file a second time, as a copy under another name.
// NameForOpening decides from the paths already open and from what exists on disk. Null stands
// both for nothing to do and for a failed load.
ImageDocument* LaunchApplication::OpenImage(const std::string& path) {
    std::vector<std::string> open;
    for (ChildFrame* frame : frame_->DocumentFrames()) open.push_back(frame->Document().Path());
    const OpeningName name = NameForOpening(path, open, [](const std::string& p) { return platform::PathExists(p); });
    switch (name.action) {
        case OpeningName::kOpen: return OpenDocumentFile(path);
        case OpeningName::kNothing: return nullptr;
        case OpeningName::kDuplicate: break;
    }
    // OpenDocumentFile would only bring the window already open forward, so the copy is loaded
    // past that check.
    ImageDocument* copy = OpenNewDocumentFile(path);
    if (!copy) return nullptr;
    // The contents came from path, but from now on the document goes by the new name, and
    // SaveDocument writes there instead of over the file it was read from. The window was titled
    // before this change, so its title is set again.
    copy->SetPath(name.name);
    if (ChildFrame* frame = frame_->FrameOf(copy->Id())) frame->setWindowTitle(ToQString(copy->Title()));
    return copy;
}

std::string LaunchApplication::PicturesFolder() const {
    // A profile without a pictures folder starts in the home folder.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return ToStdString(QFileInfo(pictures).isDir() ? pictures : QDir::homePath());
}

void LaunchApplication::OnView(const std::function<void(LaunchView&)>& command) {
    if (LaunchView* view = frame_->ActiveView()) command(*view);
}

void LaunchApplication::OnFileOpen() {
    // Tested at each use, because the remembered folder may have been removed or unmounted since
    // the last time.
    if (!platform::IsFolder(settings_.openFolder)) settings_.openFolder = PicturesFolder();
    const std::optional<OpenDialogAnswer> answer = CurrentFileDialogs().ChooseOpenFiles(
        frame_.get(), {TableText(strings::kOpenTitle), settings_.openFolder, settings_.openFilterIndex,
                       settings_.showThumbnails != 0, programFolder_});
    if (!answer || answer->files.empty()) return;
    SetStatusTextId(strings::kOpeningFile);
    for (const std::string& path : answer->files) {
        Guarded([&] { OpenImage(path); });
        frame_->update();
    }
    const std::string& last = answer->files.back();
    // The folder of the last chosen file is remembered, whether or not that file could be opened.
    settings_.openFolder = platform::FolderOfFile(last);
    // Filters count from 1, so a smaller number names none and the remembered one stays. The
    // extension likewise changes only when the filter has one.
    if (answer->filterIndex >= 1) settings_.openFilterIndex = answer->filterIndex;
    const std::string extension = SaveFilterExtension(settings_.openFilterIndex);
    if (!extension.empty()) settings_.openExtension = extension;
    SetStatusText({});
}

void LaunchApplication::OnFileOpenClipboard() {
    const QImage image = QGuiApplication::clipboard()->image();
    // With no picture on the clipboard Qt gives a null image, 0 by 0, so this check sees that case
    // as well.
    if (!ClipboardPictureUsable(image.width(), image.height())) return;
    Image picture(VMEM_SECTION);
    if (!FromQImage(image, picture)) return;
    newRequest_ = {};
    newRequest_.kind = NewDocumentRequest::kClipboard;
    newRequest_.packedBitmap = picture.ToGlobal();
    NewDocument();
}

void LaunchApplication::OnFileDuplicate(ImageDocument& document) {
    const BusyScope busy(*this, strings::kCopyingFile);
    auto copy = std::make_unique<Image>(VMEM_SECTION);
    copy->Copy(&document.CurrentImage());
    newRequest_ = {};
    newRequest_.kind = NewDocumentRequest::kDuplicate;
    newRequest_.image = std::move(copy);
    NewDocument();
}

// The common end of Save and Save As. The recent list, the window title and the menus are touched
// only after a successful write; the title is set again because saving under another path can
// change it.
bool LaunchApplication::SaveDocumentTo(ImageDocument& document, const std::string& path) {
    {
        const BusyScope busy(*this, strings::kSavingFile);
        // The document keeps its path, title and changes when the write fails.
        if (!document.Save(path)) return false;
    }
    recent_.Add(path);
    if (ChildFrame* frame = frame_->FrameOf(document.Id())) frame->setWindowTitle(ToQString(document.Title()));
    frame_->RefreshMenus();
    return true;
}

// A document without a path asks for one. SaveAs goes on to SaveDocumentTo and not back here, so
// the two cannot call each other in a circle. Cancelling and failing both come out as false.
bool LaunchApplication::SaveDocument(ImageDocument& document) {
    if (document.Path().empty()) return SaveAs(document) == SaveOutcome::kSaved;
    return SaveDocumentTo(document, document.Path());
}

void LaunchApplication::OnWindowCascade() {
    frame_->Ground().cascadeSubWindows();
    // Cleared before the views are fitted, because PictureChanged posts a new tiling for as long
    // as this is set.
    tiled_ = false;
    for (ChildFrame* frame : frame_->DocumentFrames())
        if (!frame->isHidden()) frame->View().RestoreAndFit();
}

// Lays the visible picture windows out in a grid over the ground. Hidden ones are left out before
// the cells are numbered, so of three windows with the second hidden, the others get cells 0 and
// 1. With the main window minimised, or without a grid from TileWindows, nothing moves and tiled_
// keeps its value.
void LaunchApplication::ArrangeWindows() {
    if (frame_->isMinimized()) return;
    std::vector<ChildFrame*> frames;
    for (ChildFrame* frame : frame_->DocumentFrames())
        if (!frame->isHidden()) frames.push_back(frame);
    const QSize client = frame_->Ground().viewport()->size();
    const std::optional<TileGrid> grid =
        TileWindows(static_cast<int>(frames.size()), client.width(), client.height());
    if (!grid) return;
    const BusyScope busy(*this, strings::kProcessing);
    for (std::size_t n = 0; n < frames.size(); ++n) {
        const LayoutRect cell = TileCell(*grid, static_cast<int>(n));
        frames[n]->View().SetFramePlacement(QRect(cell.left, cell.top, cell.Width(), cell.Height()));
    }
    // From here on a changed picture asks for a new tiling, and OnWindowArrange cascades instead.
    tiled_ = true;
}

void LaunchApplication::OnWindowArrange() {
    if (tiled_)
        OnWindowCascade();
    else
        ArrangeWindows();
}

void LaunchApplication::OnWindowCloseAll() {
    // A snapshot: closing changes the windows' list.
    for (ChildFrame* frame : frame_->DocumentFrames()) {
        // Starts as false, so a window stays open unless SaveModified came back with a yes. The
        // loop then goes on to the next window: cancelling for one document does not spare the
        // others their question. CloseDiscarding follows an answer already given.
        bool close = false;
        Guarded([&] { close = frame->Document().SaveModified(); });
        if (close) frame->CloseDiscarding();
    }
}

void LaunchApplication::OnWindowDiscardAll() {
    if (!AskYesNo(StringText(strings::kDiscardAll))) return;
    for (ChildFrame* frame : frame_->DocumentFrames()) frame->CloseDiscarding();
}

// Runs when a second start has handed over its pictures; an empty list still brings the window
// forward. Only the minimised bit is cleared, so a maximised window comes back maximised.
void LaunchApplication::OnHandOver(const std::vector<std::string>& paths) {
    // The window comes forward, and with it a dialog it shows.
    frame_->setWindowState(frame_->windowState() & ~Qt::WindowMinimized);
    frame_->show();
    frame_->raise();
    frame_->activateWindow();
    if (QWidget* dialog = QApplication::activeModalWidget()) {
        dialog->raise();
        dialog->activateWindow();
    }
    OpenFiles(paths);
}

void LaunchApplication::SetStatusText(const QString& text) {
    if (frame_) frame_->Status().SetPaneText(ProgressStatusBar::kMessagePane, text);
}

void LaunchApplication::SetStatusTextId(int stringId) { SetStatusText(TableText(stringId)); }

// Busy periods may nest, and only the outermost pair touches the cursor. Two starts take the depth
// from 0 to 2, with the cursor set at the first; the first end leaves it at 1 and changes nothing,
// the second restores the cursor and the status text. An id of 0 leaves the text alone.
void LaunchApplication::SetBusy(bool busy, int stringId) {
    if (busy) {
        if (busyDepth_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
        if (stringId) SetStatusTextId(stringId);
        return;
    }
    // An end without a start is ignored. Counting it would move the depth away from 0, and the
    // next start would no longer set the cursor.
    if (busyDepth_ == 0) return;
    if (--busyDepth_ == 0) {
        QApplication::restoreOverrideCursor();
        SetStatusText({});
        // The active view's hint comes back.
        if (frame_ && frame_->ActiveView()) frame_->ShowViewStatus(frame_->ActiveView());
    }
}

void LaunchApplication::ReadClipboardOffer() {
    const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
    // Qt may return no data object at all, which counts as no picture offered.
    clipboardHasImage_ = offered && offered->hasImage();
}

// Gathers afresh, at each call, what decides which commands are offered. Parts that do not exist
// yet or any more read as absent, so it can also be asked during the start and the shutdown.
CommandState LaunchApplication::CurrentState() const {
    CommandState state;
    state.batchRunning = BatchRunning();
    state.printerAvailable = printerAvailable_;
    state.twainAvailable = twainAvailable_;
    state.twainIdle = scanner_ && scanner_->State() == kScanUnloaded;
    state.tiled = tiled_;
    state.paintFromScratch = settings_.mode == 1;
    state.rotation = settings_.rotate;
    state.clipboardHasImage = clipboardHasImage_;
    state.painting = painting_;
    if (frame_) {
        LaunchView* view = frame_->ActiveView();
        state.documentActive = view != nullptr;
        state.fullMode = view && view->IsFull();
        if (view) {
            ImageDocument& document = view->Document();
            const ImageRect& selection = document.Selection();
            state.documentModified = document.IsModified();
            state.partSelected = !selection.IsEmpty() && !IsWholePicture(selection, document.Width(), document.Height());
            state.undoAvailable = document.UndoImage().valid != 0;
            state.overlayPending = view->Overlay() != LaunchView::kNoOverlay;
        }
        state.statusBarVisible = frame_->Status().isVisible();
        state.textBarVisible = textBar_ && textBar_->isVisible();
        state.toolbarVisible = frame_->Toolbar().isVisible();
    }
    return state;
}

// Without painters there is no index to clamp to, so the names stay empty. Otherwise a stored
// index that no longer fits is brought into range for this lookup only; settings_ keeps its value.
ViewStatus LaunchApplication::PainterStatus() const {
    ViewStatus status;
    if (registry_.Count() == 0) return status;
    const support::Painter& painter = registry_[registry_.ClampIndex(settings_.currentIndex)];
    status.painterName = painter.name;
    status.painterCaption = painter.caption;
    return status;
}

// Takes the normal rectangle even for a maximised window, so the next start knows both. It only
// changes settings_, so it has to be called before Finish to reach the file.
void LaunchApplication::KeepWindowPlacement(const QRect& normal, bool maximised) {
    settings_.windowX = normal.x();
    settings_.windowY = normal.y();
    settings_.windowWidth = normal.width();
    settings_.windowHeight = normal.height();
    settings_.windowZoomed = maximised ? 1 : 0;
}

QIcon LaunchApplication::Icon(int iconId) const {
    const QIcon normal = ApplicationIcon();
    return iconId == MainFrame::kBusyIcon ? BusyIcon(normal) : normal;
}

void LaunchApplication::SaveSettings() {
    // While the program runs the list lives in recent_; settings_ gets its stored form only here,
    // just before writing.
    settings_.recentFiles = recent_.Stored();
    support::IniFile ini(settingsPath_);
    SaveLaunchSettings(ini, settings_);
}

DocumentOptions LaunchApplication::Options() const {
    return {settings_.minDot, settings_.maxDot, settings_.jpegQuality};
}

void LaunchApplication::ShowMessage(const std::string& text) { ShowMessageText(text); }

ImgioProgress LaunchApplication::Progress() const { return &ReportImgioProgress; }

void LaunchApplication::PictureChanged(ImageDocument& document) {
    if (!frame_) return;
    ChildFrame* frame = frame_->FrameOf(document.Id());
    // A document is loaded before ShowDocument gives it a window, so finding no frame here is an
    // ordinary case.
    if (!frame) return;
    frame->setWindowTitle(ToQString(document.Title()));
    // A changed picture may no longer suit its cell, so the whole grid is laid out again. This is
    // posted, not done in the middle of the document's change. A maximised window does not set it
    // off.
    if (tiled_ && !frame->isMaximized()) PostTile();
    frame->View().OnUpdate();
}

// The request can come from the document itself, which must last until its call has returned, so
// the closing is posted. The event carries the id and not a pointer, because the document may be
// gone by the time it arrives.
void LaunchApplication::CloseInvalid(DocumentId id) {
    if (frame_) QCoreApplication::postEvent(frame_.get(), new CloseInvalidDocument(id));
}

SaveQuestion LaunchApplication::AskSaveChanges(const std::string& question) {
    switch (AskYesNoCancel(question)) {
        case platform::kAnswerYes: return SaveQuestion::kYes;
        case platform::kAnswerNo: return SaveQuestion::kNo;
        // Any answer but a plain yes or no keeps the document open and its changes unsaved.
        default: return SaveQuestion::kCancel;
    }
}

SaveOutcome LaunchApplication::SaveAs(ImageDocument& document) {
    const SaveDialogChoice choice =
        PrepareSaveDialog(document.Title(), document.Path(), settings_,
                          [](const std::string& folder) { return platform::IsFolder(folder); }, PicturesFolder());
    const std::optional<SaveDialogAnswer> answer = CurrentFileDialogs().ChooseSaveFile(frame_.get(), choice);
    if (!answer || answer->path.empty()) return SaveOutcome::kCancelled;
    return SaveDocumentTo(document, answer->path) ? SaveOutcome::kSaved : SaveOutcome::kFailed;
}

void LaunchApplication::SetCurrentPainter(int index) { settings_.currentIndex = index; }

int LaunchApplication::Paint(LaunchView& view, int painter) {
    // Paintings do not nest: a request that arrives during one returns 0 without running anything.
    if (painting_) return 0;
    PaintingSession session(*this, view);
    return session.Run(painter);
}

bool LaunchApplication::ChoosePainter(LaunchView&) {
    ProfileDialog dialog(frame_.get(), registry_, settings_.currentIndex, programFolder_, mainIniPath_);
    return dialog.exec() == QDialog::Accepted;
}

// Runs the work at once, or queues it behind earlier work while a painting is on. Callers cannot
// count on it being done when this returns, so the work must own what it uses instead of referring
// to the caller's locals.
void LaunchApplication::WhenNotPainting(std::function<void()> work) {
    if (painting_)
        afterPainting_.push_back(std::move(work));
    else
        work();
}

// The flag is not counted, so two scopes must not overlap: the end of the inner one would clear it
// while the outer one still paints. The test in Paint keeps a second session from starting.
LaunchApplication::PaintingScope::PaintingScope(LaunchApplication& app) : app_(app) { app_.painting_ = true; }

// The flag falls before the queue is released, so the waiting work finds no painting on. The queue
// is taken out whole, and anything added later goes into a fresh one. The application is the
// timers' context object, so work still waiting when it is destroyed is not run.
LaunchApplication::PaintingScope::~PaintingScope() {
    app_.painting_ = false;
    // What waited runs from the event loop, after the painting's command has ended.
    for (std::function<void()>& work : std::exchange(app_.afterPainting_, {}))
        QTimer::singleShot(0, &app_, [work = std::move(work)] { Guarded(work); });
    if (app_.frame_) app_.frame_->Commands().Refresh();
}

// The registry and the current painter are passed as pointers into the application: the setup must
// not outlive it, and a write through currentPainter changes the setting itself. getImageId is
// null when Base.dl lacks that function, and cancel remains the caller's.
PaintingSetup LaunchApplication::PaintingSetupFor(int* cancel) {
    PaintingSetup setup;
    setup.registry = &registry_;
    setup.currentPainter = &settings_.currentIndex;
    setup.mainDllPath = mainDllPath_;
    setup.mainIniPath = mainIniPath_;
    setup.getImageId = getImageId_;
    setup.paintFromScratch = settings_.mode == 1;
    setup.batch = batch_->CurrentPainting();
    setup.cancel = cancel;
    return setup;
}

// batch_ is empty once the destructor has reset it, while other parts can still ask for the state
// of the commands.
bool LaunchApplication::BatchRunning() const { return batch_ && batch_->Running(); }

bool LaunchApplication::BatchInBackground() const { return batch_ && batch_->InBackground(); }

void LaunchApplication::StartBatch(const BatchQueue& queue) { batch_->Start(queue); }

// Made at the first use. The callback looks up the active view each time it is called, so one bar
// serves whichever document is in front.
void LaunchApplication::ShowTextBar() {
    if (!textBar_)
        textBar_ = new TextBar(frame_.get(), settings_, programFolder_, [this] {
            if (LaunchView* view = frame_->ActiveView()) view->RenderTextOverlay(true);
        });
    textBar_->show();
    frame_->Commands().Refresh();
}

void LaunchApplication::OnViewTextBar() {
    if (textBar_ && textBar_->isVisible()) textBar_->close();
    else ShowTextBar();
}

// Empty until Start has found the data folder, so that no path relative to the working folder is
// made up.
std::string LaunchApplication::LastPageLayoutPath() const {
    return dataFolderPath_.empty() ? std::string() : platform::JoinPath(dataFolderPath_, "Last.pl");
}

void LaunchApplication::OnFilePageLayout(ImageDocument& document) {
    // Made only to be measured; nothing is printed on it. The dialog gets the same Last.pl path
    // that PrintDocument reads its layout from.
    const QPrinter printer(QPrinter::HighResolution);
    PageLayoutDialog dialog(frame_.get(), PrinterMeasures(printer, document.Width(), document.Height()),
                            document.CurrentImage(), LastPageLayoutPath(), settings_.openFolder, programFolder_);
    dialog.exec();
}

void LaunchApplication::OnFilePrint(ImageDocument& document) {
    QPrinter printer(QPrinter::HighResolution);
    if (!ChoosePrinter(frame_.get(), printer)) return;
    PrintDocument(printer, document);
}

// The stored layout is worked out again for the printer chosen now, which may have a smaller page
// than the one measured in the layout dialog. That is why the fit is tested before anything is
// drawn. Each false result has already been explained to the user by a message.
bool LaunchApplication::PrintDocument(QPrinter& printer, ImageDocument& document) {
    const PageMeasures page = PrinterMeasures(printer, document.Width(), document.Height());
    const PrintLayout layout = ComputeLayout(page, ReadPageLayout(support::IniFile(LastPageLayoutPath()), page));
    if (!LayoutFits(page, layout)) {
        ShowMessageId(strings::kPrintTooLarge);
        return false;
    }
    if (!DrawPage(printer, ToQImage(document.CurrentImage()), layout)) {
        ShowMessageId(strings::kPrintFailed);
        return false;
    }
    return true;
}

std::string LaunchApplication::LastBatchPath() const { return LastBatchFilePath(dataFolder_); }

void LaunchApplication::OnFileBatch() {
    BatchDialog dialog(frame_.get(), *this);
    // The queue belongs to the dialog, so the reference passed on is valid only until this
    // function returns. An accepted dialog without jobs starts nothing.
    if (dialog.exec() == QDialog::Accepted && !dialog.Queue().jobs.empty()) StartBatch(dialog.Queue());
}

void LaunchApplication::PostTile() {
    if (frame_) frame_->Commands().Post(commands::kWindowTile);
}

bool LaunchApplication::IsActiveView(const LaunchView& view) const {
    return frame_ && frame_->ActiveView() == &view;
}

void LaunchApplication::ShowBandText(const std::string& text) {
    if (frame_) frame_->Status().SetPaneText(4, ToQString(text));
}

void LaunchApplication::RememberedSelection(int& width, int& height) const {
    width = settings_.selectionWidth;
    height = settings_.selectionHeight;
}

// Both sides are brought into the range from 1 to kMaxPictureSide: a width of 0 is stored as 1, so
// no empty selection is remembered from here.
void LaunchApplication::SetRememberedSelection(int width, int height) {
    settings_.selectionWidth = std::clamp(width, 1, kMaxPictureSide);
    settings_.selectionHeight = std::clamp(height, 1, kMaxPictureSide);
}

void LaunchApplication::ViewStatusChanged(LaunchView& view) {
    if (!frame_) return;
    frame_->ShowViewStatus(&view);
    // The selection and the overlay decide what the edit commands offer.
    frame_->Commands().Refresh();
}

}  // namespace canvora::launcher::ui
