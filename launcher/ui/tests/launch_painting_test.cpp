// Paintings through KaLaunch's windows on the offscreen platform, with the
// test painter in a program folder of the test's own: the paint commands
// and the painter list, the progress dialog while the module paints, what
// a cancel, a close, a quit or a second Paint during a painting do, and the
// Profile dialog.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "launcher/core/command_table.h"
#include "launcher/core/launch_strings.h"
#include "launcher/core/message_text.h"
#include "launcher/core/painter_skills.h"
#include "launcher/core/tests/painting_program_folder.h"
#include "launcher/ui/command_router.h"
#include "launcher/ui/paint_progress_dialog.h"
#include "launcher/ui/picture_box.h"
#include "launcher/ui/profile_dialog.h"
#include "launcher/ui/tests/launch_fixture.h"
#include "support/settings/ini_file.h"

using namespace canvora;
using namespace canvora::launcher;
using namespace canvora::launcher::ui;
using canvora::imaging::testing::SamePicture;
using canvora::launcher::testing::PaintingProgramFolder;
using canvora::launcher::ui::testing::LaunchFixture;

namespace {

// Looks only among visible top-level widgets, so a dialog that exists but is hidden counts as
// none. The tests use null both for "not up yet" and for "gone after the painting".
PaintProgressDialog* OpenProgressDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<PaintProgressDialog*>(widget); dialog && dialog->isVisible()) return dialog;
    return nullptr;
}

// Runs work from the event loop the painting turns at its first report.
void AtFirstReport(std::function<void()> work) { QTimer::singleShot(0, qApp, std::move(work)); }

// Keeps the texts in the order recorded, so one compare with a vector checks the number and order
// of the messages as well as their wording.
std::vector<std::string> MessageTexts(const platform::MessageRecorder& recorder) {
    std::vector<std::string> texts;
    for (const platform::MessageRequest& request : recorder.Messages()) texts.push_back(request.text);
    return texts;
}

}  // namespace

// Qt Test calls init and cleanup around each test slot, so no test sees the painters, settings or
// documents that another one left behind.
class LaunchPaintingTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // The fixture's home first: the program folder's data folder lies in it.
        launch_ = std::make_unique<LaunchFixture>(std::vector<std::string>{}, [this](StartOptions& options) {
            // This callback runs inside the LaunchFixture constructor, after its members are made
            // and before the application is created from the options. That is the one point where
            // the home exists and the program folder can still be exchanged.
            program_ = std::make_unique<PaintingProgramFolder>();
            program_->AddUsualPainters();
            options.programFolder = program_->Path();
        });
        // A failed check here makes Qt Test skip the test slot, so the tests can take a started
        // application for granted.
        QVERIFY(launch_->started);
        launch_->Frame().resize(900, 700);
        LaunchFixture::Settle();
    }
    void cleanup() {
        // The fixture goes first: its destructor finishes the application, which was started on
        // the program folder and should not outlive it.
        launch_.reset();
        program_.reset();
    }

    void DirectPaintPaintsInPlaceWithTheDialogCountingAndUndoRestores();
    void CancelByTheDialogOrByEscElsewhereLeavesTheDocument();
    void ACloseAQuitAndASecondPaintWaitForThePainting();
    void ThePainterListFollowsTheCurrentPainterAndPaintsWithTheOneChosen();
    void APainterChosenOverAPendingOverlayBecomesCurrentAndPaintsNothing();
    void PaintFromScratchStartsAgainOffPaintsOver();
    void TheProgressDialogCountsAndEveryWayOutCancels();
    void TheProfileDialogShowsThePainterAndCancelPutsItBack();
    void TheProfileDialogsPaintKeepsTheSkillsAndPaints();

private:
    // Ends the run with qFatal because QVERIFY expands to a plain return, which a function that
    // returns a reference cannot use.
    LaunchView& Open(int width = 64, int height = 48) {
        ImageDocument* document = launch_->app->OpenDocumentFile(launch_->WritePicture("a.png", width, height));
        if (!document) qFatal("the picture did not open");
        LaunchFixture::Settle();
        return *launch_->Frame().ActiveView();
    }
    // Turns a name into the registry position that SetCurrentPainter, the registry's operator[]
    // and the dialog's list rows take, so the tests do not depend on the order of the painters. An
    // unknown name ends the run.
    int Index(const std::string& name) const {
        const support::PainterRegistry& registry = launch_->app->Registry();
        for (int i = 0; i < registry.Count(); ++i)
            if (registry[i].name == name) return i;
        qFatal("a painter is not in the registry");
    }
    bool Run(int command) { return launch_->Frame().Commands().Run(command); }
    // CurrentImage gives the document's picture as it stands now. A comparison across a painting
    // or an undo therefore needs a picture of its own, or the document would be compared with
    // itself.
    static std::unique_ptr<Image> Copy(const Image& picture) {
        auto copy = std::make_unique<Image>();
        copy->Copy(&picture);
        return copy;
    }

    // Declared before launch_ so that, if cleanup has not emptied them, the members are still
    // destroyed in its order: application first, then folder.
    std::unique_ptr<PaintingProgramFolder> program_;
    std::unique_ptr<LaunchFixture> launch_;
};

// Run returns only when the painting has ended, so what holds during it is gathered in a callback
// and checked afterwards. The starting values (empty, false, false) all fail the checks, so a
// callback that never ran is noticed.
void LaunchPaintingTest::DirectPaintPaintsInPlaceWithTheDialogCountingAndUndoRestores() {
    LaunchView& view = Open();
    launch_->app->SetCurrentPainter(Index("TestPainter"));
    const std::unique_ptr<Image> before = Copy(view.Document().CurrentImage());
    QString caption;
    bool painting = false;
    bool commandsOff = false;
    AtFirstReport([&] {
        if (PaintProgressDialog* dialog = OpenProgressDialog()) caption = dialog->Text();
        painting = launch_->app->Painting();
        // Actual size has nothing to do with painting, so its refusal shows that the router turns
        // away more than the paint commands.
        commandsOff = !launch_->Frame().Commands().Run(commands::kViewActualSize);
    });
    QVERIFY(Run(commands::kPaintDirect));
    // Only the start is compared, since the dialog appends the percentage once it has one, as in
    // "... 37%".
    QVERIFY(caption.startsWith("TestPainter Now Painting..."));
    QVERIFY(painting);
    QVERIFY(commandsOff);
    QVERIFY(!OpenProgressDialog());
    QVERIFY(!launch_->app->Painting());
    QVERIFY(!SamePicture(view.Document().CurrentImage(), *before));
    QVERIFY(view.Document().IsModified());
    // The default of -1 can never equal an index, so a missing key fails as surely as a wrong
    // number.
    QCOMPARE(support::IniFile(launch_->app->MainIniPath()).GetInt("AGENT", "No", -1), Index("TestPainter"));
    LaunchFixture::Settle();
    QVERIFY(launch_->Frame().Commands().Action(commands::kPaintDirect)->isEnabled());
    view.Document().Undo();
    QVERIFY(SamePicture(view.Document().CurrentImage(), *before));
}

void LaunchPaintingTest::CancelByTheDialogOrByEscElsewhereLeavesTheDocument() {
    LaunchView& view = Open();
    launch_->app->SetCurrentPainter(Index("TestPainter"));
    const std::unique_ptr<Image> before = Copy(view.Document().CurrentImage());
    // The second way sends Esc to the main frame, not to the dialog, so a cancel must also work
    // from a window that does not show the progress.
    const std::function<void()> ways[] = {
        [] {
            if (PaintProgressDialog* dialog = OpenProgressDialog()) dialog->CancelButton()->click();
        },
        [this] { QTest::keyClick(&launch_->Frame(), Qt::Key_Escape); },
    };
    // One copy taken before the loop serves both rounds, because each round has to leave the
    // picture as it found it.
    for (const std::function<void()>& way : ways) {
        AtFirstReport(way);
        // Paint gives 0 for a cancelled painting and 1 for a completed one, as the other tests
        // show.
        QCOMPARE(view.Paint(launch_->app->CurrentPainter()), 0);
        QVERIFY(SamePicture(view.Document().CurrentImage(), *before));
        QVERIFY(!view.Document().IsModified());
        QVERIFY(!OpenProgressDialog());
        // Undo goes back to the picture as the painter got it: the same.
        view.Document().Undo();
        QVERIFY(SamePicture(view.Document().CurrentImage(), *before));
    }
}

// Five requests arrive in the middle of one painting: closing the child, closing the main frame, a
// quit, a nested Paint and a paint command. The outer painting must still finish with 1.
void LaunchPaintingTest::ACloseAQuitAndASecondPaintWaitForThePainting() {
    LaunchView& view = Open();
    launch_->app->SetCurrentPainter(Index("TestPainter"));
    // Both start at values the checks reject, so they prove that the callback ran.
    int secondPaint = -1;
    bool frameClosed = true;
    AtFirstReport([&] {
        launch_->Frame().ActiveFrame()->close();
        frameClosed = launch_->Frame().close();
        QCoreApplication::postEvent(qApp, new QEvent(QEvent::Quit));
        secondPaint = view.Paint(launch_->app->CurrentPainter());
        launch_->Frame().Commands().Run(commands::kPaintDirect);
    });
    bool quit = false;
    // Connected before the painting, so that a quit let through while it runs would be seen.
    const QMetaObject::Connection watch =
        connect(qApp, &QCoreApplication::aboutToQuit, this, [&] { quit = true; });
    QCOMPARE(view.Paint(launch_->app->CurrentPainter()), 1);
    QCOMPARE(secondPaint, 0);
    QVERIFY(!frameClosed);
    QCOMPARE(launch_->Documents(), std::size_t{1});
    QVERIFY(launch_->Frame().isVisible());
    QVERIFY(view.Document().IsModified());
    // The quit was held, not dropped: it comes once the painting has ended.
    QVERIFY(!quit);
    // The lambda writes to a local variable while its context object outlives this function. A
    // quit that arrives later would otherwise write to a dead variable.
    disconnect(watch);
}

void LaunchPaintingTest::ThePainterListFollowsTheCurrentPainterAndPaintsWithTheOneChosen() {
    Open();
    launch_->app->SetCurrentPainter(Index("ShortKey"));
    QMenu* paintMenu = nullptr;
    for (QAction* action : launch_->Frame().menuBar()->actions())
        if (action->text() == "&Paint") paintMenu = action->menu();
    QVERIFY(paintMenu);
    // Emitted by hand so the menu's own handlers can bring the list up to date without a popup on
    // the screen.
    emit paintMenu->aboutToShow();
    QMenu* list = nullptr;
    for (QAction* action : paintMenu->actions())
        if (action->menu()) list = action->menu();
    QVERIFY(list);
    QStringList names;
    QString checked;
    QAction* testPainter = nullptr;
    for (QAction* action : list->actions()) {
        names << action->text();
        if (action->isChecked()) checked = action->text();
        // An entry's text ends with the painter's name in angle brackets; whatever stands before
        // it is left unchecked.
        if (action->text().endsWith("<TestPainter>")) testPainter = action;
    }
    QCOMPARE(names.size(), launch_->app->Registry().Count());
    QVERIFY2(checked.endsWith("<ShortKey>"), qPrintable(checked));
    QVERIFY(testPainter);
    testPainter->trigger();
    QCOMPARE(launch_->app->CurrentPainter(), Index("TestPainter"));
    QVERIFY(launch_->Frame().ActiveView()->Document().IsModified());
}

void LaunchPaintingTest::APainterChosenOverAPendingOverlayBecomesCurrentAndPaintsNothing() {
    LaunchView& view = Open();
    const std::unique_ptr<Image> before = Copy(view.Document().CurrentImage());
    auto overlay = std::make_unique<Image>();
    imaging::testing::MakePatternPicture(*overlay, 8, 8, 24);
    view.SetOverlay(std::move(overlay), LaunchView::kPastePending);
    // Drops earlier messages, so the compare below demands exactly one from OnPaintPainter.
    launch_->messages.Forget();
    view.OnPaintPainter(Index("TestPainter"));
    QCOMPARE(launch_->app->CurrentPainter(), Index("TestPainter"));
    QCOMPARE(MessageTexts(launch_->messages), std::vector<std::string>{StringText(strings::kPastePending)});
    QVERIFY(SamePicture(view.Document().CurrentImage(), *before));
}

void LaunchPaintingTest::PaintFromScratchStartsAgainOffPaintsOver() {
    LaunchView& view = Open();
    launch_->app->SetCurrentPainter(Index("TestPainter"));
    QCOMPARE(view.Paint(launch_->app->CurrentPainter()), 1);
    const std::unique_ptr<Image> once = Copy(view.Document().CurrentImage());
    // Mode 1 is painting from scratch and 0 is painting over. The setting is changed behind the
    // router's back, so Refresh has to bring the check mark into line.
    launch_->app->Settings().mode = 1;
    launch_->Frame().Commands().Refresh();
    QVERIFY(launch_->Frame().Commands().Action(commands::kPaintFromScratch)->isChecked());
    QCOMPARE(view.Paint(launch_->app->CurrentPainter()), 1);
    // The second painting started from the unpainted picture again, so it ends at the same result
    // instead of painting the first one over.
    QVERIFY(SamePicture(view.Document().CurrentImage(), *once));
    QVERIFY(Run(commands::kPaintFromScratch));
    QCOMPARE(launch_->app->Settings().mode, 0);
    QCOMPARE(view.Paint(launch_->app->CurrentPainter()), 1);
    QVERIFY(!SamePicture(view.Document().CurrentImage(), *once));
}

void LaunchPaintingTest::TheProgressDialogCountsAndEveryWayOutCancels() {
    // Stands in for the painting's cancel flag, which the dialog sets through the pointer. It is
    // declared before the dialog so that it outlives it.
    int cancel = 0;
    PaintProgressDialog dialog(&launch_->Frame(), "TestPainter Now Painting...", &cancel);
    dialog.show();
    QCOMPARE(dialog.Text(), QString("TestPainter Now Painting..."));
    dialog.SetPercent(37);
    QCOMPARE(dialog.Percent(), 37);
    QCOMPARE(dialog.Text(), QString("TestPainter Now Painting... 37%"));
    // Values above 100 are held at 100: 140 reads back as 100.
    dialog.SetPercent(140);
    QCOMPARE(dialog.Percent(), 100);
    const std::function<void()> ways[] = {
        [&] { dialog.CancelButton()->click(); },
        [&] { QTest::keyClick(&dialog, Qt::Key_Escape); },
        [&] { dialog.close(); },
    };
    for (const std::function<void()>& way : ways) {
        cancel = 0;
        way();
        QCOMPARE(cancel, 1);
        // It stays until the painting closes it.
        QVERIFY(dialog.isVisible());
    }
}

void LaunchPaintingTest::TheProfileDialogShowsThePainterAndCancelPutsItBack() {
    support::PainterRegistry& registry = launch_->app->Registry();
    // The dialog works on this variable directly: choosing a row changes it at once, and a reject
    // sets it back.
    int current = Index("TestPainter");
    const int skill = registry[current].skill;
    ProfileDialog dialog(&launch_->Frame(), registry, current, program_->Path(), launch_->app->MainIniPath());
    dialog.show();
    LaunchFixture::Settle();
    QCOMPARE(dialog.PainterList()->currentItem()->text(), QString("TestPainter"));
    QCOMPARE(dialog.CaptionText()->text(), QString("Test painting"));
    QCOMPARE(dialog.YearText()->text(), QString("1995-"));
    QCOMPARE(dialog.DescriptionText()->toPlainText(), QString("Inverts the picture\nthen warms its red"));
    // The fixture portrait: a green square on a red plate.
    const QImage portrait = dialog.Portrait()->Picture();
    QVERIFY(!portrait.isNull());
    const QColor centre = portrait.pixelColor(portrait.width() / 2, portrait.height() / 2);
    // Bounds instead of exact values leave room for small colour changes from decoding and
    // scaling.
    QVERIFY2(centre.green() > 150 && centre.red() < 100, qPrintable(centre.name()));
    QVERIFY(!dialog.Sample()->Picture().isNull());

    // Both generations installed: only the other skill can be chosen.
    std::unique_ptr<QMenu> menu(dialog.MakeSkillMenu(&dialog));
    QCOMPARE(menu->actions().size(), 2);
    QAction* previous = menu->actions()[0];
    QAction* high = menu->actions()[1];
    // Skill 2 is the high one. With skill 2, High is checked and Previous can be chosen;
    // triggering it changes the registry straight away, before the dialog closes.
    QCOMPARE(high->isChecked(), skill == 2);
    QCOMPARE(previous->isEnabled(), skill == 2);
    (skill == 2 ? previous : high)->trigger();
    QVERIFY(registry[Index("TestPainter")].skill != skill);

    dialog.PainterList()->setCurrentRow(Index("ShortKey"));
    QCOMPARE(current, Index("ShortKey"));
    // No portrait file: the box stays in the face colour.
    const QImage none = dialog.Portrait()->Picture();
    QCOMPARE(none.pixelColor(none.width() / 2, none.height() / 2), dialog.palette().color(QPalette::Button));
    // ShortKey has only its .ka2: its Previous Skill stays grey.
    menu.reset(dialog.MakeSkillMenu(&dialog));
    QVERIFY(!menu->actions()[0]->isEnabled());
    QVERIFY(menu->actions()[1]->isChecked());
    // The skill was changed on TestPainter, but ShortKey is selected now, so a reject must restore
    // more than the selected painter.
    dialog.reject();
    QCOMPARE(current, Index("TestPainter"));
    QCOMPARE(registry[Index("TestPainter")].skill, skill);
}

void LaunchPaintingTest::TheProfileDialogsPaintKeepsTheSkillsAndPaints() {
    LaunchView& view = Open();
    launch_->app->SetCurrentPainter(Index("ShortKey"));
    // The dialog opens over the view; the test picks a painter, a skill and Paint.
    QTimer::singleShot(0, this, [&] {
        // The command blocks while the modal dialog is open, so this work is queued beforehand and
        // finds the dialog as the active modal widget.
        auto* dialog = qobject_cast<ProfileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        dialog->PainterList()->setCurrentRow(Index("TestPainter"));
        std::unique_ptr<QMenu> menu(dialog->MakeSkillMenu(dialog));
        menu->actions()[0]->trigger();  // Previous Skill
        dialog->accept();
    });
    QVERIFY(Run(commands::kPaintProfile));
    QCOMPARE(launch_->app->CurrentPainter(), Index("TestPainter"));
    QCOMPARE(launch_->app->Registry()[Index("TestPainter")].skill, 1);
    // The skill must reach the ini file as well as the registry. The default of 0 differs from the
    // expected 1, so a missing key fails.
    QCOMPARE(support::IniFile(launch_->app->MainIniPath()).GetInt("TestPainter", "Skill", 0), 1);
    QVERIFY(view.Document().IsModified());
}

QTEST_MAIN(LaunchPaintingTest)
#include "launch_painting_test.moc"
