// Batches through KaLaunch's windows on the offscreen platform, with the
// test painter: what each job opens, paints, saves and closes, what a
// picture that does not open or a window activated meanwhile does to the
// batch, the title and icon while it runs, a background batch, an
// interrupted painting and a save that fails.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QMdiArea>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <set>

#include "launcher/core/batch_dialog_rules.h"
#include "launcher/core/batch_queue.h"
#include "launcher/core/launch_strings.h"
#include "launcher/core/message_text.h"
#include "launcher/core/tests/painting_program_folder.h"
#include "launcher/ui/batch_dialog.h"
#include "launcher/ui/batch_job_dialog.h"
#include "launcher/ui/batch_output_folder.h"
#include "launcher/ui/batch_run.h"
#include "launcher/ui/child_frame.h"
#include "launcher/ui/command_router.h"
#include "launcher/ui/launch_view.h"
#include "launcher/ui/main_frame.h"
#include "launcher/ui/mdi_ground.h"
#include "launcher/ui/tests/launch_fixture.h"
#include "platform/plain_files.h"

using namespace canvora;
using namespace canvora::launcher;
using namespace canvora::launcher::ui;
using canvora::launcher::testing::PaintingProgramFolder;
using canvora::launcher::ui::testing::LaunchFixture;

// Qt Test calls init() and cleanup() around each test slot, so every test gets its own launcher,
// painter folder and output folder. The private helpers build a queue, run it to its end and read
// the outcome from the open documents or from the disk.
class LaunchBatchTest : public QObject {
    Q_OBJECT
private slots:
    // The painter folder is created inside the options callback, because its path has to be in the
    // start options. The output folder is created here as well: OutputFiles() iterates over it and
    // would throw if it were missing.
    void init() {
        launch_ = std::make_unique<LaunchFixture>(std::vector<std::string>{}, [this](StartOptions& options) {
            program_ = std::make_unique<PaintingProgramFolder>();
            program_->AddUsualPainters();
            options.programFolder = program_->Path();
        });
        QVERIFY(launch_->started);
        launch_->Frame().resize(900, 700);
        LaunchFixture::Settle();
        output_ = launch_->pictures / "out";
        std::filesystem::create_directories(output_);
    }
    // The launcher goes first, while the painter folder it was started with still exists.
    void cleanup() {
        launch_.reset();
        program_.reset();
    }

    void WithoutSaveOutputEveryJobIsOpenedAndPaintedAndNothingSavedOrClosed();
    void SavesUnderTheFirstFreeNameInTheOutputFolder();
    void APictureThatDoesNotOpenIsSkippedWithoutABoxAndTouchesNoOtherWindow();
    void AWindowActivatedBetweenStepsIsLeftAlone();
    void ABackgroundBatchStartsMinimisedAndTilesOnceWhenRestored();
    void AnInterruptedPaintingAsksAndNoEndsTheBatch();
    void ASaveThatFailsLeavesTheDocumentsPath();
    void TheJobDialogShowsTheTextsAndABlockedBatchCannotStart();
    void AMissingOutputFolderIsCreatedWithAllItsLevelsAfterYes();
    void TheWriteTestLeavesAnExistingTestFileAloneAndTheCurrentDirectory();
    void TheBatchDialogGivesPaintersToFilesAndStartsFromLastBt();

private:
    // Jobs refer to a painter by its index in the registry, so the index is looked up by name
    // instead of being assumed. qFatal() ends the process, which is why no value is returned after
    // it.
    int Painter() const {
        const support::PainterRegistry& registry = launch_->app->Registry();
        for (int i = 0; i < registry.Count(); ++i)
            if (registry[i].name == "TestPainter") return i;
        qFatal("no test painter");
    }
    // Makes one job per entry, so a path given twice becomes two jobs. Saving into output_ is
    // switched on here; tests change the other settings, such as format, closing or background, on
    // the returned queue.
    BatchQueue Queue(const std::vector<std::string>& inputs) const {
        BatchQueue queue;
        for (const std::string& input : inputs) queue.jobs.push_back({input, "", Painter(), 0, 0});
        queue.outputFolder = output_;
        queue.saveOutput = 1;
        return queue;
    }
    // Starts the batch and lets it run to its end.
    bool Run(const BatchQueue& queue) {
        // The batch is still going when StartBatch() returns, so the tests look at documents and
        // files after Finished() has waited for it.
        launch_->app->StartBatch(queue);
        return Finished();
    }
    // qWaitFor() keeps processing events, which the batch needs to move on. The result is false if
    // the batch is still running after 20 seconds, so a stuck batch fails the test instead of
    // hanging it.
    bool Finished() {
        return QTest::qWaitFor([this] { return !launch_->app->BatchRunning(); }, 20000);
    }
    // The paths come in the order of DocumentFrames(), and the tests compare them as ordered
    // lists.
    std::vector<std::string> Paths() {
        std::vector<std::string> paths;
        for (ChildFrame* frame : launch_->Frame().DocumentFrames()) paths.push_back(frame->Document().Path());
        return paths;
    }
    // A set makes the comparison independent of the order in which the file system lists entries.
    // Subfolders count by name but are not entered.
    std::set<std::string> OutputFiles() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(output_))
            names.insert(entry.path().filename().string());
        return names;
    }

    std::unique_ptr<PaintingProgramFolder> program_;
    std::unique_ptr<LaunchFixture> launch_;
    std::string output_;
};

void LaunchBatchTest::WithoutSaveOutputEveryJobIsOpenedAndPaintedAndNothingSavedOrClosed() {
    // One file with two painters: its second document is a _Dup1 copy.
    const std::string a = launch_->WritePicture("a.png", 40, 30);
    BatchQueue queue = Queue({a, a, launch_->WritePicture("c.png", 40, 30)});
    queue.saveOutput = 0;
    // Closing is switched on although nothing is saved: the three documents must stay open, as
    // their painted contents exist nowhere else.
    queue.closeAfterSaving = 1;
    QVERIFY(Run(queue));
    QCOMPARE(Paths(), (std::vector<std::string>{a, launch_->pictures / "a_Dup1.png", launch_->pictures / "c.png"}));
    // Still modified, because the painting was never written to a file.
    for (ChildFrame* frame : launch_->Frame().DocumentFrames()) QVERIFY(frame->Document().IsModified());
    QVERIFY(OutputFiles().empty());
    QVERIFY(launch_->messages.Messages().empty());
    // The program's own title and icon again, and the windows tiled.
    QCOMPARE(launch_->Frame().windowTitle(), QString("Canvora Atelier"));
    QCOMPARE(launch_->Frame().AppIcon(), MainFrame::kNormalIcon);
    QVERIFY(launch_->app->Tiled());
}

void LaunchBatchTest::SavesUnderTheFirstFreeNameInTheOutputFolder() {
    // With a.jpg and a_Dup1.jpg taken, the first job has to go on to a_Dup2.jpg and the second,
    // finding that taken too, to a_Dup3.jpg.
    std::ofstream(output_ + "/a.jpg") << "taken";
    std::ofstream(output_ + "/a_Dup1.jpg") << "taken";
    const std::string input = launch_->WritePicture("a.bmp", 40, 30);
    BatchQueue queue = Queue({input, input});
    // The inputs are .bmp files, so the .jpg names also show that the extension follows the output
    // format and not the input.
    queue.outputFormat = kFormatJpeg;
    // The title of each job while it runs.
    QStringList titles;
    connect(&launch_->Frame(), &QWidget::windowTitleChanged, this, [&](const QString& title) { titles << title; });
    QVERIFY(Run(queue));
    QCOMPARE(OutputFiles(), (std::set<std::string>{"a.jpg", "a_Dup1.jpg", "a_Dup2.jpg", "a_Dup3.jpg"}));
    // The planted files hold five bytes each; a size above 100 shows that a picture was written
    // here.
    QVERIFY(std::filesystem::file_size(output_ + "/a_Dup2.jpg") > 100);
    // Each document took the path it was saved under.
    QCOMPARE(Paths(), (std::vector<std::string>{output_ + "/a_Dup2.jpg", output_ + "/a_Dup3.jpg"}));
    // Both titles carry the input's name after the job number and the job count, although the two
    // jobs save under different names.
    QVERIFY(titles.contains("1/2 a.bmp"));
    QVERIFY(titles.contains("2/2 a.bmp"));
}

void LaunchBatchTest::APictureThatDoesNotOpenIsSkippedWithoutABoxAndTouchesNoOtherWindow() {
    // The user's own window is open before the batch starts. A skipped job that went on with
    // whatever window is active would paint, save or close this one.
    LaunchView& user = launch_->OpenView("mine.png", 40, 30);
    const std::string notes = launch_->pictures / "notes.png";
    std::ofstream(notes) << "not a picture";
    // The unreadable file stands in the middle, so c.png in the output shows that the batch went
    // on after the skip.
    BatchQueue queue =
        Queue({launch_->WritePicture("a.png", 40, 30), notes, launch_->WritePicture("c.png", 40, 30)});
    queue.closeAfterSaving = 1;
    QVERIFY(Run(queue));
    QVERIFY(launch_->messages.Messages().empty());
    QCOMPARE(OutputFiles(), (std::set<std::string>{"a.png", "c.png"}));
    // The two finished jobs closed their documents after saving, which leaves the user's window as
    // the single one.
    QCOMPARE(launch_->Documents(), std::size_t{1});
    QVERIFY(!user.Document().IsModified());
    QCOMPARE(user.Document().Path(), launch_->pictures / "mine.png");
}

void LaunchBatchTest::AWindowActivatedBetweenStepsIsLeftAlone() {
    LaunchView& user = launch_->OpenView("mine.png", 40, 30);
    // Taken before the batch opens its own window, while mine.png is still the active one.
    QMdiSubWindow* userWindow = launch_->Frame().ActiveFrame();
    BatchQueue queue = Queue({launch_->WritePicture("a.png", 40, 30)});
    // Once the job's file is open, the user activates their own window.
    connect(&launch_->Frame(), &QWidget::windowTitleChanged, this, [&](const QString& title) {
        // This runs inside the title change, between opening and painting. If the later steps used
        // the active window instead of the job's own, they would hit mine.png.
        if (title == "1/1 a.png") launch_->Frame().Ground().setActiveSubWindow(userWindow);
    });
    QVERIFY(Run(queue));
    QVERIFY(!user.Document().IsModified());
    QCOMPARE(user.Document().Path(), launch_->pictures / "mine.png");
    QCOMPARE(OutputFiles(), (std::set<std::string>{"a.png"}));
    // The user's document keeps its path, and the job's document takes the path it was saved
    // under.
    QCOMPARE(Paths(), (std::vector<std::string>{launch_->pictures / "mine.png", output_ + "/a.png"}));
}

void LaunchBatchTest::ABackgroundBatchStartsMinimisedAndTilesOnceWhenRestored() {
    BatchQueue queue = Queue({launch_->WritePicture("a.png", 40, 30), launch_->WritePicture("b.png", 40, 30)});
    queue.runInBackground = 1;
    launch_->app->StartBatch(queue);
    // These checks come straight after StartBatch(), before the test runs the event loop again, so
    // they see the batch at its beginning.
    QVERIFY(launch_->Frame().isMinimized());
    QCOMPARE(launch_->Frame().AppIcon(), MainFrame::kBusyIcon);
    QVERIFY(launch_->app->BatchInBackground());
    QVERIFY(Finished());
    QCOMPARE(OutputFiles(), (std::set<std::string>{"a.png", "b.png"}));
    // The batch has ended but the frame is still minimised. Tiling waits until the frame is
    // restored below.
    QVERIFY(!launch_->app->Tiled());
    launch_->Frame().showNormal();
    LaunchFixture::Settle();
    QVERIFY(launch_->app->Tiled());
    QCOMPARE(launch_->Frame().AppIcon(), MainFrame::kNormalIcon);
}

void LaunchBatchTest::AnInterruptedPaintingAsksAndNoEndsTheBatch() {
    const std::string a = launch_->WritePicture("a.png", 40, 30);
    const std::string b = launch_->WritePicture("b.png", 40, 30);
    // Esc while the first job paints cancels its painting.
    bool pressed = false;
    QTimer watch;
    // An interval of 0 fires on each pass of the event loop, so the painting is noticed soon after
    // it begins.
    watch.setInterval(0);
    connect(&watch, &QTimer::timeout, this, [&] {
        // Escape must arrive while Painting() is true, so earlier ticks do nothing.
        if (!launch_->app->Painting()) return;
        pressed = true;
        // Stopped before the key is sent, so one run sends a single Escape.
        watch.stop();
        QTest::keyClick(&launch_->Frame(), Qt::Key_Escape);
    });
    // The watch starts at the first job's title alone. The second job is therefore left to paint
    // undisturbed, and the same connection serves both runs below.
    connect(&launch_->Frame(), &QWidget::windowTitleChanged, this, [&](const QString& title) {
        if (title == "1/2 a.png") watch.start();
    });
    launch_->messages.AnswerWith(platform::kAnswerNo);
    QVERIFY(Run(Queue({a, b})));
    QVERIFY(pressed);
    QCOMPARE(launch_->messages.Messages().size(), std::size_t{1});
    QCOMPARE(launch_->messages.Messages()[0].text, std::string(LaunchString(strings::kBatchInterrupted)));
    // After No the interrupted job is not saved and the second is not opened: no output file, and
    // one document left.
    QVERIFY(OutputFiles().empty());
    QCOMPARE(launch_->Documents(), std::size_t{1});

    // Yes: the interrupted job's document is saved as it is, and the batch goes on.
    launch_->messages.Forget();
    // Forget() above dropped the first run's message, so the count of one below belongs to this
    // run. The first run saved nothing, so the name a.png is still free.
    launch_->messages.AnswerWith(platform::kAnswerYes);
    pressed = false;
    QVERIFY(Run(Queue({a, b})));
    QVERIFY(pressed);
    QCOMPARE(launch_->messages.Messages().size(), std::size_t{1});
    QCOMPARE(OutputFiles(), (std::set<std::string>{"a.png", "b.png"}));
}

void LaunchBatchTest::ASaveThatFailsLeavesTheDocumentsPath() {
    // A "folder" that is a file: every save into it fails.
    std::ofstream(output_ + "/blocked") << "a file";
    BatchQueue queue = Queue({launch_->WritePicture("a.png", 40, 30)});
    queue.outputFolder = output_ + "/blocked";
    // With closing switched on, a document that stays open shows that closing depends on the save
    // having worked, not merely on its having been tried.
    queue.closeAfterSaving = 1;
    QVERIFY(Run(queue));
    QCOMPARE(Paths(), (std::vector<std::string>{launch_->pictures / "a.png"}));
    // The failed save must leave the modified mark, or the painting could later be closed without
    // a question.
    QVERIFY(launch_->Frame().DocumentFrames()[0]->Document().IsModified());
}

void LaunchBatchTest::TheJobDialogShowsTheTextsAndABlockedBatchCannotStart() {
    BatchJobTexts texts{"the summary", "the guidance", "1. /in/a.png / TestPainter\n", false};
    {
        BatchJobDialog dialog(&launch_->Frame(), launch_->app->Icon(MainFrame::kNormalIcon), texts);
        QCOMPARE(dialog.Summary()->toPlainText(), QString("the summary"));
        QCOMPARE(dialog.Guidance()->toPlainText(), QString("the guidance"));
        QVERIFY(dialog.Schedule()->toPlainText().startsWith("1. /in/a.png / TestPainter"));
        QVERIFY(dialog.Summary()->isReadOnly());
        QVERIFY(dialog.StartButton()->isEnabled());
        // exec() blocks in its own event loop, so the click is queued beforehand and is delivered
        // once the dialog runs.
        QTimer::singleShot(0, &dialog, [&] { dialog.StartButton()->click(); });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    }
    // The texts stay the same and only the flag changes, so the disabled button can come from
    // nothing else.
    texts.blocked = true;
    BatchJobDialog blocked(&launch_->Frame(), QIcon(), texts);
    QVERIFY(!blocked.StartButton()->isEnabled());
    // Enter on a blocked batch cancels.
    QTimer::singleShot(0, &blocked, [&] { QTest::keyClick(&blocked, Qt::Key_Return); });
    QCOMPARE(blocked.exec(), int(QDialog::Rejected));
}

void LaunchBatchTest::AMissingOutputFolderIsCreatedWithAllItsLevelsAfterYes() {
    const std::string folder = output_ + "/one/two/three";
    launch_->messages.AnswerWith(platform::kAnswerNo);
    QVERIFY(!CheckOutputFolder(folder));
    // After No not even the first of the three missing levels exists.
    QVERIFY(!platform::PathExists(output_ + "/one"));
    QCOMPARE(launch_->messages.Messages().size(), std::size_t{1});
    QCOMPARE(launch_->messages.Messages()[0].text, StringText(strings::kBatchCreateFolder, {folder}));

    launch_->messages.Forget();
    launch_->messages.AnswerWith(platform::kAnswerYes);
    QVERIFY(CheckOutputFolder(folder));
    QVERIFY(platform::IsFolder(folder));
    // The folder is empty although CheckOutputFolder() writes a test file into it, so that file
    // has been removed again.
    QVERIFY(std::filesystem::is_empty(folder));

    // A relative folder, a level that is a file.
    launch_->messages.Forget();
    // A relative path is refused with a single message and without a question.
    QVERIFY(!CheckOutputFolder("relative/out"));
    std::ofstream(output_ + "/file") << "x";
    // The answer is still Yes, so this call first asks and then fails to create a folder below a
    // file. That makes three messages in all, of which the first and the last are compared.
    QVERIFY(!CheckOutputFolder(output_ + "/file/below"));
    const std::vector<platform::MessageRequest> messages = launch_->messages.Messages();
    QCOMPARE(messages.size(), std::size_t{3});
    QCOMPARE(messages[0].text, std::string(LaunchString(strings::kFolderDesignation)));
    QCOMPARE(messages[2].text, std::string(LaunchString(strings::kCannotCreateFolder)));
}

void LaunchBatchTest::TheWriteTestLeavesAnExistingTestFileAloneAndTheCurrentDirectory() {
    const QString before = QDir::currentPath();
    // The planted file carries the test file's own name; its contents are read back below to show
    // that it was not overwritten.
    std::ofstream(output_ + "/writetest.tst") << "mine";
    // The test file goes by the free name writetest_Dup1.tst and is deleted.
    QVERIFY(CheckOutputFolder(output_));
    QCOMPARE(OutputFiles(), (std::set<std::string>{"writetest.tst"}));
    std::ifstream kept(output_ + "/writetest.tst");
    std::string text;
    kept >> text;
    QCOMPARE(text, std::string("mine"));
    QVERIFY(launch_->messages.Messages().empty());
    QCOMPARE(QDir::currentPath(), before);

    // Every duplicate name taken: "Cannot save file in the output folder."
    for (int n = 1; n <= 255; ++n) std::ofstream(output_ + "/writetest_Dup" + std::to_string(n) + ".tst") << "x";
    // writetest.tst and the copies 1 to 255 now exist, so the search for a free name ends without
    // one and the folder is refused.
    QVERIFY(!CheckOutputFolder(output_));
    QCOMPARE(launch_->messages.Messages().size(), std::size_t{1});
    QCOMPARE(launch_->messages.Messages()[0].text, std::string(LaunchString(strings::kNoFreeTestName)));
}

void LaunchBatchTest::TheBatchDialogGivesPaintersToFilesAndStartsFromLastBt() {
    const QString before = QDir::currentPath();
    const int painter = Painter();
    // Set before the dialog is made, because the dialog takes its first selection from the current
    // painter.
    launch_->app->SetCurrentPainter(painter);
    const std::string a = launch_->WritePicture("a.png", 40, 30);
    const std::string b = launch_->WritePicture("b.png", 40, 30);
    const std::string notes = launch_->pictures / "notes.png";
    std::ofstream(notes) << "not a picture";
    {
        BatchDialog dialog(&launch_->Frame(), *launch_->app);
        // No input: the current painter is selected.
        QCOMPARE(dialog.PainterList()->selectedItems().size(), qsizetype{1});
        QVERIFY(dialog.PainterList()->item(painter)->isSelected());
        // Two of the five entries are kept: the text file, the second a.png and the relative path
        // are left out.
        dialog.AddInputs({a, b, notes, a, "relative.png"});
        QCOMPARE(dialog.Settings().inputCount, 2);
        // A file's mask has one bit per painter index, so index 2 would give 4. A newly added file
        // starts with the painter that was selected.
        QCOMPARE(dialog.Settings().painterMasks[1], 1u << painter);
        // Both files selected, a second painter clicked too: both get both.
        const int other = painter == 0 ? 1 : 0;
        dialog.PainterList()->item(other)->setSelected(true);
        const std::uint32_t both = (1u << painter) | (1u << other);
        QCOMPARE(dialog.Settings().painterMasks[0], both);
        QCOMPARE(dialog.Settings().painterMasks[1], both);
        // Two files with two painters each make four outputs. Each is 40 x 30 pixels of 3 bytes,
        // 3600 bytes, and four of them are 14400, shown as 14.4K with K as 1000.
        QCOMPARE(dialog.StatusLine()->text(), QString("Input Files: 2  Output Files: 4  Total Size: 14.4K bytes"));
        // Hover over a file shows its path and size; off the lists the summary comes back.
        dialog.HoverOver(dialog.InputList(), 0);
        QCOMPARE(dialog.StatusLine()->text(), QString::fromStdString(InputHoverText(a, 40 * 30 * 3)));
        QVERIFY(dialog.StatusLine()->text().endsWith("a.png (3.6K bytes)"));
        // Row -1 means that the pointer is over no item.
        dialog.HoverOver(dialog.InputList(), -1);
        QVERIFY(dialog.StatusLine()->text().startsWith("Input Files: 2"));
        // Only the test painter for a, then Save Output into a new folder.
        dialog.InputList()->clearSelection();
        // Row 1 is b.png. The painter changes below apply to the selected files, so a.png keeps
        // both painters and b.png is left with one.
        dialog.InputList()->item(1)->setSelected(true);
        dialog.PainterList()->clearSelection();
        dialog.PainterList()->item(painter)->setSelected(true);
        QCOMPARE(dialog.Settings().painterMasks[1], 1u << painter);
        dialog.OptionBox(2)->setChecked(true);
        QVERIFY(dialog.FolderEdit()->isEnabled());
        dialog.FolderEdit()->setText(QString::fromStdString(output_ + "/made"));
        dialog.FormatList()->setCurrentIndex(kFormatJpeg);
        // Start in the job dialog, Yes to making the folder.
        launch_->messages.AnswerWith(platform::kAnswerYes);
        // accept() opens the job dialog and blocks inside it, so the click is queued first. The
        // job dialog is not reachable through the batch dialog here, so it is looked up among the
        // visible top-level windows.
        QTimer::singleShot(0, &dialog, [] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* jobs = qobject_cast<BatchJobDialog*>(widget); jobs && jobs->isVisible())
                    jobs->StartButton()->click();
        });
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Two painters for a.png and one for b.png make three jobs.
        QCOMPARE(dialog.Queue().jobs.size(), std::size_t{3});
        QVERIFY(platform::IsFolder(output_ + "/made"));
        QVERIFY(Run(dialog.Queue()));
    }
    QCOMPARE(std::filesystem::directory_iterator(output_ + "/made") != std::filesystem::directory_iterator(), true);
    std::set<std::string> made;
    for (const auto& entry : std::filesystem::directory_iterator(output_ + "/made"))
        made.insert(entry.path().filename().string());
    // The two jobs for a.png share one base name, so the second takes a_Dup1.jpg.
    QCOMPARE(made, (std::set<std::string>{"a.jpg", "a_Dup1.jpg", "b.jpg"}));
    // Reopened: the same setup from Last.bt.
    BatchDialog again(&launch_->Frame(), *launch_->app);
    // This is a new dialog object, so the two files and the settings checked below must come from
    // what the first dialog stored.
    QCOMPARE(again.Settings().inputCount, 2);
    QCOMPARE(again.FolderEdit()->text(), QString::fromStdString(output_ + "/made"));
    QCOMPARE(again.FormatList()->currentIndex(), int(kFormatJpeg));
    QVERIFY(again.OptionBox(2)->isChecked());
    QCOMPARE(QDir::currentPath(), before);
}

// Creates the QApplication and runs the test slots. The .moc include after it is needed because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(LaunchBatchTest)
#include "launch_batch_test.moc"
