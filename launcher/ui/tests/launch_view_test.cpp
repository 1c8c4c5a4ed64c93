// The image view on the offscreen platform: what Full and Actual mode paint,
// scrolling and its return, window fitting, the selection frame and the
// status panes, and the mouse: the Shift-drag band and drag-scrolling.
#include <QMdiArea>
#include <QScrollBar>
#include <QTest>

#include "imaging/scale/image_scale.h"
#include "launcher/core/command_table.h"
#include "launcher/ui/command_router.h"
#include "launcher/ui/launch_view.h"
#include "launcher/ui/mdi_ground.h"
#include "launcher/ui/progress_status_bar.h"
#include "launcher/ui/tests/launch_fixture.h"

using namespace canvora::launcher;
using namespace canvora::launcher::ui;
using canvora::imaging::testing::DisplayPixel;
using canvora::launcher::ui::testing::LaunchFixture;

namespace {

// The colour of picture pixel (x, y), rows from the top.
QColor PictureColour(const Image& picture, int x, int y) {
    const auto bytes = DisplayPixel(picture, x, y);
    return QColor(bytes[2], bytes[1], bytes[0]);
}

}  // namespace

class LaunchViewTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        launch_ = std::make_unique<LaunchFixture>();
        // Room for large windows.
        launch_->Frame().resize(1200, 900);
        LaunchFixture::Settle();
    }
    void cleanup() { launch_.reset(); }

    void FullModeFillsTheBandsAndDrawsTheWholePicture();
    void ActualModeScrollsAndReturnsOnlyToAnUnchangedWindow();
    void FitWindowMakesTheClientThePictureSize();
    void ThePartialSelectionIsFramedInBlackAndWhite();
    void TheStatusPanesDescribeTheActiveView();
    void AChangeOfThePicturesSizeRefitsItsWindow();
    void TheKeysSwitchTheModes();
    void AShiftDragSelectsAndAClickSelectsAll();
    void ADragScrollsAPictureShownInPart();

private:
    LaunchView& Open(const std::string& name, int width, int height) { return launch_->OpenView(name, width, height); }
    std::unique_ptr<LaunchFixture> launch_;
};

void LaunchViewTest::FullModeFillsTheBandsAndDrawsTheWholePicture() {
    LaunchView& view = Open("wide.png", 1000, 500);
    QVERIFY(view.IsFull());
    LaunchFixture::SetClientSize(view, 400, 400);
    QCOMPARE(view.viewport()->size(), QSize(400, 400));
    const QImage shown = view.viewport()->grab().toImage();
    const QColor face = view.palette().color(QPalette::Button);
    // Bands above and below the picture (rows 0..99 and 300..399), the picture between.
    QCOMPARE(shown.pixelColor(200, 50), face);
    QCOMPARE(shown.pixelColor(200, 350), face);
    // Between them, pixel for pixel, the picture reduced by nearest neighbour.
    Image reduced;
    canvora::imaging::testing::CreatePicture(reduced, 400, 200, 24);
    QVERIFY(IMAGE_Scale(&reduced, &view.Document().CurrentImage(), nullptr, nullptr, 0, 0));
    int differing = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x) differing += shown.pixelColor(x, 100 + y) != PictureColour(reduced, x, y);
    QCOMPARE(differing, 0);
    QCOMPARE(view.Displayed(), (LayoutRect{0, 100, 400, 300}));
    QCOMPARE(view.Zoom(), 40.0);
}

void LaunchViewTest::ActualModeScrollsAndReturnsOnlyToAnUnchangedWindow() {
    LaunchView& view = Open("large.png", 900, 700);
    QVERIFY(launch_->Frame().Commands().Run(commands::kViewActualSize));
    LaunchFixture::SetClientSize(view, 300, 200);
    QVERIFY(view.horizontalScrollBar()->isVisible());
    QVERIFY(view.verticalScrollBar()->isVisible());
    QCOMPARE(view.horizontalScrollBar()->maximum(), 900 - view.viewport()->width());
    view.horizontalScrollBar()->setValue(40);
    view.verticalScrollBar()->setValue(50);
    const Image& picture = view.Document().CurrentImage();
    QImage shown = view.viewport()->grab().toImage();
    QCOMPARE(shown.pixelColor(0, 0), PictureColour(picture, 40, 50));
    QCOMPARE(shown.pixelColor(17, 9), PictureColour(picture, 57, 59));

    // Full and back in the same window: the same place.
    view.OnViewFull();
    LaunchFixture::Settle();
    QVERIFY(!view.horizontalScrollBar()->isVisible());
    view.OnViewActualSize();
    QCOMPARE(view.horizontalScrollBar()->value(), 40);
    QCOMPARE(view.verticalScrollBar()->value(), 50);
    // Full, a new window size, Actual: from the top left.
    view.OnViewFull();
    LaunchFixture::SetClientSize(view, 320, 220);
    view.OnViewActualSize();
    QCOMPARE(view.horizontalScrollBar()->value(), 0);
    QCOMPARE(view.verticalScrollBar()->value(), 0);
}

void LaunchViewTest::FitWindowMakesTheClientThePictureSize() {
    LaunchView& view = Open("small.png", 230, 170);
    // A picture smaller than the ground: the window wraps it in either mode.
    QCOMPARE(view.viewport()->size(), QSize(230, 170));
    QVERIFY(launch_->Frame().Commands().Run(commands::kViewActualSize));
    LaunchFixture::SetClientSize(view, 150, 100);
    QVERIFY(launch_->Frame().Commands().Run(commands::kViewFitWindow));
    LaunchFixture::Settle();
    QCOMPARE(view.viewport()->size(), QSize(230, 170));
    QVERIFY(!view.horizontalScrollBar()->isVisible());

    // Larger than the ground: Full mode fits the window inside the ground.
    LaunchView& large = Open("huge.png", 3000, 1000);
    const QSize ground = launch_->Frame().Ground().viewport()->size();
    QWidget* frame = large.parentWidget();
    QVERIFY(frame->width() <= ground.width());
    QVERIFY(frame->height() <= ground.height());
    QVERIFY(qAbs(large.viewport()->width() * 1000 / 3000 - large.viewport()->height()) <= 1);
}

void LaunchViewTest::ThePartialSelectionIsFramedInBlackAndWhite() {
    LaunchView& view = Open("frame.png", 200, 150);
    QVERIFY(launch_->Frame().Commands().Run(commands::kViewActualSize));
    const Image& picture = view.Document().CurrentImage();
    // The whole picture selected: no frame.
    QImage shown = view.viewport()->grab().toImage();
    QCOMPARE(shown.pixelColor(20, 30), PictureColour(picture, 20, 30));
    view.Document().Selection() = {20, 30, 120, 90};
    view.viewport()->update();
    shown = view.viewport()->grab().toImage();
    // The frame runs through the first and last selected pixels, dashed black and white.
    QSet<QRgb> edge;
    for (int x = 20; x <= 119; ++x) edge.insert(shown.pixel(x, 30));
    QVERIFY(edge.contains(qRgb(0, 0, 0)));
    QVERIFY(edge.contains(qRgb(255, 255, 255)));
    const QRgb corner = shown.pixel(119, 89);
    QVERIFY(corner == qRgb(0, 0, 0) || corner == qRgb(255, 255, 255));
    QCOMPARE(shown.pixelColor(60, 60), PictureColour(picture, 60, 60));
    QCOMPARE(shown.pixelColor(120, 91), PictureColour(picture, 120, 91));
}

void LaunchViewTest::TheStatusPanesDescribeTheActiveView() {
    LaunchView& view = Open("status.png", 640, 480);
    ProgressStatusBar& status = launch_->Frame().Status();
    QCOMPARE(status.PaneText(2), QString("640 x 480"));
    QVERIFY(status.PaneText(3).startsWith("Full  "));
    QCOMPARE(status.PaneText(4), QString("All"));
    QVERIFY(!status.PaneText(1).isEmpty());  // the current painter
    view.OnViewActualSize();
    QCOMPARE(status.PaneText(3), QString("Actual"));
    // The last window closed: the panes clear.
    launch_->Frame().ActiveFrame()->close();
    QTRY_VERIFY(status.PaneText(2).isEmpty());
}

void LaunchViewTest::AChangeOfThePicturesSizeRefitsItsWindow() {
    LaunchView& view = Open("change.png", 230, 170);
    ImageDocument& document = view.Document();
    document.SaveUndo();
    canvora::imaging::testing::MakePatternPicture(document.CurrentImage(), 300, 100, 24);
    document.Selection() = {0, 0, 300, 100};
    QCOMPARE(document.CheckImage(), 1);
    LaunchFixture::Settle();
    QCOMPARE(view.viewport()->size(), QSize(300, 100));
    QCOMPARE(launch_->Frame().Status().PaneText(2), QString("300 x 100"));
    // Undo brings the old size back, and the window follows.
    document.Undo();
    LaunchFixture::Settle();
    QCOMPARE(view.viewport()->size(), QSize(230, 170));
}

void LaunchViewTest::TheKeysSwitchTheModes() {
    LaunchView& view = Open("keys.png", 900, 700);
    launch_->Frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&launch_->Frame()));
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_Up, Qt::ControlModifier);
    QVERIFY(!view.IsFull());
    QTest::keyClick(&view, Qt::Key_Down, Qt::ControlModifier);
    QVERIFY(view.IsFull());
    // Ctrl+Space fits the window again after the user changed its size.
    view.parentWidget()->resize(view.parentWidget()->size() - QSize(100, 100));
    LaunchFixture::Settle();
    QTest::keyClick(&view, Qt::Key_Space, Qt::ControlModifier);
    LaunchFixture::Settle();
    QVERIFY(qAbs(view.viewport()->width() * 700 / 900 - view.viewport()->height()) <= 1);
}

void LaunchViewTest::AShiftDragSelectsAndAClickSelectsAll() {
    LaunchView& view = Open("drag.png", 200, 150);
    view.OnViewActualSize();
    LaunchFixture::SetClientSize(view, 300, 300);
    QWidget* port = view.viewport();
    ProgressStatusBar& status = launch_->Frame().Status();
    const auto selected = [&](ImageRect expected) {
        const ImageRect& s = view.Document().Selection();
        return s.left == expected.left && s.top == expected.top && s.right == expected.right &&
               s.bottom == expected.bottom;
    };
    const auto drag = [&](QPoint from, QPoint to, Qt::KeyboardModifiers keys) {
        QTest::mousePress(port, Qt::LeftButton, keys, from);
        QTest::mouseMove(port, to);
        QTest::mouseRelease(port, Qt::LeftButton, keys, to);
    };
    // Without Shift a drag does nothing.
    drag({10, 10}, {80, 90}, Qt::NoModifier);
    QVERIFY(selected({0, 0, 200, 150}));
    QVERIFY(status.PaneText(0).startsWith("Drag with Shift"));
    // The band while it is drawn: dashed on the picture, its size in pane 4.
    QTest::mousePress(port, Qt::LeftButton, Qt::ShiftModifier, {20, 30});
    QTest::mouseMove(port, {99, 89});
    QVERIFY(view.Dragged());
    QCOMPARE(view.Dragged()->band, (Band{20, 30, 99, 89}));
    QCOMPARE(status.PaneText(4), QString("80 x 60 (20, 30)"));
    const QImage shown = port->grab().toImage();
    const QColor corner = shown.pixelColor(20, 30);
    QVERIFY(corner == Qt::black || corner == Qt::white);
    QTest::mouseRelease(port, Qt::LeftButton, Qt::ShiftModifier, {99, 89});
    QVERIFY(!view.Dragged());
    QVERIFY(selected({20, 30, 100, 90}));
    QCOMPARE(status.PaneText(4), QString("80 x 60 (20, 30)"));
    // 10 x 40 is too narrow: the selection stays, the size is remembered.
    drag({150, 20}, {159, 59}, Qt::ShiftModifier);
    QVERIFY(selected({20, 30, 100, 90}));
    QCOMPARE(launch_->app->Settings().selectionWidth, 10);
    QCOMPARE(launch_->app->Settings().selectionHeight, 40);
    // Moving the selection past the edge holds it to the picture.
    drag({60, 60}, {200, 60}, Qt::ShiftModifier);
    QVERIFY(selected({160, 30, 200, 90}));
    // A click outside selects all and remembers 1 x 1; Ctrl+Shift then places that.
    drag({50, 120}, {50, 120}, Qt::ShiftModifier);
    QVERIFY(selected({0, 0, 200, 150}));
    QTest::mousePress(port, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, {70, 40});
    QVERIFY(view.Dragged());
    QCOMPARE(view.Dragged()->band, (Band{70, 40, 70, 40}));
    QCOMPARE(view.Hit(), int(kHitMove));
    QTest::mouseRelease(port, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, {70, 40});
}

void LaunchViewTest::ADragScrollsAPictureShownInPart() {
    LaunchView& view = Open("large.png", 900, 700);
    view.OnViewActualSize();
    LaunchFixture::SetClientSize(view, 300, 200);
    QWidget* port = view.viewport();
    QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, {200, 150});
    QCOMPARE(view.Hit(), int(kHitScroll));
    QTest::mouseMove(port, {150, 130});
    QCOMPARE(view.horizontalScrollBar()->value(), 50);
    QCOMPARE(view.verticalScrollBar()->value(), 20);
    // Never past the picture's edges.
    QTest::mouseMove(port, {250, 180});
    QCOMPARE(view.horizontalScrollBar()->value(), 0);
    QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, {250, 180});
    QVERIFY(launch_->Frame().Status().PaneText(0).startsWith("Drag to scroll image."));
    QVERIFY(view.Document().Selection().right == 900);
}

QTEST_MAIN(LaunchViewTest)
#include "launch_view_test.moc"
