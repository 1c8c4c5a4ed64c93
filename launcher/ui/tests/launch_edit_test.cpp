// The file, edit and window commands on the offscreen platform: paste and
// its confirmation, undo, copy, trim and the rotations, saving in every
// format and a failing save, opening a file twice, tiling, Close All and
// Discard All.
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QListView>
#include <QSignalSpy>
#include <QGuiApplication>
#include <QMdiArea>
#include <QLabel>
#include <QTest>
#include <optional>

#include "imaging/image_access.h"
#include "launcher/core/batch_estimates.h"
#include "launcher/core/command_table.h"
#include "launcher/core/window_tiling.h"
#include "launcher/ui/command_router.h"
#include "launcher/ui/file_dialogs.h"
#include "launcher/ui/mdi_ground.h"
#include "launcher/ui/preferences_dialog.h"
#include "launcher/ui/resize_dialog.h"
#include "launcher/ui/thumbnail_model.h"
#include "launcher/ui/tests/launch_fixture.h"

using namespace canvora::launcher;
using namespace canvora::launcher::ui;
using canvora::imaging::testing::DisplayPixel;
using canvora::launcher::ui::testing::LaunchFixture;

namespace {

// The file dialogs answered by the test: the files to open and the path to
// save to (nothing: cancelled); what the save dialog was offered is kept.
class ScriptedDialogs : public FileDialogs {
public:
    // The constructor puts this object in place of the current dialogs and keeps the previous
    // ones; the destructor puts those back. A test therefore needs it alive for as long as its
    // commands may open a dialog.
    ScriptedDialogs() : previous_(SetFileDialogs(this)) {}
    ~ScriptedDialogs() override { SetFileDialogs(previous_); }

    // The request is kept even when the answer is a cancel, so a test can look at what was asked
    // without opening anything. Unlike savePaths, openFiles is not used up and answers again the
    // next time.
    std::optional<OpenDialogAnswer> ChooseOpenFiles(QWidget*, const OpenDialogRequest& request) override {
        openRequest = request;
        if (openFiles.empty()) return std::nullopt;
        return OpenDialogAnswer{openFiles, openFilter};
    }
    // Each call takes one path from the front, so a test lists its answers in the order of the
    // dialogs. Once the list is empty, the dialog counts as cancelled.
    std::optional<SaveDialogAnswer> ChooseSaveFile(QWidget*, const SaveDialogChoice& choice) override {
        offered = choice;
        if (savePaths.empty()) return std::nullopt;
        std::string path = savePaths.front();
        savePaths.erase(savePaths.begin());
        return SaveDialogAnswer{path, choice.filterIndex};
    }

    std::optional<std::string> ChooseFolder(QWidget*, const QString&, const std::string&) override { return folder; }

    std::optional<std::string> folder;
    std::vector<std::string> openFiles;
    int openFilter = 2;
    // Stays empty until an open dialog is asked for, so a test can tell whether the command got
    // that far.
    std::optional<OpenDialogRequest> openRequest;
    std::vector<std::string> savePaths;
    std::optional<SaveDialogChoice> offered;

private:
    // Not owned, just kept so that the destructor can restore it.
    FileDialogs* previous_;
};

// The display bytes run blue, green, red, while QColor takes red first, so the order is turned
// round.
QColor PictureColour(const Image& picture, int x, int y) {
    const auto bytes = DisplayPixel(picture, x, y);
    return QColor(bytes[2], bytes[1], bytes[0]);
}

QImage Solid(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The right and bottom edges lie outside the rectangle: {0, 0, 250, 200} covers x 0 to 249 and y 0
// to 199.
bool SameRect(const ImageRect& a, const ImageRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

// Each test slot runs between init() and cleanup() on a launcher of its own. Most tests run
// commands through the router, as a menu would, and then check the document, the settings or the
// files.
class LaunchEditTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        launch_ = std::make_unique<LaunchFixture>();
        launch_->Frame().resize(1200, 900);
        LaunchFixture::Settle();
    }
    void cleanup() {
        // The clipboard belongs to the whole process and outlives the launcher. A picture left on
        // it would enable Paste at the start of the next test.
        QGuiApplication::clipboard()->clear();
        launch_.reset();
    }

    void APasteIsPlacedAtTheCornerAndConfirmStretchesIt();
    void UndoAfterPasteDropsOnlyTheOverlayAndUndoTwiceRedoes();
    void AnEmptyOrOversizedClipboardImagePastesNothing();
    void CopyPutsTheSelectionOnTheClipboard();
    void TrimAndTheRotationsTurnTheSelection();
    void SaveAsWritesEveryFormatAndAFailureKeepsTheDocument();
    void OpeningAFileTwiceNamesTheCopyInItsOwnFolder();
    void TileCascadeAndArrange();
    void CloseAllKeepsTheDocumentWhoseSaveFailed();
    void DiscardAllAsksOnce();
    void DuplicateAndOpenFromClipboardMakeNewDocuments();
    void PreferencesStoreTheirFieldsOnOkOnly();
    void ResizeKeepsTheAspectFitsTheLimitsAndRemembersTheSize();
    void TheOpenDialogShowsThumbnailsOnlyWhenAskedAndOnlyOfPictures();

private:
    LaunchView& Open(const std::string& name, int width, int height) { return launch_->OpenView(name, width, height); }
    CommandRouter& Commands() { return launch_->Frame().Commands(); }
    std::unique_ptr<LaunchFixture> launch_;
};

void LaunchEditTest::APasteIsPlacedAtTheCornerAndConfirmStretchesIt() {
    LaunchView& view = Open("tall.png", 250, 400);
    // Paste starts disabled because the clipboard holds no picture yet. After the picture is set,
    // events have to be processed before the command's state follows.
    QVERIFY(!Commands().Action(commands::kEditPaste)->isEnabled());
    QGuiApplication::clipboard()->setImage(Solid(300, 200, QColor(255, 0, 0)));
    LaunchFixture::Settle();
    QVERIFY(Commands().Action(commands::kEditPaste)->isEnabled());
    // This point lies at y 300, below the 200 rows that the paste can cover, so its colour must
    // survive the confirm.
    const QColor below = PictureColour(view.Document().CurrentImage(), 100, 300);
    QVERIFY(Commands().Run(commands::kEditPaste));
    QCOMPARE(view.Overlay(), LaunchView::kPastePending);
    // The 300 x 200 picture is wider than the document, so the pending rectangle is cut to 250
    // wide and keeps its height of 200.
    QVERIFY(SameRect(view.Document().Selection(), {0, 0, 250, 200}));
    // A pending paste is an overlay; the picture itself changes at the confirm.
    QVERIFY(!view.Document().IsModified());
    QVERIFY(Commands().Run(commands::kOverlayConfirm));
    QCOMPARE(view.Overlay(), LaunchView::kNoOverlay);
    const Image& picture = view.Document().CurrentImage();
    // Stretched into the 250 x 200 rectangle, the rest as it was.
    QCOMPARE(PictureColour(picture, 0, 0), QColor(255, 0, 0));
    // The last pixel inside the rectangle, which shows that the stretch reaches both far edges.
    QCOMPARE(PictureColour(picture, 249, 199), QColor(255, 0, 0));
    QCOMPARE(PictureColour(picture, 100, 300), below);
    QVERIFY(view.Document().IsModified());
}

void LaunchEditTest::UndoAfterPasteDropsOnlyTheOverlayAndUndoTwiceRedoes() {
    LaunchView& view = Open("a.png", 60, 40);
    ImageDocument& document = view.Document();
    QVERIFY(!Commands().Action(commands::kEditUndo)->isEnabled());
    QGuiApplication::clipboard()->setImage(Solid(10, 10, QColor(0, 0, 255)));
    QVERIFY(Commands().Run(commands::kEditPaste));
    QVERIFY(Commands().Action(commands::kEditUndo)->isEnabled());
    QVERIFY(Commands().Run(commands::kEditUndo));
    QCOMPARE(view.Overlay(), LaunchView::kNoOverlay);
    // The paste left no undo picture behind, so this Undo removed the overlay without touching the
    // picture.
    QVERIFY(!document.UndoImage().valid);
    QVERIFY(!document.IsModified());
    // Trim, Undo (back to 60 x 40), Undo again (the trim once more).
    document.Selection() = {10, 5, 40, 25};
    // The selection {10, 5, 40, 25} is 30 wide and 20 high, which becomes the size of the picture.
    QVERIFY(Commands().Run(commands::kEditTrim));
    QCOMPARE(document.Width(), 30);
    QVERIFY(Commands().Run(commands::kEditUndo));
    QCOMPARE(document.Width(), 60);
    // Undo brings back the selection along with the picture, as the old rectangle would not fit
    // the trimmed size.
    QVERIFY(SameRect(document.Selection(), {10, 5, 40, 25}));
    // Undo exchanges the current picture with the kept one, so a second Undo acts as a redo.
    QVERIFY(Commands().Run(commands::kEditUndo));
    QCOMPARE(document.Width(), 30);
    QCOMPARE(document.Height(), 20);
}

void LaunchEditTest::AnEmptyOrOversizedClipboardImagePastesNothing() {
    LaunchView& view = Open("a.png", 60, 40);
    // Smaller than the picture, so a paste that resets or replaces the selection would show.
    view.Document().Selection() = {5, 5, 20, 20};
    // One pixel over the limit in width and one row high. At one bit per pixel the image stays
    // small in memory.
    QImage oversized(kMaxPictureSide + 1, 1, QImage::Format_Mono);
    oversized.fill(0);
    for (const QImage& offered : {oversized, QImage(0, 0, QImage::Format_RGB32)}) {
        QGuiApplication::clipboard()->setImage(offered);
        // Called on the view itself and not through the router, so the handler's own check is
        // tested whatever state the command is in.
        view.OnEditPaste();
        QCOMPARE(view.Overlay(), LaunchView::kNoOverlay);
        QVERIFY(SameRect(view.Document().Selection(), {5, 5, 20, 20}));
        // Confirm has nothing to stretch.
        view.OnOverlayConfirm();
        QVERIFY(!view.Document().IsModified());
        QCOMPARE(launch_->Documents(), std::size_t{1});
        // Opening from the clipboard has to refuse the same pictures, and must not leave an empty
        // document behind.
        launch_->app->OnFileOpenClipboard();
        QCOMPARE(launch_->Documents(), std::size_t{1});
    }
}

void LaunchEditTest::CopyPutsTheSelectionOnTheClipboard() {
    LaunchView& view = Open("a.png", 60, 40);
    view.Document().Selection() = {10, 5, 30, 25};
    QVERIFY(Commands().Run(commands::kEditCopy));
    const QImage copied = QGuiApplication::clipboard()->image();
    // Right minus left and bottom minus top: 30 - 10 and 25 - 5.
    QCOMPARE(copied.size(), QSize(20, 20));
    const Image& picture = view.Document().CurrentImage();
    // Two opposite corners and one uneven point. The point (7, 3) corresponds to (17, 8) in the
    // picture, and a mirrored or turned copy would be likely to differ there.
    for (const QPoint at : {QPoint(0, 0), QPoint(19, 19), QPoint(7, 3)})
        QCOMPARE(copied.pixelColor(at), PictureColour(picture, 10 + at.x(), 5 + at.y()));
}

void LaunchEditTest::TrimAndTheRotationsTurnTheSelection() {
    LaunchView& view = Open("a.png", 60, 40);
    ImageDocument& document = view.Document();
    document.Selection() = {0, 0, 20, 30};
    // The selection was written straight into the document, which does not tell the commands, so
    // their state is refreshed by hand.
    Commands().Refresh();
    // Select All is available because the selection is smaller than the whole picture.
    QVERIFY(Commands().Action(commands::kEditSelectAll)->isEnabled());
    // A clockwise turn sends a row y to the column 40 - y. Rows 0 to 30 therefore become columns
    // 10 to 40, and columns 0 to 20 become rows 0 to 20.
    QVERIFY(Commands().Run(commands::kRotateClockwise));
    QCOMPARE(document.Width(), 40);
    QCOMPARE(document.Height(), 60);
    // The top-left 20 x 30 of the wide picture is the top-right 30 x 20 now.
    QVERIFY(SameRect(document.Selection(), {10, 0, 40, 20}));
    QCOMPARE(launch_->app->Settings().rotate, 1);
    QVERIFY(Commands().Action(commands::kRotateClockwise)->isChecked());
    // Flip Horizontally is stored as kind 4, and the toolbar's Rotate repeats it.
    QVERIFY(Commands().Run(commands::kFlipHorizontal));
    // Mirrored within a width of 40: the left edge is 40 - 40 = 0 and the right edge 40 - 10 = 30.
    QVERIFY(SameRect(document.Selection(), {0, 0, 30, 20}));
    QCOMPARE(launch_->app->Settings().rotate, 4);
    QVERIFY(Commands().Run(commands::kRotateAgain));
    // The repeated flip undoes the first one, which shows that the stored kind was used and not
    // the earlier rotation.
    QVERIFY(SameRect(document.Selection(), {10, 0, 40, 20}));
    for (const int kind : {commands::kRotateAnticlockwise, commands::kRotateHalf, commands::kFlipVertical})
        QVERIFY(Commands().Run(kind));
    // The last of the three commands is the one remembered.
    QCOMPARE(launch_->app->Settings().rotate, 3);
    // Trim to the selection, which becomes the whole picture.
    const ImageRect before = document.Selection();
    // The rectangle and the colour are taken before the trim, which resets the selection and moves
    // this pixel to (0, 0).
    const QColor corner = PictureColour(document.CurrentImage(), before.left, before.top);
    QVERIFY(Commands().Run(commands::kEditTrim));
    QCOMPARE(document.Width(), before.Width());
    QCOMPARE(document.Height(), before.Height());
    QVERIFY(SameRect(document.Selection(), {0, 0, before.Width(), before.Height()}));
    QCOMPARE(PictureColour(document.CurrentImage(), 0, 0), corner);
    // The selection now covers the whole picture, so there is nothing left to trim.
    QVERIFY(!Commands().Action(commands::kEditTrim)->isEnabled());
}

void LaunchEditTest::SaveAsWritesEveryFormatAndAFailureKeepsTheDocument() {
    ScriptedDialogs dialogs;
    LaunchView& view = Open("scan.TIFF", 48, 32);
    ImageDocument& document = view.Document();
    const std::string original = document.Path();
    // Save is disabled as long as the document has no changes.
    QVERIFY(!Commands().Action(commands::kFileSave)->isEnabled());
    document.SetModified();
    // A folder that is not there: the write fails, nothing moves.
    dialogs.savePaths = {launch_->pictures / "missing/out.png"};
    // The save dialog is answered with a path in a missing folder. Path, modified mark and recent
    // list are checked afterwards, as all three may change only after a write that worked.
    QVERIFY(Commands().Run(commands::kFileSaveAs));
    QVERIFY(dialogs.offered);
    // The dialog is offered the name without its extension, and the upper-case TIFF comes back as
    // the usual tif.
    QCOMPARE(dialogs.offered->fileName, std::string("scan"));
    QCOMPARE(dialogs.offered->extension, std::string("tif"));
    QCOMPARE(dialogs.offered->filterIndex, 4);
    QCOMPARE(document.Path(), original);
    QVERIFY(document.IsModified());
    QCOMPARE(launch_->app->RecentFiles().Entries().front(), original);
    // Every format, each read back at the picture's size.
    for (const char* name : {"out.bmp", "out.jpg", "out.png", "out.tif"}) {
        // Each round saves the same document under another name, so the document's path, its title
        // and the window's title have to follow every time.
        const std::string path = launch_->pictures / name;
        dialogs.savePaths = {path};
        QVERIFY(Commands().Run(commands::kFileSaveAs));
        QCOMPARE(document.Path(), path);
        QCOMPARE(QString::fromStdString(document.Title()), QString(name));
        QCOMPARE(launch_->Frame().ActiveFrame()->windowTitle(), QString(name));
        QVERIFY(!document.IsModified());
        QCOMPARE(launch_->app->RecentFiles().Entries().front(), path);
        Image back;
        // The file is read back from the disk, so an empty or damaged file would fail here even if
        // the save had reported success.
        QVERIFY(canvora::imgio::ImgioReadImage(CANVORA_PROGRAM_DIR, path.c_str(), &back, nullptr, nullptr, 0));
        QCOMPARE(back.width, 48);
        QCOMPARE(back.height, 32);
    }
    // Save writes to the document's own file; Cancel in Save As does nothing.
    document.SetModified();
    // No answer is waiting in the script, so a save dialog would be cancelled and the document
    // would stay modified. The cleared mark shows that Save wrote without asking.
    QVERIFY(Commands().Run(commands::kFileSave));
    QVERIFY(!document.IsModified());
    // The scripted paths are used up, which makes this a cancel; the document keeps the path from
    // the last round.
    QVERIFY(Commands().Run(commands::kFileSaveAs));
    QCOMPARE(document.Path(), std::string(launch_->pictures / "out.tif"));
}

void LaunchEditTest::OpeningAFileTwiceNamesTheCopyInItsOwnFolder() {
    ScriptedDialogs dialogs;
    // The dot in the folder's name is deliberate: a search for the extension across the whole path
    // would find it there.
    const std::string folder = launch_->pictures / "my.photos";
    QVERIFY(QDir().mkpath(QString::fromStdString(folder)));
    launch_->WritePicture("my.photos/a.jpg", 30, 20);
    const std::string plain = launch_->WritePicture("my.photos/plain.png", 30, 20);
    // Written as .png so that the picture is valid, then renamed to have no extension.
    QVERIFY(QFile::rename(QString::fromStdString(plain), QString::fromStdString(folder + "/plain")));
    const std::string a = folder + "/a.jpg";
    // Three entries for one file: the first opens under its own path, the others get the numbers 1
    // and 2.
    dialogs.openFiles = {a, a, a};
    QVERIFY(Commands().Run(commands::kFileOpen));
    LaunchFixture::Settle();
    std::vector<std::string> paths;
    for (ChildFrame* frame : launch_->Frame().DocumentFrames()) paths.push_back(frame->Document().Path());
    QCOMPARE(paths, (std::vector<std::string>{a, folder + "/a_Dup1.jpg", folder + "/a_Dup2.jpg"}));
    QCOMPARE(launch_->Frame().DocumentFrames()[1]->windowTitle(), QString("a_Dup1.jpg"));
    // The open folder is remembered from the files that were chosen.
    QCOMPARE(launch_->app->Settings().openFolder, folder);
    // a_Dup1 closed: the next copy is a_Dup3.
    launch_->Frame().DocumentFrames()[1]->close();
    LaunchFixture::Settle();
    QVERIFY(launch_->app->OpenImage(a));
    // The number 1 is free again, but the numbering goes on from the highest one in use.
    QCOMPARE(launch_->Frame().ActiveFrame()->Document().Path(), folder + "/a_Dup3.jpg");
    // A file without an extension opens once; a second open does nothing.
    QVERIFY(launch_->app->OpenImage(folder + "/plain"));
    const std::size_t count = launch_->Documents();
    // With no extension in the file name, the last dot in the path belongs to the folder. No copy
    // name is formed, and the open is refused with the document count unchanged.
    QVERIFY(!launch_->app->OpenImage(folder + "/plain"));
    QCOMPARE(launch_->Documents(), count);
}

void LaunchEditTest::TileCascadeAndArrange() {
    for (int i = 0; i < 5; ++i) Open("p" + std::to_string(i) + ".png", 80, 60);
    MdiGround& ground = launch_->Frame().Ground();
    ground.resize(ground.size());  // the client as it stands
    // The tiles are laid out within the viewport, so its size is read before the windows are
    // arranged.
    const QSize client = ground.viewport()->size();
    QVERIFY(Commands().Run(commands::kWindowTile));
    LaunchFixture::Settle();
    QVERIFY(launch_->app->Tiled());
    QVERIFY(Commands().Action(commands::kWindowTile)->isChecked());
    // The expected grid comes from the same layout functions as the program's core. What is tested
    // is that the windows are put in those cells, in document order.
    const std::optional<TileGrid> grid = TileWindows(5, client.width(), client.height());
    QVERIFY(grid);
    const std::vector<ChildFrame*> frames = launch_->Frame().DocumentFrames();
    for (int n = 0; n < 5; ++n) {
        const LayoutRect cell = TileCell(*grid, n);
        QCOMPARE(frames[n]->geometry(), QRect(cell.left, cell.top, cell.Width(), cell.Height()));
        // Tiling also switches each view to show its whole picture.
        QVERIFY(frames[n]->View().IsFull());
    }
    // Arrange switches between the two.
    QVERIFY(Commands().Run(commands::kWindowArrange));
    // From tiled, Arrange goes to the cascade, and from there back to tiled.
    QVERIFY(!launch_->app->Tiled());
    QVERIFY(Commands().Action(commands::kWindowCascade)->isChecked());
    QVERIFY(Commands().Run(commands::kWindowArrange));
    QVERIFY(launch_->app->Tiled());
    QVERIFY(Commands().Run(commands::kWindowCascade));
    QVERIFY(!launch_->app->Tiled());
}

void LaunchEditTest::CloseAllKeepsTheDocumentWhoseSaveFailed() {
    ScriptedDialogs dialogs;
    // Three documents: the modified one whose save will fail, an unmodified one, and a modified
    // one whose save will work.
    Open("kept.png", 40, 30).Document().SetModified();
    Open("clean.png", 40, 30);
    Open("saved.png", 40, 30).Document().SetModified();
    // Yes to both questions: the first save fails (no such folder), the second works.
    launch_->messages.AnswerWith(canvora::platform::kAnswerYes);
    // The paths are used in the order of the questions, so the document that is asked about first
    // gets the missing folder.
    dialogs.savePaths = {launch_->pictures / "missing/kept.png", launch_->pictures / "saved2.png"};
    QVERIFY(Commands().Run(commands::kWindowCloseAll));
    LaunchFixture::Settle();
    // The failed save keeps its own document open but does not stop the others from closing.
    QCOMPARE(launch_->Documents(), std::size_t{1});
    ImageDocument& kept = launch_->Frame().DocumentFrames().front()->Document();
    QCOMPARE(QString::fromStdString(kept.Title()), QString("kept.png"));
    QVERIFY(kept.IsModified());
    QVERIFY(QFileInfo::exists(QString::fromStdString(launch_->pictures / "saved2.png")));
}

void LaunchEditTest::DiscardAllAsksOnce() {
    Open("a.png", 40, 30).Document().SetModified();
    Open("b.png", 40, 30).Document().SetModified();
    launch_->messages.AnswerWith(canvora::platform::kAnswerNo);
    // No keeps both documents, although the command itself still counts as run.
    QVERIFY(Commands().Run(commands::kWindowDiscardAll));
    LaunchFixture::Settle();
    QCOMPARE(launch_->Documents(), std::size_t{2});
    launch_->messages.Forget();
    launch_->messages.AnswerWith(canvora::platform::kAnswerYes);
    QVERIFY(Commands().Run(commands::kWindowDiscardAll));
    LaunchFixture::Settle();
    QCOMPARE(launch_->Documents(), std::size_t{0});
    // The first round's message was forgotten above, so this is a single question for two modified
    // documents.
    QCOMPARE(launch_->messages.Messages().size(), std::size_t{1});
}

void LaunchEditTest::DuplicateAndOpenFromClipboardMakeNewDocuments() {
    ScriptedDialogs dialogs;
    LaunchView& view = Open("a.png", 60, 40);
    // Read before the duplicate exists, to compare the copy's contents and not just its size.
    const QColor corner = PictureColour(view.Document().CurrentImage(), 0, 0);
    QVERIFY(Commands().Run(commands::kFileDuplicate));
    LaunchFixture::Settle();
    QCOMPARE(launch_->Documents(), std::size_t{2});
    ImageDocument& copy = launch_->Frame().ActiveFrame()->Document();
    QCOMPARE(copy.Width(), 60);
    QCOMPARE(PictureColour(copy.CurrentImage(), 0, 0), corner);
    // A copy belongs to no file yet, so a later Save cannot overwrite the original.
    QVERIFY(copy.Path().empty());
    QGuiApplication::clipboard()->setImage(Solid(30, 20, QColor(0, 128, 0)));
    LaunchFixture::Settle();
    QVERIFY(Commands().Run(commands::kFileOpenClipboard));
    LaunchFixture::Settle();
    QCOMPARE(launch_->Documents(), std::size_t{3});
    ImageDocument& pasted = launch_->Frame().ActiveFrame()->Document();
    QCOMPARE(pasted.Width(), 30);
    // The last pixel of the 30 x 20 picture, so the copy is complete up to its far corner.
    QCOMPARE(PictureColour(pasted.CurrentImage(), 29, 19), QColor(0, 128, 0));
    // Saved without a path: the dialog proposes the open dialog's format.
    pasted.SetModified();
    // Without a path Save goes to the save dialog. The script has no answer, so it is cancelled
    // and the document must stay modified at the end.
    QVERIFY(Commands().Run(commands::kFileSave));
    QVERIFY(dialogs.offered);
    QCOMPARE(dialogs.offered->fileName, pasted.Title());
    // An open filter of 5 or above has no matching save format and is replaced by 2; a lower one
    // is offered unchanged.
    QCOMPARE(dialogs.offered->filterIndex, launch_->app->Settings().openFilterIndex >= 5
                                               ? 2
                                               : launch_->app->Settings().openFilterIndex);
    QVERIFY(pasted.IsModified());
}

void LaunchEditTest::PreferencesStoreTheirFieldsOnOkOnly() {
    ScriptedDialogs dialogs;
    LaunchSettings& settings = launch_->app->Settings();
    // 75 is not one of the list's entries, which shows 70 for it. The setting has to stay 75
    // through the cancel and changes to 70 with the OK further down.
    settings.jpegQuality = 75;
    const LaunchSettings before = settings;
    {
        PreferencesDialog dialog(&launch_->Frame(), settings, CANVORA_PROGRAM_DIR);
        QCOMPARE(dialog.QualityList()->currentText(), QString("70"));
        dialog.MaximumEdit()->setText("50");
        // Cancel after an edit: comparing the whole settings object catches a field stored too
        // early.
        dialog.reject();
    }
    QVERIFY(settings == before);
    PreferencesDialog dialog(&launch_->Frame(), settings, CANVORA_PROGRAM_DIR);
    // The browser's folder comes whole, however long.
    const std::string deep = "/" + std::string(300, 'd');
    // 301 characters with the leading slash, above the limit of 259 that the message names.
    dialogs.folder = deep;
    dialog.BrowseFolder();
    QCOMPARE(dialog.FolderEdit()->text().size(), qsizetype(deep.size()));
    // Too long to keep: OK says so and the dialog stays open with nothing stored.
    launch_->messages.Forget();
    dialog.accept();
    // The dialog was not run with exec(), so its result stays at the initial Rejected until an
    // accept() goes through.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(launch_->messages.Messages().size(), std::size_t{1});
    QVERIFY(launch_->messages.Messages().front().text.find("259") != std::string::npos);
    QVERIFY(settings == before);
    dialogs.folder = std::string(launch_->pictures / "out");
    dialog.BrowseFolder();
    dialog.MaximumEdit()->setText("999999");
    dialog.FormatList()->setCurrentIndex(2);
    dialog.ThumbnailsBox()->setChecked(false);
    dialog.accept();
    QCOMPARE(settings.jpegQuality, 70);
    // 999999 was typed, and the stored value is held to the largest side a picture may have.
    QCOMPARE(settings.maxDot, kMaxPictureSide);
    // Format index 2 sets the extension and the stored index together, so the two cannot disagree.
    QCOMPARE(settings.saveExtension, std::string("jpg"));
    QCOMPARE(settings.saveFormatIndex, 2);
    QCOMPARE(settings.saveFolder, std::string(launch_->pictures / "out"));
    QCOMPARE(settings.showThumbnails, 0);
}

void LaunchEditTest::ResizeKeepsTheAspectFitsTheLimitsAndRemembersTheSize() {
    LaunchView& view = Open("wide.png", 300, 200);
    LaunchSettings& settings = launch_->app->Settings();
    // A low limit, so that the too-large case below is reached with small numbers.
    settings.maxDot = 2000;
    settings.resizeSizes = {{0, 0}, {640, 480}};
    {
        ResizeDialog dialog(&launch_->Frame(), view.Document().CurrentImage(), settings, CANVORA_PROGRAM_DIR);
        // The two remembered sizes follow one extra row at the top, so row 1 is {0, 0} and row 2
        // is 640 x 480. A width of 0 is shown as a question mark.
        QCOMPARE(dialog.RecentList()->count(), 3);
        QCOMPARE(dialog.RecentList()->itemText(1), QString("? x 0"));
        QVERIFY(dialog.KeepAspectBox()->isChecked());
        dialog.WidthEdit()->clear();
        // Typed as keystrokes, because setText() does not send the signal for an edit by the user.
        // The height follows as 1500 x 200 / 300 = 1000.
        QTest::keyClicks(dialog.WidthEdit(), "1500");
        QCOMPARE(dialog.HeightEdit()->text(), QString("1000"));
        // 1500 x 1000 pixels of 3 bytes are 4,500,000 bytes.
        QCOMPARE(dialog.BytesLabel()->text(), QString("4.5M"));
        // Six digits at most: a seventh is not taken, and the sums stay in range.
        dialog.WidthEdit()->clear();
        // Seven digits are typed and six kept; the height is two thirds of 999999, which is
        // 666666.
        QTest::keyClicks(dialog.WidthEdit(), "9999999");
        QCOMPARE(dialog.WidthEdit()->text(), QString("999999"));
        QCOMPARE(dialog.HeightEdit()->text(), QString("666666"));

        // Too large: Yes writes the fitted size and leaves the dialog open.
        dialog.KeepAspectBox()->click();
        // The aspect was just switched off, so the two sides can be set independently to 4000 x
        // 1000.
        dialog.HeightEdit()->setText("1000");
        dialog.WidthEdit()->setText("4000");
        launch_->messages.AnswerWith(canvora::platform::kAnswerYes);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // The longer side is brought down to the limit of 2000, half of 4000, and the other side
        // is halved with it to 500.
        QCOMPARE(dialog.WidthEdit()->text(), QString("2000"));
        QCOMPARE(dialog.HeightEdit()->text(), QString("500"));
        QVERIFY(!dialog.KeepAspectBox()->isChecked());

        // A pair of both sides written from the list switches the aspect off;
        // then the height edited with the aspect on is the side remembered.
        dialog.RecentList()->setCurrentIndex(2);
        // Changing the index in code does not send activated(), which stands for a choice by the
        // user, so the test sends it.
        emit dialog.RecentList()->activated(2);
        QCOMPARE(dialog.WidthEdit()->text(), QString("640"));
        dialog.KeepAspectBox()->click();
        dialog.HeightEdit()->clear();
        QTest::keyClicks(dialog.HeightEdit(), "100");
        // The picture is 300 x 200, so a height of 100 gives a width of 150.
        QCOMPARE(dialog.WidthEdit()->text(), QString("150"));
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.ResultWidth(), 150);
        QCOMPARE(dialog.ResultHeight(), 100);
    }
    // Just the edited side is remembered; the width is stored as 0 because it follows from the
    // aspect. The new entry goes to the front, ahead of the two older ones.
    QCOMPARE(settings.resizeSizes.front(), (RememberedSize{0, 100}));
    QCOMPARE(settings.resizeSizes.size(), std::size_t{3});

    // The dialog merely yields a size, so the resize is applied here in a separate step, which a
    // single Undo takes back.
    view.ResizePicture(150, 100);
    QCOMPARE(view.Document().Width(), 150);
    QCOMPARE(view.Document().Height(), 100);
    QVERIFY(view.Document().IsModified());
    QVERIFY(Commands().Run(commands::kEditUndo));
    QCOMPARE(view.Document().Width(), 300);
}


void LaunchEditTest::TheOpenDialogShowsThumbnailsOnlyWhenAskedAndOnlyOfPictures() {
    // The Preferences' switch reaches the open dialog.
    {
        ScriptedDialogs dialogs;
        LaunchSettings& settings = launch_->app->Settings();
        for (int thumbnails : {0, 1}) {
            settings.showThumbnails = thumbnails;
            // The script has no files to open, so the dialog is cancelled, but the request it
            // recorded is what this part checks.
            QVERIFY(Commands().Run(commands::kFileOpen));
            QVERIFY(dialogs.openRequest);
            QCOMPARE(dialogs.openRequest->thumbnails, thumbnails == 1);
            QVERIFY(!dialogs.openRequest->programFolder.empty());
        }
    }
    // A picture, a file that claims to be one and a text file.
    const std::string folder = launch_->pictures / "thumbs";
    QVERIFY(QDir().mkpath(QString::fromStdString(folder)));
    const std::string wide = launch_->WritePicture("thumbs/wide.png", 300, 150);
    const QString broken = QString::fromStdString(folder + "/broken.jpg");
    {
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The name and the first bytes claim a JPEG but no picture follows, so the file gets as
        // far as being read and fails there.
        file.write("\xFF\xD8\xFF not really a picture");
    }
    {
        QFile file(QString::fromStdString(folder + "/notes.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("notes");
    }
    QFileDialog dialog(&launch_->Frame(), "Open", QString::fromStdString(folder));
    ShowThumbnails(dialog, CANVORA_PROGRAM_DIR);
    auto* model = dialog.findChild<ThumbnailModel*>();
    QVERIFY(model);
    // Looked up by the object name that Qt's own file dialog gives its list.
    QCOMPARE(dialog.findChild<QListView*>("listView")->viewMode(), QListView::IconMode);
    // Connected before the dialog is shown, so that no early signal is missed.
    QSignalSpy read(model, &ThumbnailModel::ThumbnailRead);
    dialog.show();
    // Two reads for three files: the signal also comes for the broken picture, while the text file
    // is not tried at all.
    QTRY_COMPARE_WITH_TIMEOUT(read.count(), 2, 20000);
    QCOMPARE(model->Pending(), 0);
    auto* files = qobject_cast<QFileSystemModel*>(model->sourceModel());
    QVERIFY(files);
    const auto icon = [&](const QString& path) {
        // The thumbnail model sits on top of the file system model, so an index found by path has
        // to be mapped before it can be asked for an icon.
        return model->data(model->mapFromSource(files->index(path)), Qt::DecorationRole).value<QIcon>();
    };
    const QIcon picture = icon(QString::fromStdString(wide));
    // The 300 x 150 picture is fitted into 96 x 96 with its aspect kept: 96 wide and 48 high.
    QCOMPARE(picture.pixmap(QSize(96, 96)).size(), QSize(96, 48));
    // The broken file keeps its ordinary icon: no empty thumbnail box.
    const QIcon plain = files->data(files->index(broken), Qt::DecorationRole).value<QIcon>();
    // Equal cache keys mean the same icon, so the thumbnail model passed on what the file system
    // model gave.
    QCOMPARE(icon(broken).cacheKey(), plain.cacheKey());
    dialog.reject();
}

// Provides main() with a QApplication, which the widgets and the clipboard need. The .moc include
// must follow the class, since it is defined in this source file.
QTEST_MAIN(LaunchEditTest)
#include "launch_edit_test.moc"
