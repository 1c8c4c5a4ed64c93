// KaLaunch's shell on the offscreen platform: start-up with its command line,
// the menus, help, the splash, the window's place, messages and guarded
// slots, drops and recent files, the close of an invalid document, the
// progress bar and the ground.
#include <QAction>
#include <QDropEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <fstream>
#include <new>

#include "launcher/core/command_table.h"
#include "launcher/core/ground_pictures.h"
#include "launcher/core/launch_strings.h"
#include "launcher/core/toolbar_face_files.h"
#include "launcher/core/toolbar_layout.h"
#include "launcher/core/message_text.h"
#include "launcher/ui/act_bar.h"
#include "launcher/ui/command_router.h"
#include "launcher/ui/help_viewer.h"
#include "launcher/ui/launch_view.h"
#include "launcher/ui/mdi_ground.h"
#include "launcher/ui/private_events.h"
#include "launcher/ui/progress_status_bar.h"
#include "launcher/ui/single_instance.h"
#include "launcher/ui/splash_window.h"
#include "launcher/ui/tests/launch_fixture.h"
#include "support/ka_failure.h"

using namespace canvora::launcher;
using namespace canvora::launcher::ui;
using canvora::launcher::ui::testing::LaunchFixture;

namespace {

// Drags data onto window and drops it there, as a file manager does.
void DropOn(QWidget* window, const QStringList& paths) {
    // Both events carry a bare pointer to this object. sendEvent returns only after the window has
    // handled the event, so a local is enough; events posted for later would outlive it.
    QMimeData data;
    QList<QUrl> urls;
    // The test is only for the prefix "http", which makes a web address; other strings become file
    // URLs and should be absolute paths.
    for (const QString& path : paths) urls << (path.startsWith("http") ? QUrl(path) : QUrl::fromLocalFile(path));
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The enter event goes first because in Qt a window accepts or refuses a drag there before it
    // is given the drop.
    QCoreApplication::sendEvent(window, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
}

// Titles come back with their "&" mnemonics and in bar order. A widget's actions() also lists
// hidden actions, so a menu that was merely hidden would still be counted.
QStringList MenuTitles(QMenuBar* bar) {
    QStringList titles;
    for (QAction* action : bar->actions()) titles << action->text();
    return titles;
}

// Keeps just the text of each recorded message, in the order they came, so that comparing with a
// whole vector checks wording, number and order at once.
std::vector<std::string> Texts(const canvora::platform::MessageRecorder& recorder) {
    std::vector<std::string> texts;
    for (const auto& message : recorder.Messages()) texts.push_back(message.text);
    return texts;
}

}  // namespace

// Each slot builds its own LaunchFixture as a local, so settings, recorded messages and open
// documents do not pass from one test to the next.
class LaunchWindowTest : public QObject {
    Q_OBJECT
private slots:
    void ACommandLinePictureOpensAndAFailingOneLeavesTheProgramRunning();
    void TheMenusFollowWhetherADocumentIsActive();
    void HelpCommandsReachTheViewerSeam();
    void TheSplashClosesOnAClickEscapeAndItsTimer();
    void AMaximisedWindowStoresZoomedAndItsNormalRectangle();
    void NamesHoldingConversionsShowAsTheyAre();
    void AFailureInAHandlerIsReportedAndTheProgramGoesOn();
    void DropsAndRecentFilesOpenOrActivateTheirDocument();
    void PicturesHandedOverOpenInTheRunningWindow();
    void TheCloseOfAnInvalidDocumentNamesItsDocument();
    void TheProgressBarIsPaintedOverTheFirstPane();
    void TheGroundShowsTheStripAboveTheTiles();
    void TheBusyIconCarriesItsBadge();
    void TheToolbarGivesItsCommandsWithFacesItKeeps();
};

void LaunchWindowTest::ACommandLinePictureOpensAndAFailingOneLeavesTheProgramRunning() {
    canvora::platform::testing::TempFolder folder;
    const std::string notes = folder / "notes.png";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the program starts. The name says picture and the content does not, so the refusal has to
    // come from reading the file.
    std::ofstream(notes) << "not a picture";
    LaunchFixture launch({notes});
    // Start-up counts as successful even though its one argument cannot be opened.
    QVERIFY(launch.started);
    const std::string photo = launch.WritePicture("photo.png", 64, 48);
    // The failing one first: its message, no window, and the program goes on.
    QTRY_COMPARE(Texts(launch.messages).size(), std::size_t{1});
    // Index 0 is valid here because the QTRY_COMPARE above leaves the function if the message does
    // not arrive.
    QCOMPARE(QString::fromStdString(Texts(launch.messages)[0]), QString::fromUtf8(LaunchString(strings::kInvalidImage).data()));
    // Pending events run first, so a window that opened late would be counted too.
    LaunchFixture::Settle();
    QCOMPARE(launch.Documents(), std::size_t{0});
    QVERIFY(launch.Frame().isVisible());
    QVERIFY(launch.app->OpenDocumentFile(photo));
    QCOMPARE(launch.Documents(), std::size_t{1});
    // Opening it again activates it rather than opening a second window.
    QVERIFY(launch.app->OpenDocumentFile(photo));
    // The second call still returns a document, so a caller cannot tell from the result whether a
    // window was opened or just activated.
    QCOMPARE(launch.Documents(), std::size_t{1});
}

void LaunchWindowTest::TheMenusFollowWhetherADocumentIsActive() {
    LaunchFixture launch;
    QMenuBar* bar = launch.Frame().menuBar();
    QCOMPARE(MenuTitles(bar), (QStringList{"&File", "&View", "&Help"}));
    CommandRouter& commands = launch.Frame().Commands();
    // The action exists without a document and is only disabled, so the router can be asked for it
    // at any time.
    QVERIFY(!commands.Action(commands::kViewFull)->isEnabled());
    QVERIFY(launch.app->OpenDocumentFile(launch.WritePicture("a.png", 40, 30)));
    LaunchFixture::Settle();
    // Edit, Paint and Window take their places between the others rather than being added at the
    // end, so code that finds a menu by index must allow for the shift: View moves from 1 to 2.
    QCOMPARE(MenuTitles(bar), (QStringList{"&File", "&Edit", "&View", "&Paint", "&Window", "&Help"}));
    QVERIFY(commands.Action(commands::kViewFull)->isEnabled());
    QVERIFY(commands.Action(commands::kViewFull)->isChecked());
    QCOMPARE(commands.Action(commands::kViewActualSize)->shortcut(), QKeySequence("Ctrl+Up"));
    QCOMPARE(commands.Action(commands::kViewFitWindow)->shortcut(), QKeySequence("Ctrl+Space"));
    // Without a scanner library the scan commands are there but greyed.
    QVERIFY(!commands.Action(commands::kFileAcquire)->isEnabled());
    // Run returns false for a disabled command, so its result tells whether the command was
    // carried out at all.
    QVERIFY(!commands.Run(commands::kFileAcquire));
    QVERIFY(!commands.Action(commands::kFileSelectSource)->isEnabled());
    // The view's mode shows as the check marks.
    QVERIFY(commands.Run(commands::kViewActualSize));
    QVERIFY(commands.Action(commands::kViewActualSize)->isChecked());
    QVERIFY(!commands.Action(commands::kViewFull)->isChecked());
    // The switch to Actual reaches the settings at once, as 0, without waiting for the window to
    // close.
    QCOMPARE(launch.app->Settings().viewZoomed, 0);
    // Choosing the checked mode again unchecks the action as it triggers;
    // the mode stays, and so does its check mark.
    commands.Action(commands::kViewActualSize)->trigger();
    QVERIFY(commands.Action(commands::kViewActualSize)->isChecked());
}

void LaunchWindowTest::HelpCommandsReachTheViewerSeam() {
    LaunchFixture launch;
    std::vector<std::string> shown;
    const HelpViewer previous = SetHelpViewer([&](const std::string& page) {
        shown.push_back(page);
        return true;
    });
    CommandRouter& commands = launch.Frame().Commands();
    for (const int command : {commands::kHelpContents, commands::kHelpPart1, commands::kHelpPart2, commands::kHelpSupport})
        QVERIFY(commands.Run(command));
    // The viewer is set for the whole program, not for this fixture, so the previous one goes back
    // before the results are compared; a failing comparison then cannot leave the recorder behind.
    SetHelpViewer(previous);
    const std::string help = std::string(CANVORA_PROGRAM_DIR) + "/help/";
    // The pages stand in the order of the loop above: contents, part 1, part 2, support. The file
    // numbers do not rise with the commands, as support opens 1400.html after 3000.html.
    QCOMPARE(shown, (std::vector<std::string>{help + "index.html", help + "2100.html", help + "3000.html",
                                              help + "1400.html"}));
    QVERIFY(launch.messages.Messages().empty());
    // F1 is Help Top.
    QCOMPARE(commands.Action(commands::kHelpContents)->shortcut(), QKeySequence(Qt::Key_F1));
}

void LaunchWindowTest::TheSplashClosesOnAClickEscapeAndItsTimer() {
    LaunchFixture launch;
    SplashWindow& splash = *launch.app->Splash();
    QTRY_VERIFY(!splash.isVisible());  // the start-up timer

    // Version: no timer; a click in any of KaLaunch's windows closes it.
    QVERIFY(launch.Frame().Commands().Run(commands::kAppAbout));
    QVERIFY(splash.isVisible());
    // The start-up timer has run out by now, and the command must not start another, or the splash
    // would vanish while it is being read.
    QVERIFY(!splash.TimerRunning());
    // The click lands on the main window's menu bar, not on the splash, so the splash has to
    // notice mouse presses outside itself.
    QTest::mouseClick(launch.Frame().menuBar(), Qt::LeftButton);
    QVERIFY(!splash.isVisible());

    // Show(0) means no time limit, so in the next two steps only the key can have closed the
    // splash.
    splash.Show(0);
    QTest::keyClick(&splash, Qt::Key_Escape);
    QVERIFY(!splash.isVisible());
    splash.Show(0);
    QTest::keyClick(&splash, Qt::Key_Return);
    QVERIFY(!splash.isVisible());

    // Version while the start-up splash shows: it comes forward and keeps showing.
    splash.Show(60000);
    // A minute is far longer than the test takes, so the splash cannot end by itself between this
    // check and the next call.
    QVERIFY(splash.TimerRunning());
    splash.Show(0);
    QVERIFY(splash.isVisible());
    // Show(0) on a splash that is already counting down stops the timer; otherwise the old limit
    // would still close it.
    QVERIFY(!splash.TimerRunning());
    splash.Close();

    // A short limit that does expire: the window closes through the event loop, which QTRY_VERIFY
    // keeps running while it waits.
    splash.Show(30);
    QTRY_VERIFY(!splash.isVisible());
}

void LaunchWindowTest::AMaximisedWindowStoresZoomedAndItsNormalRectangle() {
    LaunchFixture launch;
    MainFrame& frame = launch.Frame();
    // The rectangle must be set while the window is in its normal state, since that is the one
    // expected back after maximising.
    frame.showNormal();
    frame.setGeometry(60, 70, 500, 380);
    LaunchFixture::Settle();
    // Read back instead of repeating the numbers, so the comparison uses the place the window
    // really got.
    const QRect normal = frame.geometry();
    frame.showMaximized();
    LaunchFixture::Settle();
    QVERIFY(frame.isMaximized());
    // Closing is the step that must record the place; the settings are read only after it.
    QVERIFY(frame.close());
    const LaunchSettings& settings = launch.app->Settings();
    QCOMPARE(settings.windowZoomed, 1);
    // The stored rectangle is the one from before maximising. Storing the maximised one would
    // leave a later restore with nothing smaller to go back to.
    QCOMPARE(QRect(settings.windowX, settings.windowY, settings.windowWidth, settings.windowHeight), normal);

    // And they reach ka.ini, from where the next start places its window.
    launch.app->Finish();
    // Destroys the first application before the second is made. With the assignment below alone,
    // make_unique would build the new one while the old one still existed.
    launch.app.reset();
    canvora::launcher::ui::StartOptions options;
    options.programFolder = CANVORA_PROGRAM_DIR;
    // The same runtime folder as before, so the first application must have let go of it for this
    // start to succeed.
    options.runtimeFolder = QString::fromStdString(launch.runtime.Path());
    options.splashMilliseconds = 1;
    options.qtMessageBoxes = false;
    launch.app = std::make_unique<LaunchApplication>(options);
    QVERIFY(launch.app->Start({}, launch.pictures.Path()));
    QVERIFY(launch.Frame().isMaximized());
    // Read through launch.app again, because the settings reference above came from the
    // application that is gone. The width is still the normal one although the window is
    // maximised.
    QCOMPARE(launch.app->Settings().windowWidth, normal.width());
}

void LaunchWindowTest::NamesHoldingConversionsShowAsTheyAre() {
    LaunchFixture launch;
    // Holds printf conversions (%s, %d, %%) and the place markers of QString::arg (%1, %2). Used
    // as a format or as a template for arg, the name would come out changed.
    const std::string name = "a%s%d%2%%1.png";
    ImageDocument* document = launch.app->OpenDocumentFile(launch.WritePicture(name, 40, 30));
    QVERIFY(document);
    ChildFrame* frame = launch.Frame().ActiveFrame();
    QCOMPARE(frame->windowTitle(), QString::fromStdString(name));
    // Closing it with changes asks with the name as it is; Cancel keeps it.
    document->SetModified();
    launch.messages.AnswerWith(canvora::platform::kAnswerCancel);
    // The answer is set before the close because the question is asked inside close() itself.
    // Cancel makes close() return false, and the window and its document stay.
    QVERIFY(!frame->close());
    QCOMPARE(Texts(launch.messages), (std::vector<std::string>{"Save changes to " + name + " ?"}));
    QCOMPARE(launch.Documents(), std::size_t{1});
    // No discards the changes.
    launch.messages.AnswerWith(canvora::platform::kAnswerNo);
    QVERIFY(frame->close());
    // The document is counted only after pending events have run, since a closed window may be
    // deleted later than close() returns.
    LaunchFixture::Settle();
    QCOMPARE(launch.Documents(), std::size_t{0});
}

void LaunchWindowTest::AFailureInAHandlerIsReportedAndTheProgramGoesOn() {
    LaunchFixture launch;
    CommandRouter& commands = launch.Frame().Commands();
    // Replaces the handler of a harmless command, so the exception takes the same way through Run
    // as one from real work.
    commands.SetHandler(commands::kAppAbout, [] { throw std::bad_alloc(); });
    QVERIFY(commands.Run(commands::kAppAbout));
    commands.SetHandler(commands::kAppAbout, [] { canvora::support::RaiseFailure(canvora::support::kOutOfMemory); });
    // Run returns true although the handler failed: it says that the command was dispatched, not
    // that it succeeded. The exception must be caught before it gets back to the caller.
    QVERIFY(commands.Run(commands::kAppAbout));
    commands.SetHandler(commands::kAppAbout, [] { canvora::support::RaiseFailure(-2); });
    QVERIFY(commands.Run(commands::kAppAbout));
    const std::string memory(LaunchString(strings::kInsufficientMemory));
    // Running out of memory gives one text whether it comes as std::bad_alloc or as a raised
    // failure code. The code -2 is shown by its number.
    QCOMPARE(Texts(launch.messages), (std::vector<std::string>{memory, memory, "Error! Code: -2"}));
    QVERIFY(launch.Frame().isVisible());
}

void LaunchWindowTest::DropsAndRecentFilesOpenOrActivateTheirDocument() {
    LaunchFixture launch;
    const std::string first = launch.WritePicture("first.png", 40, 30);
    const std::string second = launch.WritePicture("second.png", 50, 20);
    // Three URLs are dropped and two documents open: the web address is passed over without
    // spoiling the drop for the local files.
    DropOn(&launch.Frame(), {QString::fromStdString(first), QString::fromStdString(second), "https://example.org/a.png"});
    QCOMPARE(launch.Documents(), std::size_t{2});
    // The list runs newest first, so second, opened last, stands before first.
    QCOMPARE(launch.app->RecentFiles().Entries(), (std::vector<std::string>{second, first}));
    // Dropping an open file again brings its window forward.
    DropOn(&launch.Frame(), {QString::fromStdString(first)});
    QCOMPARE(launch.Documents(), std::size_t{2});
    // Before this drop second was the active window, so the check shows that first really came
    // forward.
    QCOMPARE(launch.Frame().ActiveFrame()->Document().Path(), first);

    // A recent file that is gone leaves the list when chosen.
    const std::string gone = launch.WritePicture("gone.png", 40, 30);
    // Added to the list by hand without being opened, so there is no document that could be
    // activated instead of the missing file.
    launch.app->RecentFiles().Add(gone);
    std::remove(gone.c_str());
    launch.Frame().RefreshMenus();
    QMenu* file = launch.Frame().menuBar()->actions().at(0)->menu();
    // The menu is never popped up in the test, so the signal that Qt sends just before showing it
    // is emitted here to let the menu prepare its entries.
    emit file->aboutToShow();
    QAction* entry = nullptr;
    for (QAction* action : file->actions())
        if (action->text().endsWith("gone.png")) entry = action;
    // Guards the trigger below, as entry stays null when no text ends in the name. The search goes
    // by the end so that anything put before the name does not matter.
    QVERIFY(entry);
    entry->trigger();
    // Only the missing file has gone. The order is still second, first: dropping the open first
    // again did not move it to the head.
    QCOMPARE(launch.app->RecentFiles().Entries(), (std::vector<std::string>{second, first}));
    QCOMPARE(launch.Documents(), std::size_t{2});
}

void LaunchWindowTest::PicturesHandedOverOpenInTheRunningWindow() {
    LaunchFixture launch;
    const std::string photo = launch.WritePicture("handed.png", 40, 30);
    // Minimised so that the hand-over has a window to bring back.
    launch.Frame().showMinimized();
    const QString runtime = QString::fromStdString(launch.runtime.Path());
    QVERIFY(SingleInstance::HandOver(runtime, {photo, "/not/there.png"}, 5000));
    // The pictures arrive through the event loop of this same program, so the count is waited for
    // and not read at once.
    QTRY_COMPARE(launch.Documents(), std::size_t{1});
    QVERIFY(!launch.Frame().isMinimized());
    QCOMPARE(launch.Frame().ActiveFrame()->Document().Path(), photo);
    // The one that is not there was named in a message, and the program goes on.
    QCOMPARE(Texts(launch.messages).size(), std::size_t{1});
    // A second hand-over of the same picture brings its window forward.
    QVERIFY(SingleInstance::HandOver(runtime, {photo}, 5000));
    LaunchFixture::Settle();
    // The count is already 1, so a waiting comparison would pass immediately. The pause gives a
    // wrongly opened second window time to appear.
    QTest::qWait(50);
    QCOMPARE(launch.Documents(), std::size_t{1});
}

void LaunchWindowTest::TheCloseOfAnInvalidDocumentNamesItsDocument() {
    LaunchFixture launch;
    ImageDocument* doomed = launch.app->OpenDocumentFile(launch.WritePicture("doomed.png", 40, 30));
    // Opened last, so this document is the active one when the other loses its picture.
    ImageDocument* kept = launch.app->OpenDocumentFile(launch.WritePicture("kept.png", 40, 30));
    QVERIFY(doomed && kept);
    // Copied now because doomed points to nothing once its window has closed.
    const DocumentId doomedId = doomed->Id();
    // The doomed document loses its picture while the other one is active.
    doomed->CurrentImage().Clear();
    // CheckImage reports the missing picture with 0 and the document still exists on return; the
    // window goes later, from the event loop.
    QCOMPARE(doomed->CheckImage(), 0);
    QCOMPARE(launch.Frame().ActiveFrame()->Document().Id(), kept->Id());
    QTRY_COMPARE(launch.Documents(), std::size_t{1});
    // A close that simply took the active window would have left doomed.png here. The request must
    // carry the document's id to hit the right one.
    QCOMPARE(launch.Frame().DocumentFrames().front()->Document().Title(), std::string("kept.png"));
    // A request for a document that is gone finds nothing.
    QCoreApplication::postEvent(&launch.Frame(), new CloseInvalidDocument(doomedId));
    // Handles the request posted above; Qt's event queue owns the event and deletes it. The id no
    // longer matches a document, and kept must not be closed in its place.
    LaunchFixture::Settle();
    QCOMPARE(launch.Documents(), std::size_t{1});
}

void LaunchWindowTest::TheProgressBarIsPaintedOverTheFirstPane() {
    LaunchFixture launch;
    ProgressStatusBar& status = launch.Frame().Status();
    QWidget* pane = status.findChild<ProgressPane*>();
    QVERIFY(pane);
    status.SetPaneText(0, "Opening file ...");
    // At 50 the bar ends in the middle of the pane. In a pane 200 wide the sample at 50 lies
    // inside it and the one at 150 outside.
    status.SetPercent(50);
    QImage painted = pane->grab().toImage();
    const int y = painted.height() / 2;
    QCOMPARE(painted.pixelColor(painted.width() / 4, y), QColor(0, 128, 255));
    QVERIFY(painted.pixelColor(painted.width() * 3 / 4, y) != QColor(0, 128, 255));
    // A value above 100 is drawn as a full bar, so the sample five pixels from the right edge has
    // its colour.
    status.SetPercent(250);
    painted = pane->grab().toImage();
    QCOMPARE(painted.pixelColor(painted.width() - 5, y), QColor(0, 128, 255));
    // Zero takes the bar away altogether, even where it was painted a moment ago.
    status.SetPercent(0);
    painted = pane->grab().toImage();
    QVERIFY(painted.pixelColor(painted.width() / 4, y) != QColor(0, 128, 255));
}

void LaunchWindowTest::TheGroundShowsTheStripAboveTheTiles() {
    LaunchFixture launch;
    // The ground as the program folder's Ground.bmp makes it.
    Image tile, strip;
    LoadGroundTile(CANVORA_PROGRAM_DIR, std::string(CANVORA_PROGRAM_DIR) + "/" + kGroundFileName, tile);
    QVERIFY(MakeGroundStrip(tile, strip));
    QWidget* viewport = launch.Frame().Ground().viewport();
    const QImage ground = viewport->grab().toImage();
    // The checks below use image pixels as widget coordinates, which holds only at a ratio of 1.
    QCOMPARE(ground.devicePixelRatio(), 1.0);
    const auto stored = [](Image& picture, int x, int row) {
        const auto bytes = canvora::imaging::testing::DisplayPixel(picture, x, row);
        // The bytes come as blue, green, red, so they are turned round for QColor.
        return QColor(bytes[2], bytes[1], bytes[0]);
    };
    // The first column, the last one, and one in the next tile: with a tile 64 wide, x = 67 must
    // show column 67 % 64 = 3.
    for (const int x : {0, tile.width - 1, tile.width + 3}) {
        QCOMPARE(ground.pixelColor(x, 0), stored(strip, x % tile.width, 0));
        QCOMPARE(ground.pixelColor(x, kGroundStripRows - 1), stored(strip, x % tile.width, kGroundStripRows - 1));
        // The tiles start with their own row 0 directly below the strip, not with the row they
        // would have had if they began at the top of the ground.
        QCOMPARE(ground.pixelColor(x, kGroundStripRows), stored(tile, x % tile.width, 0));
        // One tile height further down row 0 comes again. The viewport must be taller than the
        // strip and one tile together for this pixel to exist.
        QCOMPARE(ground.pixelColor(x, kGroundStripRows + tile.height), stored(tile, x % tile.width, 0));
    }
}

void LaunchWindowTest::TheBusyIconCarriesItsBadge() {
    LaunchFixture launch;
    MainFrame& frame = launch.Frame();
    QCOMPARE(frame.AppIcon(), MainFrame::kNormalIcon);
    // Kept as the reference for both later comparisons; the null check stops two empty images from
    // passing as equal.
    const QImage normal = frame.windowIcon().pixmap(48).toImage();
    QVERIFY(!normal.isNull());
    frame.SetAppIcon(MainFrame::kBusyIcon);
    const QImage busy = frame.windowIcon().pixmap(48).toImage();
    // The badge sits in the upper right quarter; the lower left is the icon's own.
    QVERIFY(busy.pixelColor(36, 12) != normal.pixelColor(36, 12));
    QCOMPARE(busy.pixelColor(8, 40), normal.pixelColor(8, 40));
    frame.SetAppIcon(MainFrame::kNormalIcon);
    // The whole image is compared, so no trace of the badge may remain after switching back.
    QCOMPARE(frame.windowIcon().pixmap(48).toImage(), normal);
}

void LaunchWindowTest::TheToolbarGivesItsCommandsWithFacesItKeeps() {
    LaunchFixture launch;
    ActBar& bar = launch.Frame().Toolbar();
    QVERIFY(bar.isVisible());
    // Finds a button by its command. It relies on the bar numbering its buttons as kToolbarButtons
    // does, and gives null for a command not on the toolbar, which the callers below do not
    // expect.
    const auto button = [&bar](int command) {
        for (std::size_t i = 0; i < kToolbarButtons.size(); ++i)
            if (kToolbarButtons[i].command == command) return bar.Button(static_cast<int>(i));
        // The cast gives both returns the same type, which a lambda without a declared return type
        // needs.
        return static_cast<widgets::ActButton*>(nullptr);
    };
    // Every face is made from the event loop and kept in the data folder.
    QTRY_VERIFY(button(commands::kFileSaveAs)->FacesReady());
    // Checked without waiting, so the other buttons' faces must be ready by the time those of Save
    // As are.
    for (std::size_t i = 0; i < kToolbarButtons.size(); ++i) QVERIFY(bar.Button(static_cast<int>(i))->FacesReady());
    for (const std::string& name : ToolbarFaceFileNames("ACT_BAR_SAVE")) {
        const QFileInfo file(QString::fromStdString(launch.app->ToolbarFaceFolder() + "/" + name));
        // QFileInfo gives size 0 for a file that does not exist, so this catches a missing file as
        // well as an empty one.
        QVERIFY2(file.size() > 0, qPrintable(file.filePath()));
    }

    QVERIFY(button(commands::kFileOpen)->isEnabled());
    QVERIFY(!button(commands::kViewToggleZoom)->isEnabled());
    QVERIFY(launch.app->OpenDocumentFile(launch.WritePicture("a.png", 40, 30)));
    LaunchFixture::Settle();
    QVERIFY(button(commands::kViewToggleZoom)->isEnabled());
    QVERIFY(button(commands::kFilePrint)->isEnabled());
    QVERIFY(!button(commands::kFileAcquire)->isEnabled());
    QVERIFY(launch.Frame().ActiveView()->IsFull());
    // Goes through a real click, so it covers the way from the button to the command and on to the
    // active view.
    QTest::mouseClick(button(commands::kViewToggleZoom), Qt::LeftButton);
    QVERIFY(!launch.Frame().ActiveView()->IsFull());
    // The button must come back up after the click; it does not stay down to show the mode.
    QCOMPARE(button(commands::kViewToggleZoom)->ShownFace(), ActFace::Up);

    // While a painting runs every button shows its inactive face.
    bar.EnableButtons(false);
    for (std::size_t i = 0; i < kToolbarButtons.size(); ++i)
        QCOMPARE(bar.Button(static_cast<int>(i))->ShownFace(), ActFace::Inactive);
    bar.EnableButtons(true);
    // Open was enabled before, so it returns to its normal face once the buttons are released.
    QCOMPARE(button(commands::kFileOpen)->ShownFace(), ActFace::Up);

    // View > Toolbar hides and shows it, with its check mark.
    CommandRouter& commands = launch.Frame().Commands();
    QVERIFY(commands.Action(commands::kViewToolbar)->isChecked());
    QVERIFY(commands.Run(commands::kViewToolbar));
    QVERIFY(!bar.isVisible());
    QVERIFY(!commands.Action(commands::kViewToolbar)->isChecked());
    // The same command undoes itself, so the bar ends the test as it began.
    QVERIFY(commands.Run(commands::kViewToolbar));
    QVERIFY(bar.isVisible());
}

// Makes the QApplication that widgets need and runs the private slots in the order of their
// declaration.
QTEST_MAIN(LaunchWindowTest)
#include "launch_window_test.moc"
