// KaLaunch's application object: everything that lives as long as the
// program (folders, settings, the painter registry, the ground pictures,
// base's GetImageID, the splash, the new-document request, the recent files)
// and the start-up and shut-down in the design's order. It is the host of
// every document and view, the one place that shows messages and status
// texts, and it runs the commands that belong to no window.
#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/base_api.h"
#include "imaging/image.h"
#include "launcher/core/batch_queue.h"
#include "launcher/core/command_table.h"
#include "launcher/core/image_document.h"
#include "launcher/core/launch_settings.h"
#include "launcher/core/painting_launch.h"
#include "launcher/core/recent_files.h"
#include "launcher/core/status_panes.h"
#include "launcher/ui/scan_window.h"
#include "launcher/ui/text_bar.h"
#include "launcher/ui/view_host.h"
#include "launcher/core/scan_session.h"
#include "platform/loaded_module.h"
#include "support/settings/data_folder.h"
#include "support/settings/painter_registry.h"

class QPrinter;

namespace canvora::launcher::ui {

class BatchRun;
class MainFrame;
class QtMessageHook;
class SingleInstance;
class SplashWindow;

// Where a start looks and how long its splash stays; the defaults are the
// program's own, tests name their folders.
struct StartOptions {
    std::string programFolder;  // the program's folder when empty
    QString runtimeFolder;      // the user's runtime folder when empty
    int splashMilliseconds = 3000;
    int handOverTimeoutMs = 5000;
    // Boxes as Qt message boxes; tests keep the hook they installed (a recorder).
    bool qtMessageBoxes = true;
    // The scanner library's name or path.
    std::string scannerLibrary = platform::kSaneSystemLibrary;
};

class LaunchApplication : public QObject, public DocumentHost, public ViewHost {
    Q_OBJECT
public:
    explicit LaunchApplication(StartOptions options = {});
    ~LaunchApplication() override;
    // The one application object (Imgio's progress report reaches it here).
    static LaunchApplication* Instance();

    // The start-up: false when the program is to end before its event loop
    // (a second start, after it handed its pictures to the first). arguments
    // are the command line without the program name.
    bool Start(const std::vector<std::string>& arguments, const std::string& workingFolder);
    // The shut-down: settings written, base freed, the single-instance lock given up.
    void Finish();

    // Opens path as a document, or brings its window forward when it is open
    // already. Null when it could not be opened (its message was shown).
    ImageDocument* OpenDocumentFile(const std::string& path);
    // Opens each (command line, drops, a second start); the program goes on
    // after any that fails.
    void OpenFiles(const std::vector<std::string>& paths);
    // The New command: a document from the new-document request, which it takes.
    ImageDocument* NewDocument();
    // Opens path, or once more as a copy named "<name>_DupN.<ext>" when a
    // window shows it already (nothing when its name has no extension).
    ImageDocument* OpenImage(const std::string& path);

    // The application's file and window commands.
    // Open: the open dialog, then every chosen file through OpenImage.
    void OnFileOpen();
    // A new document from the clipboard's image; nothing for an empty,
    // unreadable or oversized one.
    void OnFileOpenClipboard();
    // A new window with a copy of the document's picture.
    void OnFileDuplicate(ImageDocument& document);
    // Save: to the document's file, or through Save As when it has none.
    // The document takes a new path, title and recent entry only when the
    // file was written. True when saved.
    bool SaveDocument(ImageDocument& document);
    void OnWindowCascade();
    // Tile: the windows in square cells (nothing without client area).
    void ArrangeWindows();
    // The toolbar's Arrange: cascade when tiled, else tile.
    void OnWindowArrange();
    // Every document closes, a modified one after its question: Yes closes
    // it only once its save succeeded, Cancel keeps it.
    void OnWindowCloseAll();
    // After one question, every document closes without saving.
    void OnWindowDiscardAll();
    NewDocumentRequest& NewRequest() { return newRequest_; }
    // Writes the document to path with the saving status text; it takes the
    // path, title and a recent entry only when the file was written.
    bool SaveDocumentTo(ImageDocument& document, const std::string& path);

    // Page Layout: the dialog on the default printer's page (a PDF page when
    // there is none) and the document's picture.
    void OnFilePageLayout(ImageDocument& document);
    // Print: the print dialog, then one page as the last accepted layout
    // says. The view's display mode is never touched.
    void OnFilePrint(ImageDocument& document);
    // The page on printer (chosen already); false when the layout does not
    // fit its paper (3104) or the printer refused the page.
    bool PrintDocument(QPrinter& printer, ImageDocument& document);
    // The text bar, made on first use; shown by Text and Text Bar. Null until then.
    TextBar* TextBarWindow() const { return textBar_; }
    void ShowTextBar();
    void OnViewTextBar();
    // Last.pl in the data folder: the last accepted page layout.
    std::string LastPageLayoutPath() const;

    // The Batch command: the batch dialog, then its jobs.
    void OnFileBatch();
    // Starts queue's jobs (the batch dialog's, once the user started them).
    void StartBatch(const BatchQueue& queue);
    // The running batch's, or the application's last, job list.
    BatchRun& Batch() { return *batch_; }

    void SetStatusText(const QString& text);
    void SetStatusTextId(int stringId);

    // The state the command rules read.
    CommandState CurrentState() const;
    // Pane 1's painter, the current one of the registry.
    ViewStatus PainterStatus() const;
    // The main frame's normal rectangle and maximised state, for ka.ini.
    void KeepWindowPlacement(const QRect& normal, bool maximised);
    QIcon Icon(int iconId) const;

    MainFrame* Frame() const { return frame_.get(); }
    // Where the toolbar keeps its button faces; empty: they are not kept.
    const std::string& ToolbarFaceFolder() const { return toolbarFaceFolder_; }
    SplashWindow* Splash() const { return splash_.get(); }
    const std::string& DataFolderPath() const { return dataFolderPath_; }
    // Last.bt in the data folder; empty without one.
    std::string LastBatchPath() const;
    // The painting host beside the program, and its settings in the data folder.
    const std::string& MainDllPath() const { return mainDllPath_; }
    const std::string& MainIniPath() const { return mainIniPath_; }
    LaunchSettings& Settings() { return settings_; }
    const support::PainterRegistry& Registry() const { return registry_; }
    RecentFileList& RecentFiles() { return recent_; }
    support::PainterRegistry& Registry() { return registry_; }
    GetImageIDFn ImageIdFunction() const { return getImageId_; }
    bool PrinterAvailable() const { return printerAvailable_; }
    const LaunchSettings& TextSettings() const override { return settings_; }
    bool TwainAvailable() const { return twainAvailable_; }
    // Scanning: Select Source lists the devices and keeps the choice for the
    // run; Acquire opens the device and its scan window, which stays until
    // closed. Each scan arrives as a new document (the request owns the
    // picture until the document has copied it); a failed scan, like
    // closing the window, closes everything down, and says 3114.
    void OnFileSelectSource();
    void OnFileAcquire();
    ScanSession& Scanner() { return *scanner_; }
    ScanWindow* ScanningWindow() const { return scanWindow_; }

    // DocumentHost.
    std::string ProgramFolder() const override { return programFolder_; }
    DocumentOptions Options() const override;
    bool BatchRunning() const override;
    void ShowMessage(const std::string& text) override;
    void SetBusy(bool busy, int stringId) override;
    ImgioProgress Progress() const override;
    void PictureChanged(ImageDocument& document) override;
    void CloseInvalid(DocumentId id) override;
    SaveQuestion AskSaveChanges(const std::string& question) override;
    SaveOutcome SaveAs(ImageDocument& document) override;

    // ViewHost.
    bool Tiled() const override { return tiled_; }
    bool BatchInBackground() const override;
    void PostTile() override;
    void SetViewZoomed(bool full) override { settings_.viewZoomed = full ? 1 : 0; }
    void ViewStatusChanged(LaunchView& view) override;
    bool IsActiveView(const LaunchView& view) const override;
    void ShowBandText(const std::string& text) override;
    void RememberedSelection(int& width, int& height) const override;
    void SetRememberedSelection(int width, int height) override;
    bool Busy() const { return busyDepth_ > 0; }
    const support::PainterRegistry& Painters() const override { return registry_; }
    int CurrentPainter() const override { return settings_.currentIndex; }
    void SetCurrentPainter(int index) override;
    int Paint(LaunchView& view, int painter) override;
    bool ChoosePainter(LaunchView& view) override;

    // While a painting runs (Paint): every command is refused, and what
    // would change the documents under it (opening files, a hand-over,
    // closing an invalid document) waits for it to end.
    bool Painting() const { return painting_; }
    // Runs work now, or after the painting that runs has ended.
    void WhenNotPainting(std::function<void()> work);
    // Marks the program as painting for its lifetime.
    class PaintingScope {
    public:
        explicit PaintingScope(LaunchApplication& app);
        ~PaintingScope();
        PaintingScope(const PaintingScope&) = delete;
        PaintingScope& operator=(const PaintingScope&) = delete;

    private:
        LaunchApplication& app_;
    };
    // What a painting takes from the application, with the view's cancel word.
    PaintingSetup PaintingSetupFor(int* cancel);

protected:
    void customEvent(QEvent* event) override;

private:
    // The scan's result as the event filter routes it: 2 a new document,
    // 3 (closed) and 4 (failed) close everything down.
    void RouteScanResult(int session, ScanResult result);
    void CloseScanning();
    void LoadBackground();
    void MakeToolbarFaceFiles();
    void ReadClipboardOffer();
    void ProbeDevices();
    void LoadBase();
    void ShowMainWindow();
    void RegisterCommands();
    // The document's window, shown, active and fitted.
    ImageDocument* ShowDocument(std::unique_ptr<ImageDocument> document);
    void OpenWhenShown(const std::vector<std::string>& paths);
    void OnHandOver(const std::vector<std::string>& paths);
    void OpenRecentFile(const std::string& path);
    // Opens path as a new document even when a window shows it already.
    ImageDocument* OpenNewDocumentFile(const std::string& path);
    std::string PicturesFolder() const;
    // The active view, for the view's commands.
    void OnView(const std::function<void(LaunchView&)>& command);
    void SaveSettings();

    StartOptions options_;
    std::unique_ptr<QtMessageHook> messageHook_;
    std::unique_ptr<SingleInstance> instance_;
    std::string programFolder_;
    support::DataFolder dataFolder_;
    std::string settingsPath_;
    std::string dataFolderPath_;
    std::string toolbarFaceFolder_;
    bool clipboardHasImage_ = false;  // what the clipboard offered at its last change
    std::string mainDllPath_;
    std::string mainIniPath_;
    LaunchSettings settings_;
    support::PainterRegistry registry_;
    RecentFileList recent_;
    Image groundTile_{VMEM_VIRTUAL};
    Image groundStrip_{VMEM_VIRTUAL};
    NewDocumentRequest newRequest_;
    platform::LoadedModule base_;
    GetImageIDFn getImageId_ = nullptr;
    bool printerAvailable_ = false;
    QPointer<TextBar> textBar_;
    bool twainAvailable_ = false;
    std::unique_ptr<ScanSession> scanner_;
    QPointer<ScanWindow> scanWindow_;
    int scanSession_ = 0;  // counts the Acquires of the run
    bool tiled_ = false;
    bool painting_ = false;
    std::vector<std::function<void()>> afterPainting_;
    int busyDepth_ = 0;
    bool started_ = false;
    std::unique_ptr<BatchRun> batch_;
    std::unique_ptr<MainFrame> frame_;
    std::unique_ptr<SplashWindow> splash_;
};

}  // namespace canvora::launcher::ui
