// One KaLaunch per user, across processes: a second start hands its pictures
// to the first and ends; the lock of a first start that was killed is taken
// over by the next.
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include "launcher/ui/single_instance.h"
#include "platform/testing/temp_folder.h"
#include "support/settings/testing/temp_home.h"

using canvora::launcher::ui::SingleInstance;
using canvora::platform::testing::TempFolder;

// Lets the signal's argument be held in a QVariant, which is how QSignalSpy keeps it.
Q_DECLARE_METATYPE(std::vector<std::string>)

namespace {

// In milliseconds. The waits end as soon as their condition holds, so a high limit costs time only
// when something fails.
constexpr int kStartMs = 20000;  // a sanitized KaLaunch starts slowly

// KaLaunch of the build, on the offscreen platform, with its home and runtime folder.
struct KaLaunchProcess {
    KaLaunchProcess(const std::string& home, const std::string& runtime, const std::string& working,
                    const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("HOME", QString::fromStdString(home));
        environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime));
        // With these two unset the defaults below HOME apply. Inherited values would lead the
        // program to the real user's folders.
        environment.remove("XDG_DATA_HOME");
        environment.remove("XDG_CONFIG_HOME");
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(QString::fromStdString(working));
        // Returns without waiting for the program to run; each test waits for the state it needs.
        process.start(QString(CANVORA_PROGRAM_DIR) + "/KaLaunch", arguments);
    }
    // Also runs when a check fails halfway, so no KaLaunch stays behind. The temporary folders are
    // declared earlier in each test and so are removed only after the process has ended.
    ~KaLaunchProcess() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(kStartMs);
        }
    }
    QProcess process;
};

}  // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT
private slots:
    // Registers the type at run time, before a spy is made on the signal that carries it.
    void initTestCase() { qRegisterMetaType<std::vector<std::string>>(); }
    void ASecondStartHandsItsPicturesOverAndEnds();
    void ASecondKaLaunchEndsWhileTheFirstRuns();
    void TheLockOfAKilledFirstStartIsTakenOver();
};

void SingleInstanceTest::ASecondStartHandsItsPicturesOverAndEnds() {
    canvora::support::testing::TempHome home;
    TempFolder runtime("canvora-runtime");
    TempFolder pictures("canvora-pictures");
    SingleInstance first(QString::fromStdString(runtime.Path()));
    QVERIFY(first.Claim());
    // Connected before the second start, so that no hand-over can be missed.
    QSignalSpy handed(&first, &SingleInstance::HandedOver);

    KaLaunchProcess second(home.Path(), runtime.Path(), pictures.Path(), {"photo.jpg", "/elsewhere/%s%2.png"});
    // This wait does not run the event loop, so the second start has to finish without an answer
    // from the first. The signal comes only during the QTRY_COMPARE below.
    QVERIFY(second.process.waitForFinished(kStartMs));
    QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.process.exitCode(), 0);
    QTRY_COMPARE(handed.count(), 1);
    // Paths made absolute where they were given, names as they are.
    QCOMPARE(handed.at(0).at(0).value<std::vector<std::string>>(),
             (std::vector<std::string>{pictures / "photo.jpg", "/elsewhere/%s%2.png"}));
}

void SingleInstanceTest::ASecondKaLaunchEndsWhileTheFirstRuns() {
    canvora::support::testing::TempHome home;
    TempFolder runtime("canvora-runtime");
    KaLaunchProcess first(home.Path(), runtime.Path(), runtime.Path(), {});
    QVERIFY(first.process.waitForStarted(kStartMs));
    // waitForStarted says only that the process exists. The socket file shows that it has got as
    // far as taking hand-overs.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(SingleInstance::SocketPath(QString::fromStdString(runtime.Path()))),
                             kStartMs);
    KaLaunchProcess second(home.Path(), runtime.Path(), runtime.Path(), {"/no/such/picture.png"});
    QVERIFY(second.process.waitForFinished(kStartMs));
    // The picture does not exist, yet the second start ends with 0: its part is done once the path
    // is handed over.
    QCOMPARE(second.process.exitCode(), 0);
    QCOMPARE(first.process.state(), QProcess::Running);
}

void SingleInstanceTest::TheLockOfAKilledFirstStartIsTakenOver() {
    canvora::support::testing::TempHome home;
    TempFolder runtime("canvora-runtime");
    const QString folder = QString::fromStdString(runtime.Path());
    {
        KaLaunchProcess killed(home.Path(), runtime.Path(), runtime.Path(), {});
        QVERIFY(killed.process.waitForStarted(kStartMs));
        // Killed any earlier, the process might not hold the lock yet, and there would be nothing
        // to take over.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(SingleInstance::SocketPath(folder)), kStartMs);
        killed.process.kill();
        // The process must really be gone before the next claim, or the lock would still have a
        // living owner.
        QVERIFY(killed.process.waitForFinished(kStartMs));
    }
    QVERIFY(QFileInfo::exists(SingleInstance::LockPath(folder)));  // left behind
    SingleInstance next(folder);
    QVERIFY(next.Claim());
    // And it listens where the killed one did.
    QSignalSpy handed(&next, &SingleInstance::HandedOver);
    // Succeeds only if the new instance listens on its own socket, as the killed one may have left
    // its socket file in the same place.
    QVERIFY(SingleInstance::HandOver(folder, {"/a.png"}, 5000));
    QTRY_COMPARE(handed.count(), 1);
}

// A QCoreApplication is enough here, since the windows belong to the child processes.
QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "single_instance_test.moc"
