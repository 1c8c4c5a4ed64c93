// The adjust dialog's focus-point editor on the offscreen platform over a
// real context with the test painters: it waits for the first preview; a
// drawn loop becomes a point, paints a new preview and reaches the context
// on OK; the cursor and the text line follow the position; a point moved off
// the picture is gone; an eighth point is the last. And every control of
// main's dialogs shows the tooltip the string table keeps under its ID.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QSlider>
#include <QTest>

#include "host/core/main_app.h"
#include "host/dialogs/dialog_strings.h"
#include "host/ui/agent_dialog.h"
#include "host/ui/canvas_dialog.h"
#include "host/ui/main_dialog.h"
#include "host/ui/order_dialog.h"
#include "platform/message_recorder.h"
#include "support/settings/testing/temp_home.h"
#include "tests/host/host_program.h"
#include "tests/host/send_mouse.h"
#include "tests/host/test_context.h"

namespace canvora::host::ui {

class AdjustDialogTest : public QObject {
    Q_OBJECT

    // Alpha's settings, no focus points.
    struct Context : tests::DialogTestContext {
        Context() {
            app.currentPainter = tests::kAlpha;
            app.LoadPainterSettings(app.mainIniPath);
            app.focusCount = 0;
            app.focusText.clear();
        }
    };

    static void Hover(QWidget& window, QPoint at) { tests::HoverMouse(window, at); }
    static void Gesture(QWidget& window, const QList<QPoint>& points) { tests::MouseGesture(window, points); }
    static QList<QPoint> Loop(QPoint centre, int a, int b) { return tests::DrawnLoop(centre, a, b); }

    // Shown at 900 x 620; the frame follows once the sizing rests.
    static void Open(OrderDialog& adjust) {
        adjust.show();
        QVERIFY(QTest::qWaitForWindowExposed(&adjust));
        adjust.resize(900, 620);
        QTRY_VERIFY_WITH_TIMEOUT(adjust.PreviewFrame().Width() > 400, 5000);
    }

private slots:
    void ADrawnLoopBecomesAPointThePreviewAndTheContextFollow() {
        Context context;
        QVERIFY(context.opened);
        OrderDialog adjust(context.app, nullptr);
        Open(adjust);
        const ImageRect frame = adjust.PreviewFrame();
        const QPoint middle((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);

        // Nothing before the first preview.
        Hover(adjust, QPoint(2, 2));
        Hover(adjust, middle);
        QCOMPARE(adjust.Focus().HitMode(), int(kFocusUnarmed));
        QTRY_VERIFY_WITH_TIMEOUT(adjust.Runs().PreviewEverDone(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!adjust.Runs().Running(), 10000);

        // Armed once the cursor has been outside the frame.
        Hover(adjust, middle);
        QCOMPARE(adjust.Focus().HitMode(), int(kFocusUnarmed));
        Hover(adjust, QPoint(2, 2));
        Hover(adjust, middle);
        QCOMPARE(adjust.Focus().HitMode(), int(kFocusDraw));
        QCOMPARE(adjust.StatusText(), QString("Set focus points (enclose subjects)"));
        QCOMPARE(adjust.cursor().shape(), Qt::BitmapCursor);

        Gesture(adjust, Loop(middle, 60, 30));
        QCOMPARE(adjust.Focus().Count(), 1);
        QCOMPARE(adjust.Runs().Values().focusCount, 1);
        const std::string text = adjust.Runs().Values().focusText;
        QVERIFY(text.rfind("Focus Loop:", 0) == 0);
        QTRY_VERIFY_WITH_TIMEOUT(adjust.Runs().Running(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!adjust.Runs().Running(), 10000);

        // Over its middle: move; a click there changes nothing.
        Hover(adjust, middle);
        QCOMPARE(adjust.Focus().HitMode(), int(kFocusMove));
        QCOMPARE(adjust.StatusText(), QString("Move (and delete)"));
        Gesture(adjust, {middle});
        QCOMPARE(adjust.Runs().Values().focusText, text);
        QVERIFY(!adjust.Runs().Running());

        // OK hands it to the context.
        QTest::mouseClick(adjust.findChild<QAbstractButton*>("514"), Qt::LeftButton);
        QCOMPARE(context.app.focusCount, 1);
        QCOMPARE(context.app.focusText, text);
        QVERIFY(context.app.Worker().Idle());
    }

    void AMoveOffThePictureDeletesAndTheEighthPointIsTheLast() {
        Context context;
        QVERIFY(context.opened);
        OrderDialog adjust(context.app, nullptr);
        Open(adjust);
        QTRY_VERIFY_WITH_TIMEOUT(adjust.Runs().PreviewEverDone(), 10000);
        const ImageRect frame = adjust.PreviewFrame();
        Hover(adjust, QPoint(2, 2));
        for (int i = 0; i < kMaxFocusSpots; ++i) Gesture(adjust, {QPoint(frame.left + 20 + 30 * i, frame.top + 20)});
        QCOMPARE(adjust.Runs().Values().focusCount, kMaxFocusSpots);
        const QPoint free(frame.left + 40, frame.bottom - 30);
        Hover(adjust, free);
        QCOMPARE(adjust.StatusText(), QString("No more focus points can be added."));
        QCOMPARE(adjust.cursor().shape(), Qt::ArrowCursor);
        Gesture(adjust, Loop(free, 20, 10));
        QCOMPARE(adjust.Runs().Values().focusCount, kMaxFocusSpots);

        // The first point dragged off the picture's left edge and let go there.
        const QPoint first(frame.left + 20, frame.top + 20);
        Hover(adjust, first);
        QCOMPARE(adjust.Focus().HitMode(), int(kFocusMove));
        Gesture(adjust, {first, QPoint(first.x() - 60, first.y()), QPoint(first.x() - 200, first.y())});
        QCOMPARE(adjust.Runs().Values().focusCount, kMaxFocusSpots - 1);
        QCOMPARE(adjust.Focus().Count(), kMaxFocusSpots - 1);

        // Cancel puts back the none the dialog found.
        adjust.reject();
        QCOMPARE(context.app.focusCount, 0);
        QVERIFY(context.app.focusText.empty());
    }

    void EveryControlShowsTheTooltipKeptUnderItsId() {
        Context context;
        QVERIFY(context.opened);
        MainDialog main(context.app, nullptr);
        AgentDialog painters(context.app, nullptr);
        CanvasDialog materials(context.app, nullptr);
        OrderDialog adjust(context.app, nullptr);
        int controls = 0;
        for (QWidget* dialog : std::initializer_list<QWidget*>{&main, &painters, &materials, &adjust}) {
            for (QWidget* control : dialog->findChildren<QWidget*>()) {
                const bool usable = qobject_cast<QAbstractButton*>(control) || qobject_cast<QComboBox*>(control) ||
                                    qobject_cast<QSlider*>(control);
                bool named = false;
                const int id = control->objectName().toInt(&named);
                if (!usable || !named) continue;
                ++controls;
                QVERIFY2(!control->toolTip().isEmpty(), qPrintable(dialog->objectName() + " " + control->objectName()));
                QCOMPARE(control->toolTip(), QString::fromUtf8(DialogString(id)));
            }
        }
        // 510 to 515 of the main dialog, Help and Cancel twice, the adjust
        // dialog's six buttons, its seven lists and six trackbars.
        QCOMPARE(controls, 5 + 2 + 2 + 6 + 7 + 6);
        QCOMPARE(adjust.findChild<QSlider*>("561")->toolTip(), QString("Focus on the subjects"));
        QCOMPARE(painters.findChild<QAbstractButton*>("513")->toolTip(), QString("Help"));
    }
};

}  // namespace canvora::host::ui

QTEST_MAIN(canvora::host::ui::AdjustDialogTest)
#include "adjust_dialog_test.moc"
