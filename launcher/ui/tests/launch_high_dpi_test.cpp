// KaLaunch on a screen of two device pixels per logical pixel: Actual mode
// shows a picture pixel per logical pixel, Full mode's reduced copy is made
// at device pixels (a picture that fits the device pixels is never reduced),
// and the ground's tile and strip are laid at device pixels.
#include <QMdiArea>
#include <QScrollBar>
#include <QTest>

#include "launcher/core/command_table.h"
#include "launcher/core/ground_pictures.h"
#include "launcher/ui/command_router.h"
#include "launcher/ui/launch_view.h"
#include "launcher/ui/mdi_ground.h"
#include "launcher/ui/tests/launch_fixture.h"

using namespace canvora::launcher;
using namespace canvora::launcher::ui;
using canvora::launcher::ui::testing::LaunchFixture;

namespace {

// One-pixel black and white squares, kept for comparing: any scaling shows.
struct Checker {
    Image picture;
    std::string path;
};
std::unique_ptr<Checker> WriteChecker(LaunchFixture& launch, int side) {
    auto checker = std::make_unique<Checker>();
    canvora::imaging::testing::MakePicture(checker->picture, side, side, 24, [](int x, int y, std::uint8_t* p) {
        p[0] = p[1] = p[2] = (x + y) % 2 ? 255 : 0;
    });
    checker->path = launch.pictures / "checker.png";
    canvora::imgio::ImgioWriteImage(CANVORA_PROGRAM_DIR, checker->path.c_str(), &checker->picture, nullptr, nullptr,
                                    0, 95);
    return checker;
}


// Device pixels of the w x h top-left part of shown that differ from picture
// pixel (x / scale, y / scale).
int Differing(const QImage& shown, const Image& picture, int w, int h, int scale) {
    int off = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            off += qRed(shown.pixel(x, y)) != canvora::imaging::testing::DisplayPixel(picture, x / scale, y / scale)[2];
    return off;
}

}  // namespace

class LaunchHighDpiTest : public QObject {
    Q_OBJECT
private slots:
    void ActualModeShowsAPicturePixelPerLogicalPixel();
    void FullModeDrawsAPictureThatFitsTheDevicePixelsUnreduced();
    void TheGroundIsLaidAtDevicePixels();
};

void LaunchHighDpiTest::ActualModeShowsAPicturePixelPerLogicalPixel() {
    LaunchFixture launch;
    QCOMPARE(launch.Frame().devicePixelRatioF(), 2.0);
    launch.Frame().resize(1000, 800);
    const auto checker = WriteChecker(launch, 300);
    QVERIFY(launch.app->OpenDocumentFile(checker->path));
    LaunchView& view = *launch.Frame().ActiveView();
    QVERIFY(launch.Frame().Commands().Run(commands::kViewActualSize));
    LaunchFixture::SetClientSize(view, 150, 100);
    const QImage shown = view.viewport()->grab().toImage();
    QCOMPARE(shown.size(), QSize(300, 200));
    QCOMPARE(Differing(shown, checker->picture, 300, 200, 2), 0);
}

void LaunchHighDpiTest::FullModeDrawsAPictureThatFitsTheDevicePixelsUnreduced() {
    LaunchFixture launch;
    launch.Frame().resize(1000, 800);
    const auto checker = WriteChecker(launch, 300);
    QVERIFY(launch.app->OpenDocumentFile(checker->path));
    LaunchView& view = *launch.Frame().ActiveView();
    QVERIFY(view.IsFull());
    // 300 picture pixels into 150 logical, 300 device pixels: every square survives.
    LaunchFixture::SetClientSize(view, 150, 150);
    const QImage shown = view.viewport()->grab().toImage();
    QCOMPARE(view.Displayed(), (LayoutRect{0, 0, 150, 150}));
    QCOMPARE(shown.size(), QSize(300, 300));
    QCOMPARE(Differing(shown, checker->picture, 300, 300, 1), 0);
}

void LaunchHighDpiTest::TheGroundIsLaidAtDevicePixels() {
    LaunchFixture launch;
    Image tile, strip;
    LoadGroundTile(CANVORA_PROGRAM_DIR, std::string(CANVORA_PROGRAM_DIR) + "/" + kGroundFileName, tile);
    QVERIFY(MakeGroundStrip(tile, strip));
    const QImage ground = launch.Frame().Ground().viewport()->grab().toImage();
    QCOMPARE(ground.devicePixelRatio(), 2.0);
    const auto colour = [](Image& picture, int x, int row) {
        const auto bytes = canvora::imaging::testing::DisplayPixel(picture, x, row);
        return QColor(bytes[2], bytes[1], bytes[0]);
    };
    // Device row 19 is the strip's last row, device row 20 the tile's first.
    for (const int x : {0, 7, tile.width + 1}) {
        QCOMPARE(ground.pixelColor(x, kGroundStripRows - 1), colour(strip, x % tile.width, kGroundStripRows - 1));
        QCOMPARE(ground.pixelColor(x, kGroundStripRows), colour(tile, x % tile.width, 0));
        QCOMPARE(ground.pixelColor(x, kGroundStripRows + 1), colour(tile, x % tile.width, 1));
    }
}

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    LaunchHighDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "launch_high_dpi_test.moc"
