// Scanning on the offscreen platform with the scanner library's test
// device: Acquire opens the scan window, each Scan arrives as a new
// document of the device's size and the window stays; Close and a forced
// read error close everything down; Select Source keeps the chosen device;
// a device that cannot open says 3114.
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "launcher/core/command_table.h"
#include "launcher/core/launch_strings.h"
#include "launcher/core/message_text.h"
#include "launcher/core/tests/scan_device.h"
#include "launcher/ui/command_router.h"
#include "launcher/ui/scan_window.h"
#include "launcher/ui/tests/launch_fixture.h"

using namespace canvora::launcher;
using namespace canvora::launcher::ui;
using canvora::launcher::ui::testing::LaunchFixture;

namespace {

// A scan on the worker thread; a loaded machine (sanitizers, a shared CI
// runner) can take several seconds for it.
constexpr int kScanWait = 30000;

// A KaLaunch whose scanner library is library (the system's by default).
LaunchFixture WithScanner(const std::string& library = canvora::platform::kSaneSystemLibrary) {
    canvora::launcher::testing::UseTestScanner();
    return LaunchFixture({}, [library](StartOptions& options) { options.scannerLibrary = library; });
}

}  // namespace

class LaunchScanTest : public QObject {
    Q_OBJECT
private slots:
    void EachScanOpensADocumentAndTheWindowStays();
    void AFailedScanClosesEverythingDown();
    void ClosingDuringAScanSaysNothing();
    void SelectSourceKeepsTheChosenDevice();
    void ADeviceThatCannotOpenSaysSo();
};

void LaunchScanTest::EachScanOpensADocumentAndTheWindowStays() {
    LaunchFixture launch = WithScanner();
    QVERIFY(launch.started);
    CommandRouter& commands = launch.Frame().Commands();
    commands.Refresh();
    QVERIFY(commands.Action(commands::kFileAcquire)->isEnabled());
    QVERIFY(commands.Action(commands::kFileSelectSource)->isEnabled());
    QCOMPARE(launch.app->Scanner().State(), kScanUnloaded);

    QVERIFY(commands.Run(commands::kFileAcquire));
    ScanWindow* window = launch.app->ScanningWindow();
    QVERIFY(window && window->isVisible());
    QCOMPARE(launch.app->Scanner().State(), kScanWindowShown);
    commands.Refresh();
    QVERIFY2(!commands.Action(commands::kFileSelectSource)->isEnabled(), "only in the first state");
    QCOMPARE(window->ModeBox()->currentText(), QString("Gray"));

    // Colour, then a scan: a new modified document of 78 x 59 pixels.
    window->ModeBox()->setCurrentIndex(window->ModeBox()->findText("Color"));
    emit window->ModeBox()->activated(window->ModeBox()->currentIndex());
    window->ScanButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(launch.Documents(), std::size_t{1}, kScanWait);
    ImageDocument& first = launch.Frame().ActiveView()->Document();
    QCOMPARE(first.Width(), 78);
    QCOMPARE(first.Height(), 59);
    QVERIFY(first.IsModified());
    QVERIFY(first.Path().empty());
    // The request held the scan only until the document copied it.
    QCOMPARE(launch.app->NewRequest().kind, NewDocumentRequest::kNone);
    QVERIFY(launch.app->NewRequest().packedBitmap.empty());
    QTRY_VERIFY_WITH_TIMEOUT(window->ScanButton()->isEnabled(), kScanWait);
    QVERIFY(window->isVisible());

    // A second scan at 100 dpi: a second document.
    window->ResolutionBox()->setCurrentIndex(window->ResolutionBox()->findData(100));
    emit window->ResolutionBox()->activated(window->ResolutionBox()->currentIndex());
    window->ScanButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(launch.Documents(), std::size_t{2}, kScanWait);
    QCOMPARE(launch.Frame().ActiveView()->Document().Width(), 157);
    QTRY_VERIFY_WITH_TIMEOUT(window->ScanButton()->isEnabled(), kScanWait);

    // Close: state 1, the window gone, Select Source offered again.
    QTest::mouseClick(window->CloseButton(), Qt::LeftButton);
    QCOMPARE(launch.app->Scanner().State(), kScanUnloaded);
    QTRY_VERIFY(!launch.app->ScanningWindow());
    commands.Refresh();
    QVERIFY(commands.Action(commands::kFileSelectSource)->isEnabled());
    QCOMPARE(launch.Documents(), std::size_t{2});
    QVERIFY(launch.messages.Messages().empty());
}

void LaunchScanTest::AFailedScanClosesEverythingDown() {
    LaunchFixture launch = WithScanner();
    QVERIFY(launch.Frame().Commands().Run(commands::kFileAcquire));
    QVERIFY(launch.app->Scanner().SetOption("read-return-value", "SANE_STATUS_IO_ERROR"));
    launch.app->ScanningWindow()->ScanButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(launch.app->Scanner().State(), kScanUnloaded, kScanWait);
    QTRY_VERIFY(!launch.app->ScanningWindow());
    QCOMPARE(launch.Documents(), std::size_t{0});
    QCOMPARE(launch.messages.Messages().size(), std::size_t{1});
    QCOMPARE(launch.messages.Messages().back().text, StringText(strings::kDeviceNotReady));
    // Acquire again opens a fresh session.
    QVERIFY(launch.Frame().Commands().Run(commands::kFileAcquire));
    QCOMPARE(launch.app->Scanner().State(), kScanWindowShown);
}

void LaunchScanTest::ClosingDuringAScanSaysNothing() {
    LaunchFixture launch = WithScanner();
    QVERIFY(launch.Frame().Commands().Run(commands::kFileAcquire));
    // A slow device, so the scan is still reading when the window closes.
    QVERIFY(launch.app->Scanner().SetOption("read-limit", "true"));
    QVERIFY(launch.app->Scanner().SetOption("read-delay", "true"));
    QVERIFY(launch.app->Scanner().SetOption("read-delay-duration", "200000"));
    ScanWindow* window = launch.app->ScanningWindow();
    window->ScanButton()->click();
    QVERIFY(launch.app->Scanner().Scanning());
    window->CloseButton()->click();
    QCOMPARE(launch.app->Scanner().State(), kScanUnloaded);
    QTRY_VERIFY(!launch.app->ScanningWindow());
    // The stopped scan's late answer has been delivered and dropped.
    QTest::qWait(300);
    QVERIFY(launch.messages.Messages().empty());
    QCOMPARE(launch.Documents(), std::size_t{0});
}

void LaunchScanTest::SelectSourceKeepsTheChosenDevice() {
    LaunchFixture launch = WithScanner();
    QStringList listed;
    QTimer::singleShot(0, [&listed] {
        auto* list = QApplication::activeModalWidget()->findChild<QListWidget*>();
        for (int i = 0; i < list->count(); ++i) listed << list->item(i)->text();
        list->setCurrentRow(1);
        qobject_cast<QDialog*>(QApplication::activeModalWidget())->accept();
    });
    QVERIFY(launch.Frame().Commands().Run(commands::kFileSelectSource));
    QCOMPARE(listed.size(), 2);
    QVERIFY(listed[1].contains("test:1"));
    QCOMPARE(launch.app->Scanner().ChosenDevice(), std::string("test:1"));
    QCOMPARE(launch.app->Scanner().State(), kScanUnloaded);
    QVERIFY(launch.Frame().Commands().Run(commands::kFileAcquire));
    QCOMPARE(launch.app->Scanner().State(), kScanWindowShown);
}

void LaunchScanTest::ADeviceThatCannotOpenSaysSo() {
    LaunchFixture launch = WithScanner(canvora::launcher::testing::FakeScannerLibrary());
    QVERIFY(launch.Frame().Commands().Run(commands::kFileAcquire));
    QCOMPARE(launch.messages.Messages().size(), std::size_t{1});
    QCOMPARE(launch.messages.Messages().back().text, StringText(strings::kDeviceNotReady));
    QCOMPARE(launch.app->Scanner().State(), kScanUnloaded);
    QVERIFY(!launch.app->ScanningWindow());
}

QTEST_MAIN(LaunchScanTest)
#include "launch_scan_test.moc"
