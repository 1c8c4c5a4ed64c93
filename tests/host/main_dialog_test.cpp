// The main painting dialog on the offscreen platform over a real context
// with the test painters: it opens, shows its first preview, OK paints the
// picture and ends it with 1; Esc ends it with 0, also during the full
// painting, which it stops; a failing module leaves OK unusable; the scene,
// its ledge, panel and badge are drawn over the easel and kept per size, a
// bad kept file made again; a maximised window keeps its controls in
// proportion and stores its normal place; a menu choice makes one new preview and the same choice none;
// the material chooser paints its swatches and a click chooses; the painter
// chooser paints its cards, shows the painter under the mouse, keeps or puts
// back skill changes and a click chooses; the adjust dialog paints its
// preview, a change paints one more, its hover texts wait for the first
// preview, Cancel puts back what it found and OK hands its values to the
// main dialog's next preview; the Skill
// popup on the painter switches its module; the about box ends on
// a click and opens its links; the window opens where Main.ini keeps it, takes the design's aspect once a
// resize settles and is kept again as it ends.
// And the shipped Main.dll, loaded as KaLaunch loads it, shows this dialog:
// a person's OK paints the picture, Esc leaves it as it was.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QMenuBar>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "act/client/act_lib.h"
#include "host/core/main_app.h"
#include "host/dialogs/dialog_strings.h"
#include "host/dialogs/main_commands.h"
#include "host/ui/about_dialog.h"
#include "host/ui/agent_dialog.h"
#include "host/ui/cached_picture.h"
#include "host/ui/canvas_dialog.h"
#include "host/ui/help_opener.h"
#include "host/ui/main_dialog.h"
#include "host/ui/order_dialog.h"
#include "platform/message_recorder.h"
#include "support/debug_message.h"
#include "support/settings/ini_file.h"
#include "support/settings/testing/temp_home.h"
#include "tests/host/host_program.h"
#include "tests/host/test_context.h"
#include "tests/host/main_module.h"

namespace canvora::host::ui {

// Drives the real dialogs through their widgets and checks what they leave in the context, in
// Main.ini and in the picture. A test builds its context, sets the painter or stored values that
// the dialog reads on opening, shows the dialog without exec and then waits in QTRY loops, because
// previews finish later through the event loop. Controls are found by their numeric id, which is
// their object name. Where a click opens a nested modal window or menu, the click returns only
// after that has closed, so WhenOpen has to be armed before it; Person plays the same part for the
// dialog inside Main.dll.
class MainDialogTest : public QObject {
    Q_OBJECT

    using Context = tests::DialogTestContext;

    // The MAIN rectangle in Main.ini: the window's position, its client's size.
    static void StoreMainWindow(const CMainApp& app, int x, int y, int width, int height) {
        // Call this before the MainDialog is built: its size already follows these values when the
        // constructor returns. The height leaves out the menu bar, so a stored 300 gives a window
        // 300 plus the menu's height tall.
        support::IniFile ini(app.mainIniPath);
        ini.WriteInt("MAIN", "WindowX0", x);
        ini.WriteInt("MAIN", "WindowY0", y);
        ini.WriteInt("MAIN", "WindowXL", width);
        ini.WriteInt("MAIN", "WindowYL", height);
    }

    // The result is null when the dialog has no button of that id.
    static QAbstractButton* Button(MainDialog& dialog, int id) {
        return dialog.findChild<QAbstractButton*>(QString::number(id));
    }

    // Runs act once on the modal window named name as soon as it is open
    // (a nested exec), polling; after some seconds without it, nothing.
    static void WhenOpen(const QString& name, std::function<void(QWidget*)> act) {
        // The timer has to outlive this function, so it is on the heap and has no parent. Both
        // endings of the handler free it with deleteLater, because a timer must not be deleted
        // inside its own timeout signal.
        auto* poll = new QTimer;
        // Shared, because the handler that reads the clock goes on running after this function has
        // returned. A caller's act may hold references to the caller's locals, since the nested
        // window closes before the caller goes on.
        auto clock = std::make_shared<QElapsedTimer>();
        clock->start();
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, [poll, clock, name, act] {
            QWidget* open = QApplication::activeModalWidget();
            // A menu is a popup and not a modal window, so it is looked for second, and only while
            // no modal window is open.
            if (!open) open = QApplication::activePopupWidget();
            if (open && open->objectName() == name) {
                // Stopped before act runs: act may itself run an event loop, and a second tick
                // there would call act again on the same window.
                poll->stop();
                poll->deleteLater();
                act(open);
            } else if (clock->elapsed() > 10000) {
                poll->stop();
                poll->deleteLater();
            }
        });
        // Nothing fires until an event loop runs. That is usually the nested one which the
        // caller's next click starts, so the polling works while that click is still waiting to
        // return.
        poll->start();
    }

    // What a person does in the modal main dialog a module shows: OK once
    // its first preview is there (OK is usable only then), or Esc. Whatever
    // the dialog does, Esc ends it after some seconds, so no test waits for
    // ever; gaveUp then says so.
    struct Person {
        // Build a Person before calling the module's entry, which blocks until its dialog ends;
        // the ticks come from that dialog's own event loop. The timer stops when the Person goes
        // out of scope.
        Person(bool pressOk) : pressOk(pressOk) {
            timer.setInterval(20);
            QObject::connect(&timer, &QTimer::timeout, [this] { Act(); });
            timer.start();
            clock.start();
        }
        void Act() {
            QWidget* dialog = QApplication::activeModalWidget();
            // Just the modal window named 102 is handled. With another one, or none yet, this tick
            // does nothing and the next one looks again.
            if (!dialog || dialog->objectName() != "102") return;
            seen = true;
            auto* ok = dialog->findChild<QAbstractButton*>("514");
            // The dialog stays open while the full painting runs and the ticks go on, so pressed
            // keeps OK from being clicked a second time.
            if (pressOk && ok && ok->isEnabled() && ok->isVisible() && !pressed) {
                pressed = true;
                QTest::mouseClick(ok, Qt::LeftButton);
            } else if (!pressOk || clock.elapsed() > 20000) {
                // Esc is the plan when pressOk is false and a timeout when it is true, so the flag
                // can simply copy pressOk.
                gaveUp = pressOk;
                QTest::keyClick(dialog, Qt::Key_Escape);
            }
        }
        const bool pressOk;
        QTimer timer;
        QElapsedTimer clock;
        // Read after the entry has returned: seen tells that the dialog was open at some tick,
        // pressed that OK was clicked, gaveUp that Esc had to end a run meant to finish with OK.
        bool seen = false, pressed = false, gaveUp = false;
    };

private slots:
    void OkAfterTheFirstPreviewPaintsAndEndsWithOne() {
        Context context;
        QVERIFY(context.opened);
        // Set before the dialog is built, so that its first preview already uses this painter.
        context.app.currentPainter = tests::kAlpha;
        MainDialog dialog(context.app, nullptr);
        dialog.show();
        QVERIFY(!Button(dialog, 514)->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Runs().PreviewDone(), 10000);
        QVERIFY(Button(dialog, 514)->isEnabled());
        QTest::mouseClick(Button(dialog, 514), Qt::LeftButton);
        // While the full painting runs, button 515 is shown in the place of OK; the click has only
        // started the painting, and the dialog closes by itself once it is finished.
        QVERIFY(Button(dialog, 515)->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 10000);
        QCOMPARE(dialog.Result(), 1);
        QVERIFY(context.app.ContextPainted());
    }

    void EscEndsWithZeroAndAFailingModuleGivesNoOk() {
        Context context;
        QVERIFY(context.opened);
        context.app.currentPainter = tests::kNoEntry;
        MainDialog dialog(context.app, nullptr);
        dialog.show();
        // The failure is complete when the run has ended, the worker is idle and the message has
        // been recorded. Waiting for just one of these could let the checks below run too early.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.Runs().Running() && context.app.Worker().Idle() &&
                                     !context.boxes.Messages().empty(), 10000);
        // Gives events that are still queued time to arrive, so a late and wrong PreviewDone or a
        // wrongly enabled OK would show in the next checks.
        QTest::qWait(50);
        QVERIFY(!dialog.Runs().PreviewDone());
        QVERIFY(!Button(dialog, 514)->isEnabled());
        // A click on the disabled button must start nothing, which the next check confirms.
        QTest::mouseClick(Button(dialog, 514), Qt::LeftButton);
        QVERIFY(!dialog.Runs().FullPainting());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.Result(), 0);
        QVERIFY(!context.app.ContextPainted());
    }

    void EscDuringTheFullPaintingStopsItAndEndsWithZero() {
        Context context;
        QVERIFY(context.opened);
        // The first preview needs a painter that finishes: with Slow from the start it would be
        // held and OK would stay unusable. Slow is put in after the preview, so just the full
        // painting is held.
        context.app.currentPainter = tests::kAlpha;
        MainDialog dialog(context.app, nullptr);
        dialog.show();
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Runs().PreviewDone(), 10000);
        context.app.currentPainter = tests::kSlow;  // holds its painting until stopped
        Button(dialog, 514)->click();
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Runs().Running() && dialog.Runs().FullPainting(), 10000);
        // isHidden tells the button's own state, whatever the state of its window.
        QVERIFY(!Button(dialog, 515)->isHidden());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.Result(), 0);
        // Checked without waiting: by the time the dialog has closed, the stopped run must already
        // have left the worker.
        QVERIFY(context.app.Worker().Idle());
        QVERIFY(!dialog.Runs().FullPainting());
        // The dialog is closed here, so isVisible would be false for both buttons. isHidden still
        // tells them apart: OK is back and 515 is put away.
        QVERIFY2(!Button(dialog, 514)->isHidden() && Button(dialog, 515)->isHidden(), "the buttons are back");
        // An override cursor belongs to the whole application, so one left behind would stay after
        // the dialog is gone.
        QVERIFY(!QApplication::overrideCursor());
        QTest::qWait(100);  // the stopped run's end changes nothing
        QCOMPARE(dialog.Result(), 0);
        QVERIFY(!context.app.ContextPainted());
    }

    void ThePicturesAreKeptPerSizeAndABadFileIsMadeAgain() {
        support::testing::TempHome home;
        const std::string folder = home.Path();
        const std::string path = CachedPicturePath(folder, "easel");
        QCOMPARE(QString::fromStdString(path), QString::fromStdString(folder + "/easel.bmp"));
        // Without a data folder there is no path, so there is nowhere to keep a picture.
        QVERIFY(CachedPicturePath({}, "easel").empty());
        // Counts the calls of paint. A picture read from the file and one newly made have the same
        // colour, so this number is what tells the two cases apart.
        int made = 0;
        const auto paint = [&](Image& picture) {
            ++made;
            picture.Fill(10, 20, 30);
            return true;
        };
        struct Step {
            const char* what;
            int width, height;
            const char* fileBefore;  // written over the file first (null: left alone)
            int made;               // make's calls so far
        };
        // The steps share one file and one counter, so their order matters. The file holds a
        // single size: 20 x 15 (call 3) replaces the 41 x 30 picture of call 2, so asking for 41 x
        // 30 again needs call 4. The three bad files then cost calls 5, 6 and 7, and the last step
        // reads what call 7 wrote.
        const Step steps[] = {
            {"no file: made and written", 40, 30, nullptr, 1},
            {"the same size: read", 40, 30, nullptr, 1},
            {"another size: made again", 41, 30, nullptr, 2},
            {"read at that size", 41, 30, nullptr, 2},
            {"a smaller size: made again", 20, 15, nullptr, 3},
            {"and 41 x 30 made again", 41, 30, nullptr, 4},
            {"an empty file", 41, 30, "", 5},
            {"a short one", 41, 30, "BM\x36\x10\x00", 6},
            {"not a picture", 41, 30, "a text, not a bitmap, long enough to be read as a header of one", 7},
            {"and then read again", 41, 30, nullptr, 7},
        };
        for (const Step& step : steps) {
            // Opening the stream empties the file first, so nothing of the earlier picture is
            // left. The stream is a temporary and closes at the end of the statement, before
            // CachedPicture reads the file. Writing stops at the string's first zero byte, so the
            // short file has 4 bytes.
            if (step.fileBefore) std::ofstream(path, std::ios::binary) << step.fileBefore;
            // A new image for each step, so its size and pixels can come only from this call.
            Image picture(VMEM_VIRTUAL);
            QVERIFY2(CachedPicture(CANVORA_PROGRAM_DIR, path, step.width, step.height, picture, paint), step.what);
            QCOMPARE(made, step.made);
            QCOMPARE(picture.width, step.width);
            QCOMPARE(picture.height, step.height);
            // Pixels are stored blue first, so Fill(10, 20, 30) reads back as 30, 20, 10.
            const std::uint8_t* pixel = picture.GetRow(0, 3);
            QVERIFY2(pixel[0] == 30 && pixel[1] == 20 && pixel[2] == 10, step.what);
            picture.Release();
        }
        // Nothing made: false, and no file, so the next opening tries again.
        const std::string other = CachedPicturePath(folder, "qomb");
        Image picture(VMEM_VIRTUAL);
        QVERIFY(!CachedPicture(CANVORA_PROGRAM_DIR, other, 20, 20, picture, [](Image&) { return false; }));
        QVERIFY(!std::filesystem::exists(other));
        // A width of 0 is refused, even with a paint function that would succeed.
        QVERIFY(!CachedPicture(CANVORA_PROGRAM_DIR, other, 0, 20, picture, paint));
    }

    void TheSceneTheLedgeThePanelAndTheBadgeAreDrawnOverTheEasel() {
        Context context;
        QVERIFY(context.opened);
        context.app.currentPainter = tests::kAlpha;  // both modules, skill 2
        // The other tests of the main dialog pass null here. This one needs the library for the
        // pictures it checks, so it first makes sure that it loaded.
        const act::ActLib act(CANVORA_PROGRAM_DIR);
        QVERIFY(act.Loaded());
        // Declared outside the block, because the grab of the first window is compared with the
        // second window after the first is gone.
        QImage shown;
        {
            MainDialog dialog(context.app, &act);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QTRY_VERIFY_WITH_TIMEOUT(dialog.Runs().PreviewDone(), 10000);
            // By the first finished preview both kept files must be there. file_size throws when a
            // file is missing, and an empty one fails the check.
            for (const char* name : {"easel", "qomb"})
                QVERIFY2(std::filesystem::file_size(CachedPicturePath(context.app.dataFolder, name)) > 0, name);
            // Taken while skill 2 is set and used for both grabs, so the same two points are
            // compared with and without the badge.
            const ImageRect badge = dialog.BadgeRect();
            QVERIFY(!badge.IsEmpty());
            const QImage skill2 = dialog.grab().toImage();
            // The one thing changed between the two grabs is the skill, so a pixel that differs
            // inside the rectangle comes from the badge.
            QVERIFY(dialog.Runs().SetSkill(1));
            dialog.update();
            QTest::qWait(50);
            const QImage skill1 = dialog.grab().toImage();
            // Without the badge the ground shows; with it the badge's
            // transparent corner shows the same ground, its middle the badge.
            const QPoint corner(badge.left + 1, badge.top + 1);
            const QPoint middle((badge.left + badge.right) / 2, (badge.top + badge.bottom) / 2);
            QCOMPARE(skill2.pixel(corner), skill1.pixel(corner));
            QVERIFY(skill2.pixel(middle) != skill1.pixel(middle));
            QVERIFY2(skill1.pixel(corner) != qRgb(255, 255, 255), "the ground is the scene, not white");
            shown = skill1;
            dialog.reject();
        }
        // A second opening at the same size reads the kept pictures: the same window.
        context.app.painters.SetSkill(tests::kAlpha, 1);
        // Opened with skill 1 like the last grab of the first window, so the two windows are
        // comparable.
        MainDialog again(context.app, &act);
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QTRY_VERIFY_WITH_TIMEOUT(again.Runs().PreviewDone(), 10000);
        // One point near the lower left corner, 5 pixels in and 30 above the bottom edge, stands
        // for the scene; it is measured from the bottom of each window.
        QCOMPARE(again.grab().toImage().pixel(5, again.height() - 30), shown.pixel(5, shown.height() - 30));
        again.reject();
    }

    void AMaximisedWindowKeepsItsControlsInProportionAndStoresItsNormalPlace() {
        Context context;
        QVERIFY(context.opened);
        context.app.currentPainter = tests::kAlpha;
        // Stored before the dialog is built. 480 x 320 already has the design's 3:2, so no
        // correction of the aspect can change it when the window is restored.
        StoreMainWindow(context.app, 20, 20, 480, 320);
        MainDialog dialog(context.app, nullptr);
        dialog.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Runs().PreviewDone(), 10000);
        // Lets the resizing by the maximising settle before the places of the controls are read.
        QTest::qWait(300);
        QVERIFY(dialog.isMaximized());
        // The menu bar lies above the client area, and the stored sizes leave it out, so its
        // height is added or taken off wherever a window size is compared.
        const int menu = dialog.findChild<QMenuBar*>()->sizeHint().height();
        // The controls keep the design's 3:2: the preview's room and the
        // column lie within the window, the column right of the preview.
        const QRect client(0, menu, dialog.width(), dialog.height() - menu);
        const ImageRect preview = dialog.PreviewFrame();
        QVERIFY(client.contains(QRect(preview.left, preview.top, preview.Width(), preview.Height())));
        const QRect ok = Button(dialog, 514)->geometry();
        QVERIFY(client.contains(ok));
        QVERIFY(ok.left() > preview.right);
        // The design's shape gives 200 / 40 = 5; the range from 4.5 to 5.5 leaves room for
        // rounding to whole pixels.
        const double okAspect = double(ok.width()) / ok.height();
        QVERIFY2(okAspect > 4.5 && okAspect < 5.5, "OK keeps its design shape (200 x 40)");
        // Restored: the stored size again, and a new scene at it.
        dialog.showNormal();
        QTRY_COMPARE_WITH_TIMEOUT(dialog.size(), QSize(480, 320 + menu), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Runs().PreviewDone(), 10000);
        // Checked again after the new preview, because a late correction of the size would show
        // only now.
        QCOMPARE(dialog.size(), QSize(480, 320 + menu));
        dialog.reject();
        QTRY_VERIFY(!dialog.isVisible());
        // Opened after the dialog has closed, so it reads what the dialog wrote on ending. The
        // values must be the normal 480 x 320, although the window had been maximised in between.
        const support::IniFile ini(context.app.mainIniPath);
        QCOMPARE(ini.GetInt("MAIN", "WindowXL", 0), 480);
        QCOMPARE(ini.GetInt("MAIN", "WindowYL", 0), 320);
    }

    void AMenuChoiceMakesOnePreview() {
        Context context;
        QVERIFY(context.opened);
        context.app.currentPainter = tests::kAlpha;
        MainDialog dialog(context.app, nullptr);
        dialog.show();
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Runs().PreviewDone(), 10000);
        // Picks a material that differs from the current one: 1 when that is 0, otherwise 0.
        const int material = context.app.material == 0 ? 1 : 0;
        // The material actions have the ids 650 + index, so material 1 is the action named 651.
        auto* same = dialog.findChild<QAction*>(QString::number(650 + context.app.material));
        auto* other = dialog.findChild<QAction*>(QString::number(650 + material));
        QVERIFY(same && other);
        // trigger runs the handler before it returns, so PreviewDone tells at once whether a new
        // preview was asked for; no wait is needed here or after the other action.
        same->trigger();
        QVERIFY2(dialog.Runs().PreviewDone(), "the same material starts nothing");
        other->trigger();
        QVERIFY(!dialog.Runs().PreviewDone());
        QCOMPARE(context.app.material, material);
        // The two marks have to move together: the new material is checked and the old one is not.
        QVERIFY(other->isChecked());
        QVERIFY(!same->isChecked());
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Runs().PreviewDone(), 10000);
        dialog.reject();
    }

    void TheWindowOpensAtItsStoredPlaceKeepsTheDesignAspectAndIsStoredAgain() {
        Context context;
        QVERIFY(context.opened);
        context.app.currentPainter = tests::kAlpha;
        StoreMainWindow(context.app, 40, 30, 450, 300);
        MainDialog dialog(context.app, nullptr);
        const int menu = dialog.findChild<QMenuBar*>()->sizeHint().height();
        // Checked before show, so the stored size must have been applied by the constructor.
        QCOMPARE(dialog.size(), QSize(450, 300 + menu));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The stored position is that of the frame, title bar included, and so is the position
        // compared at the end.
        QCOMPARE(dialog.frameGeometry().topLeft(), QPoint(40, 30));
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Runs().PreviewDone(), 10000);

        // Wider only: the height follows once the sizing settles (720 x 480 design).
        dialog.resize(540, dialog.height());
        // The width leads and the height follows: 540 * 480 / 720 = 360, menu bar not counted. The
        // wait is needed because the correction comes only after the resizing has settled.
        QTRY_COMPARE_WITH_TIMEOUT(dialog.height() - menu, 360, 5000);
        QCOMPARE(dialog.width(), 540);
        // The changed size needs a preview of its own, so the dialog must get back to a finished
        // one.
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Runs().PreviewDone(), 10000);

        dialog.reject();
        QTRY_VERIFY(!dialog.isVisible());
        const support::IniFile ini(context.app.mainIniPath);
        QCOMPARE(ini.GetInt("MAIN", "WindowXL", 0), 540);
        QCOMPARE(ini.GetInt("MAIN", "WindowYL", 0), 360);
        // The default of -1 makes a missing key show as a difference instead of passing for a
        // window at 0.
        QCOMPARE(ini.GetInt("MAIN", "WindowX0", -1), dialog.frameGeometry().left());
        QCOMPARE(ini.GetInt("MAIN", "WindowY0", -1), dialog.frameGeometry().top());
    }

    void TheSkillPopupOnThePainterSwitchesItsModule() {
        Context context;
        QVERIFY(context.opened);
        context.app.currentPainter = tests::kAlpha;  // both modules, Skill 2
        MainDialog dialog(context.app, nullptr);
        dialog.show();
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Runs().PreviewDone(), 10000);
        // Filled inside the popup's handler and checked after the click has returned. They start
        // as false, so a popup that did not open fails the test.
        bool checkedHighGreyed = false, standardUsable = false;
        WhenOpen("131", [&](QWidget* popup) {
            auto* standard = popup->findChild<QAction*>("571");
            auto* high = popup->findChild<QAction*>("572");
            // Inside a lambda QVERIFY leaves only the lambda, not the test. The failure is
            // recorded all the same, and the flags stay false for the checks below.
            QVERIFY(standard && high);
            // The entry of the module in use is checked and greyed; the other is usable and
            // unchecked.
            checkedHighGreyed = high->isChecked() && !high->isEnabled();
            standardUsable = standard->isEnabled() && !standard->isChecked();
            // Triggering an action from code does not close the menu, so the close after it is
            // what ends the menu's event loop and lets the right click return.
            standard->trigger();
            popup->close();
        });
        const ImageRect painter = dialog.PainterRect();
        QTest::mouseClick(&dialog, Qt::RightButton, {}, QPoint(painter.left + 5, painter.top + 5));
        QVERIFY(checkedHighGreyed);
        QVERIFY(standardUsable);
        // The choice is written to the painter list at once, and the next check finds that it has
        // also made the finished preview out of date.
        QCOMPARE(context.app.painters[tests::kAlpha].skill, 1);
        QVERIFY2(!dialog.Runs().PreviewDone(), "a preview with the other module starts");
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Runs().PreviewDone(), 10000);

        // Help, About: the about box over the dialog.
        QString seen;
        WhenOpen("153", [&](QWidget* box) {
            seen = box->objectName();
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 5));
        });
        // Returns after the about box has closed, so seen can be compared directly.
        dialog.findChild<QAction*>("350")->trigger();
        QCOMPARE(seen, QString("153"));
        dialog.reject();
    }

    void TheMaterialChooserPaintsItsSwatchesAndAClickChooses() {
        Context context;
        QVERIFY(context.opened);
        const int atOpen = context.app.material;
        CanvasDialog chooser(context.app, nullptr);
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        // The swatches are painted one after another while the chooser is open, so the test waits
        // until the count has reached all 20 cards.
        QTRY_COMPARE_WITH_TIMEOUT(chooser.Swatches().Painted(), 20, 10000);
        QCOMPARE(chooser.Layout().cards.size(), std::size_t{20});
        const auto centre = [&](int i) {
            const ImageRect r = chooser.Layout().cards[static_cast<std::size_t>(i)];
            return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        };
        // Chooses material 3, or 4 when 3 is the current one, so that a choice can be told from no
        // choice.
        const int other = atOpen == 3 ? 4 : 3;
        QTest::mouseMove(&chooser, centre(other));
        QTRY_COMPARE(chooser.Shown(), other);
        // A point in the upper right corner, off the cards: with no card under the mouse the
        // chooser shows the material it was opened with.
        QTest::mouseMove(&chooser, QPoint(chooser.width() - 5, 5));
        QTRY_COMPARE(chooser.Shown(), atOpen);
        QTest::mouseClick(&chooser, Qt::LeftButton, {}, centre(other));
        QCOMPARE(chooser.result(), int(QDialog::Accepted));
        QCOMPARE(chooser.Chosen(), other);
        QCOMPARE(context.app.material, atOpen);  // the caller applies the choice
        // The chooser keeps its own size in the CANVAS section, apart from the MAIN section of the
        // main dialog.
        QVERIFY(support::IniFile(context.app.mainIniPath).GetInt("CANVAS", "WindowXL", 0) > 0);

        // Through the main dialog's Material button: one new preview with the choice.
        context.app.currentPainter = tests::kAlpha;
        MainDialog dialog(context.app, nullptr);
        dialog.show();
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Runs().PreviewDone(), 10000);
        bool chose = false;
        WhenOpen("152", [&](QWidget* window) {
            auto* open = qobject_cast<CanvasDialog*>(window);
            if (!open || open->Layout().cards.size() <= std::size_t(other)) return open->reject();
            const ImageRect r = open->Layout().cards[static_cast<std::size_t>(other)];
            QTest::mouseClick(open, Qt::LeftButton, {}, QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
            chose = true;
        });
        // Blocks until the chooser has closed, so chose and the material are final on the next
        // lines. Here the main dialog is the caller that applies the choice.
        QTest::mouseClick(Button(dialog, 511), Qt::LeftButton);
        QVERIFY(chose);
        QCOMPARE(context.app.material, other);
        QVERIFY(dialog.findChild<QAction*>(QString::number(650 + other))->isChecked());
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Runs().PreviewDone(), 10000);

        // Esc chooses nothing; the stopped preview is asked for again.
        WhenOpen("152", [](QWidget* open) { QTest::keyClick(open, Qt::Key_Escape); });
        QTest::mouseClick(Button(dialog, 511), Qt::LeftButton);
        // After Esc the material is still the one chosen before, but opening the chooser had
        // stopped the preview, so the dialog has to finish one again.
        QCOMPARE(context.app.material, other);
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Runs().PreviewDone(), 10000);
        dialog.reject();
    }

    void ThePainterChooserPaintsItsCardsAndAClickChooses() {
        Context context;
        QVERIFY(context.opened);
        context.app.currentPainter = tests::kAlpha;
        {
            support::IniFile ini(context.app.mainIniPath);
            // The section is the painter's name. These two values are read back at the end of this
            // test, as the Touch level 80 and the material 6, once Slow has been chosen.
            ini.WriteInt("Slow", "Touch", 80);
            ini.WriteInt("Slow", "Canvas", 6);
        }
        const auto centre = [](AgentDialog& chooser, int i) {
            const ImageRect r = chooser.Layout().cards[static_cast<std::size_t>(i)];
            return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        };
        {
            AgentDialog chooser(context.app, nullptr);
            QCOMPARE(chooser.windowTitle(), QString("Filter"));
            chooser.show();
            QVERIFY(QTest::qWaitForWindowExposed(&chooser));
            QCOMPARE(chooser.Layout().cards.size(), std::size_t{5});
            // Alpha's card is painted, then Slow holds its run.
            QTRY_COMPARE_WITH_TIMEOUT(chooser.Cards().Running(), int(tests::kSlow), 10000);
            // Alpha has index 0 and Slow index 1. Slow does not finish by itself, so the count
            // stays at 1 and the cards after it stay unpainted.
            QCOMPARE(chooser.Cards().Painted(), 1);
            QCOMPARE(chooser.Shown(), int(tests::kAlpha));
            // Ghost comes after Slow, so its card is not painted yet; its name and text must be
            // shown under the mouse even so.
            QTest::mouseMove(&chooser, centre(chooser, tests::kGhost));
            QTRY_COMPARE(chooser.Shown(), int(tests::kGhost));
            QCOMPARE(chooser.findChild<QLabel*>("530")->text(), QString("A test painter of the host tests."));
            QTest::mouseMove(&chooser, QPoint(chooser.width() - 5, chooser.height() / 2));
            QTRY_COMPARE(chooser.Shown(), int(tests::kAlpha));

            // The skill menu of a painter: Alpha to skill 1. Esc keeps it.
            WhenOpen("131", [](QWidget* popup) {
                auto* standard = popup->findChild<QAction*>("571");
                if (standard && standard->isEnabled()) standard->trigger();
                popup->close();
            });
            QTest::mouseClick(&chooser, Qt::RightButton, {}, chooser.PortraitRect().center());
            QCOMPARE(context.app.painters[tests::kAlpha].skill, 1);
            // Esc and the Cancel button differ here: Esc closes the chooser but keeps the changed
            // skill, while Cancel in the next block puts back the skill found on opening.
            QTest::keyClick(&chooser, Qt::Key_Escape);
            QCOMPARE(chooser.result(), int(QDialog::Rejected));
            QCOMPARE(context.app.painters[tests::kAlpha].skill, 1);
            QCOMPARE(context.app.currentPainter, int(tests::kAlpha));
            // Slow was still holding its run when Esc came, so an idle worker shows that closing
            // the chooser stopped that run.
            QVERIFY(context.app.Worker().Idle());
        }
        {
            // The Cancel button puts the skill back.
            AgentDialog chooser(context.app, nullptr);
            chooser.show();
            QVERIFY(QTest::qWaitForWindowExposed(&chooser));
            // A right click beside the cards and the portrait opens another menu, 133 instead of
            // 131. Its entry 574 takes Alpha from skill 1 to 2.
            WhenOpen("133", [](QWidget* popup) {
                if (auto* high = popup->findChild<QAction*>("574")) high->trigger();
                popup->close();
            });
            QTest::mouseClick(&chooser, Qt::RightButton, {}, QPoint(chooser.width() - 5, chooser.height() / 2));
            // The change takes effect at once, before the chooser ends, so Cancel has something to
            // put back: the skill goes 1, 2 and then 1 again.
            QCOMPARE(context.app.painters[tests::kAlpha].skill, 2);
            QTest::mouseClick(chooser.findChild<QAbstractButton*>("515"), Qt::LeftButton);
            QCOMPARE(chooser.result(), int(QDialog::Rejected));
            QCOMPARE(context.app.painters[tests::kAlpha].skill, 1);
        }
        // The blocks above leave Alpha at skill 1; this sets it back to 2 for the main dialog.
        context.app.painters.SetSkill(tests::kAlpha, 2);

        // Through the main dialog's Painter button: Slow chosen, its stored
        // settings taken, one new preview started.
        MainDialog dialog(context.app, nullptr);
        dialog.show();
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Runs().PreviewDone(), 10000);
        bool chose = false;
        WhenOpen("150", [&](QWidget* window) {
            auto* open = qobject_cast<AgentDialog*>(window);
            if (!open || open->Layout().cards.size() <= std::size_t(tests::kSlow)) {
                // An unexpected window is closed so that its event loop ends. chose then stays
                // false, and the check after the click fails instead of the test hanging.
                window->close();
                return;
            }
            QTest::mouseClick(open, Qt::LeftButton, {}, centre(*open, tests::kSlow));
            chose = true;
        });
        QTest::mouseClick(Button(dialog, 510), Qt::LeftButton);
        QVERIFY(chose);
        QCOMPARE(context.app.currentPainter, int(tests::kSlow));
        QCOMPARE(context.app.levels[kTouch], 80);
        QCOMPARE(context.app.material, 6);
        QVERIFY(dialog.findChild<QAction*>(QString::number(600 + tests::kSlow))->isChecked());
        // The new run may be under way or still waiting to start, and both are accepted. The test
        // does not wait for the preview to finish, because Slow holds it until reject stops it.
        QVERIFY2(dialog.Runs().Running() || !dialog.Runs().PreviewDone(), "a preview with the chosen painter");
        QVERIFY(support::IniFile(context.app.mainIniPath).GetInt("AGENT", "WindowXL", 0) > 0);
        dialog.reject();
        QTRY_VERIFY(!dialog.isVisible());
    }

    void TheAdjustDialogPaintsItsPreviewAndOkHandsOnItsValues() {
        Context context;
        QVERIFY(context.opened);
        context.app.currentPainter = tests::kAlpha;
        context.app.LoadPainterSettings(context.app.mainIniPath);
        // Mode 0 is the easy one with the lists. It is set here so that the checks of what is
        // visible do not depend on a stored mode.
        context.app.detailMode = 0;
        // A copy of the levels before the dialog opens, for the comparison after Esc.
        const Levels found = context.app.levels;
        {
            OrderDialog adjust(context.app, nullptr);
            QCOMPARE(adjust.windowTitle(), QString("Adjust"));
            adjust.show();
            QVERIFY(QTest::qWaitForWindowExposed(&adjust));
            auto* touch = adjust.findChild<QComboBox*>("505");
            auto* slider = adjust.findChild<QSlider*>("558");
            QVERIFY(touch && slider);
            QVERIFY2(touch->isVisible() && !slider->isVisible(), "the easy mode shows the lists");
            QVERIFY(!adjust.findChild<QComboBox*>("502")->isVisible());
            // No hover text before the first preview.
            QEvent enter(QEvent::Enter);
            // sendEvent delivers the event before it returns, so the status text can be read on
            // the next line without moving a real mouse.
            QCoreApplication::sendEvent(touch, &enter);
            QVERIFY(adjust.StatusText().isEmpty());
            QTRY_VERIFY_WITH_TIMEOUT(adjust.Runs().PreviewEverDone(), 10000);
            QCoreApplication::sendEvent(touch, &enter);
            QCOMPARE(adjust.StatusText(), QString("Degree of rendering"));

            // The third entry of the Touch list stands for level 80. The trackbar is hidden in
            // this mode but has to follow, so that changing the mode shows the same value.
            touch->setCurrentIndex(2);
            QCOMPARE(adjust.Runs().Values().levels[kTouch], 80);
            QCOMPARE(slider->value(), 80);
            // The new preview starts a little after the change. Waiting for it to start and then
            // for it to end keeps the second wait from passing before the run has begun.
            QTRY_VERIFY_WITH_TIMEOUT(adjust.Runs().Running(), 5000);
            QTRY_VERIFY_WITH_TIMEOUT(!adjust.Runs().Running(), 10000);

            // The mode button shows the trackbars; Esc puts back what was found.
            QTest::mouseClick(adjust.findChild<QAbstractButton*>("517"), Qt::LeftButton);
            QVERIFY(slider->isVisible() && !touch->isVisible());
            QTest::keyClick(&adjust, Qt::Key_Escape);
            QCOMPARE(adjust.result(), int(QDialog::Rejected));
            QCOMPARE(context.app.levels, found);
            // Button 517 had switched the mode, so Esc has to put the mode back as well as the
            // levels.
            QCOMPARE(context.app.detailMode, 0);
            QVERIFY(context.app.Worker().Idle());
        }

        // Through the main dialog's Adjust button: OK hands the values on.
        MainDialog dialog(context.app, nullptr);
        dialog.show();
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Runs().PreviewDone(), 10000);
        WhenOpen("151", [](QWidget* window) {
            // The first entry of the Deform list stands for level 20. OK is clicked straight
            // after, without waiting for a preview of the new value.
            if (auto* deform = window->findChild<QComboBox*>("507")) deform->setCurrentIndex(0);
            QTest::mouseClick(window->findChild<QAbstractButton*>("514"), Qt::LeftButton);
        });
        QTest::mouseClick(Button(dialog, 512), Qt::LeftButton);
        QCOMPARE(context.app.levels[kDeform], 20);
        // OK also stores the level, in the section named after the current painter.
        QCOMPARE(support::IniFile(context.app.mainIniPath).GetInt("Alpha", "Deform", 0), 20);
        QVERIFY(dialog.findChild<QAction*>(QString::number(LevelCommand(kDeform, 0)))->isChecked());
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Runs().PreviewDone(), 10000);
        QVERIFY(support::IniFile(context.app.mainIniPath).GetInt("ORDER", "WindowXL", 0) > 0);
        dialog.reject();
        QTRY_VERIFY(!dialog.isVisible());
    }

    void HelpOpensMainsPageAtEachDialogsTopic() {
        Context context;
        QVERIFY(context.opened);
        context.app.currentPainter = tests::kAlpha;
        QStringList opened;
        // Replaces the viewer for the whole process with one that just records the addresses. The
        // former viewer is kept, because the new one refers to the local list and has to be taken
        // out before this test ends.
        const HelpViewer before = SetHelpViewer([&](const QUrl& address) { opened << address.toString(); });
        {
            // Without the page: a message naming it, nothing opened.
            MainDialog dialog(context.app, nullptr);
            dialog.findChild<QAction*>("351")->trigger();
            QVERIFY(opened.isEmpty());
            QCOMPARE(context.boxes.Messages().size(), std::size_t{1});
            QVERIFY(context.boxes.Messages()[0].text.find("help/main.html") != std::string::npos);
        }
        support::testing::TempFolder folder;
        std::filesystem::create_directories(folder / "help");
        support::testing::WriteFileText(folder / "help/main.html", "<html></html>");
        const std::string programFolder = context.app.moduleFolder;
        // Points the program folder at the temporary one that has the page, so the dialogs built
        // below find it there. The real folder is put back after them.
        context.app.moduleFolder = folder.Path();
        const QString page = QUrl::fromLocalFile(QString::fromStdString(folder / "help/main.html")).toString();
        {
            MainDialog dialog(context.app, nullptr);
            dialog.findChild<QAction*>("57666")->trigger();
            dialog.findChild<QAction*>("351")->trigger();
            AgentDialog painters(context.app, nullptr);
            QTest::mouseClick(painters.findChild<QAbstractButton*>("513"), Qt::LeftButton);
            CanvasDialog materials(context.app, nullptr);
            QTest::mouseClick(materials.findChild<QAbstractButton*>("513"), Qt::LeftButton);
            OrderDialog adjust(context.app, nullptr);
            QTest::mouseClick(adjust.findChild<QAbstractButton*>("513"), Qt::LeftButton);
        }
        context.app.moduleFolder = programFolder;
        SetHelpViewer(before);
        // The order of the list is the order of the calls above: action 57666 opens the page
        // without a topic, 351 the main dialog's topic 3000, then come the painter chooser with
        // 3100, the material chooser with 3200 and the adjust dialog with 3300.
        QCOMPARE(opened, (QStringList{page, page + "#topic3000", page + "#topic3100", page + "#topic3200",
                                      page + "#topic3300"}));
    }

    void TheAboutBoxEndsOnAClickAndOpensItsLinks() {
        {
            // A build given no addresses shows no links.
            AboutDialog plain(nullptr, nullptr, {}, {QString(), QString()});
            QVERIFY(!plain.findChild<QAbstractButton*>("520") && !plain.findChild<QAbstractButton*>("522"));
        }
        QStringList opened;
        // The function given here receives the address of a clicked link, so the test opens no
        // browser.
        AboutDialog about(nullptr, nullptr, [&](const QString& address) { opened << address; },
                          {"https://maker.example", "https://gallery.example"});
        auto* first = about.findChild<QAbstractButton*>("520");
        auto* second = about.findChild<QAbstractButton*>("522");
        QVERIFY(first && second);
        QCOMPARE(first->text(), QString("https://maker.example"));
        QCOMPARE(first->toolTip(), QString::fromUtf8(DialogString(520)));
        QVERIFY(!second->toolTip().isEmpty());
        about.show();
        QTest::mouseClick(second, Qt::LeftButton);
        QCOMPARE(opened, QStringList{second->text()});
        QVERIFY2(!about.isVisible(), "the box ends after its link");

        // The same box is shown a second time; having ended once does not keep it from opening
        // again.
        about.show();
        QTest::mouseClick(&about, Qt::LeftButton, {}, QPoint(about.width() / 2, 40));
        QVERIFY2(!about.isVisible(), "a click anywhere ends the box");
        // Still the one address from before: a click beside the links closes the box and opens
        // nothing.
        QCOMPARE(opened.size(), 1);
    }

    void TheShippedMainShowsItsDialog() {
        support::testing::TempHome home;
        platform::MessageRecorder boxes;
        tests::MainModule shipped(std::string(CANVORA_PROGRAM_DIR) + "/Main.dll");
        QVERIFY2(shipped.entry, shipped.module.Error().c_str());
        // The test build has a scripted dialog and the shipped one must not, so finding no script
        // shows that the right module was loaded.
        QVERIFY2(!shipped.script, "the shipped build exports only the design's names");
        Image picture;
        tests::MakeTestPicture(picture, 40, 30);
        // The bytes of the picture before any painting, compared after each of the two runs.
        const std::vector<std::uint8_t> before = picture.ToGlobal();
        KaParam record{};
        record.image = &picture;
        record.outWidth = 40;
        record.outHeight = 30;
        {
            // The block ends this Person's timer before the next one starts. Otherwise its Esc
            // would close the dialog in which the second Person waits for OK.
            Person person(false);
            QCOMPARE(shipped.entry(&record), 0);
            QVERIFY(person.seen);
            QVERIFY2(picture.ToGlobal() == before, "Esc leaves the picture as it was");
        }
        {
            Person person(true);
            QCOMPARE(shipped.entry(&record), 1);
            // pressed alone is not enough: if the painting hung after the click, Esc would end the
            // dialog and gaveUp would tell.
            QVERIFY(person.pressed && !person.gaveUp);
            QVERIFY2(picture.ToGlobal() != before, "OK paints the picture in place");
        }
        QVERIFY(boxes.Messages().empty());

        // Beside no Base.dl (nor act): the one message, -999 and no dialog.
        support::testing::TempFolder alone;
        // Just Main.dll is copied, so the libraries it needs are not beside it.
        std::filesystem::copy_file(std::string(CANVORA_PROGRAM_DIR) + "/Main.dll", alone / "Main.dll");
        tests::MainModule lonely(alone / "Main.dll");
        // The module still loads and has its entry without Base.dl; the lack of it is reported
        // only when the entry is called.
        QVERIFY2(lonely.entry, lonely.module.Error().c_str());
        // No dialog is expected, but if one opened, this Person would close it and seen would fail
        // the test instead of leaving it waiting.
        Person person(false);
        QCOMPARE(lonely.entry(&record), -999);
        QVERIFY(!person.seen);
        std::vector<std::string> texts;
        for (const platform::MessageRequest& box : boxes.Messages()) texts.push_back(box.caption + ": " + box.text);
        // The recorder was empty before this call, so comparing the whole list also shows that
        // there was exactly one message.
        QCOMPARE(texts, std::vector<std::string>{"Canvora Atelier 5: Base.dl Malfunction."});
    }
};

}  // namespace canvora::host::ui

// Makes a main that creates the QApplication and runs the private slots as tests. The class with
// Q_OBJECT is defined in a .cpp file, so the moc file has to be included after it, or its
// meta-object code would be missing at link time.
QTEST_MAIN(canvora::host::ui::MainDialogTest)
#include "main_dialog_test.moc"
