// The main painting dialog on the offscreen platform over a real context
// with the test painters: it opens, shows its first preview, OK paints the
// picture and ends it with 1; Esc ends it with 0; a failing module leaves OK
// unusable; a menu choice makes one new preview and the same choice none.
#include <QAction>
#include <QAbstractButton>
#include <QTest>

#include "host/core/main_app.h"
#include "host/ui/main_dialog.h"
#include "platform/message_recorder.h"
#include "support/debug_message.h"
#include "support/settings/testing/temp_home.h"
#include "tests/host/host_program.h"

namespace canvora::host::ui {

class MainDialogTest : public QObject {
    Q_OBJECT

    struct Context {
        Context() {
            support::SetDebugMessages(true);
            tests::MakeTestPicture(picture, 60, 40);
            KaParam record{};
            record.outWidth = 60;
            record.outHeight = 40;
            record.image = &picture;
            opened = app.BeginFromParam(&record) == 1;
            app.Worker().SetWaits(std::chrono::milliseconds(1), std::chrono::milliseconds(1));
        }
        ~Context() { app.CloseContext(); }
        support::testing::TempHome home;
        platform::MessageRecorder boxes;
        CMainApp app{tests::kHostProgram, std::make_unique<NoDialogs>()};
        Image picture;
        bool opened = false;
    };

    static QAbstractButton* Button(MainDialog& dialog, int id) {
        return dialog.findChild<QAbstractButton*>(QString::number(id));
    }

private slots:
    void OkAfterTheFirstPreviewPaintsAndEndsWithOne() {
        Context context;
        QVERIFY(context.opened);
        context.app.currentPainter = tests::kAlpha;
        MainDialog dialog(context.app, nullptr);
        dialog.show();
        QVERIFY(!Button(dialog, 514)->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Runs().PreviewDone(), 10000);
        QVERIFY(Button(dialog, 514)->isEnabled());
        QTest::mouseClick(Button(dialog, 514), Qt::LeftButton);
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
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.Runs().Running() && context.app.Worker().Idle() &&
                                     !context.boxes.Messages().empty(), 10000);
        QTest::qWait(50);
        QVERIFY(!dialog.Runs().PreviewDone());
        QVERIFY(!Button(dialog, 514)->isEnabled());
        QTest::mouseClick(Button(dialog, 514), Qt::LeftButton);
        QVERIFY(!dialog.Runs().FullPainting());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.Result(), 0);
        QVERIFY(!context.app.ContextPainted());
    }

    void AMenuChoiceMakesOnePreview() {
        Context context;
        QVERIFY(context.opened);
        context.app.currentPainter = tests::kAlpha;
        MainDialog dialog(context.app, nullptr);
        dialog.show();
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Runs().PreviewDone(), 10000);
        const int material = context.app.material == 0 ? 1 : 0;
        auto* same = dialog.findChild<QAction*>(QString::number(650 + context.app.material));
        auto* other = dialog.findChild<QAction*>(QString::number(650 + material));
        QVERIFY(same && other);
        same->trigger();
        QVERIFY2(dialog.Runs().PreviewDone(), "the same material starts nothing");
        other->trigger();
        QVERIFY(!dialog.Runs().PreviewDone());
        QCOMPARE(context.app.material, material);
        QVERIFY(other->isChecked());
        QVERIFY(!same->isChecked());
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Runs().PreviewDone(), 10000);
        dialog.reject();
    }
};

}  // namespace canvora::host::ui

QTEST_MAIN(canvora::host::ui::MainDialogTest)
#include "main_dialog_test.moc"
