// The text bar and text stamping on the offscreen platform: an empty message
// draws nothing, a message lands bottom-left with its effects, the Text
// command's overlay follows the bar, Enter keeps the bar open, and a second
// view of the same size draws its own overlay.
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include "imaging/image_access.h"
#include "launcher/core/command_table.h"
#include "launcher/ui/command_router.h"
#include "launcher/ui/tests/launch_fixture.h"
#include "launcher/ui/text_bar.h"
#include "launcher/ui/text_render.h"

using namespace canvora::launcher;
using namespace canvora::launcher::ui;
using canvora::imaging::ImageAccess;
using canvora::launcher::ui::testing::LaunchFixture;

namespace {

// A white 24-bit picture.
void White(Image& picture, int width, int height) {
    if (!picture.Create(width, height, 24) || !picture.Fill(255, 255, 255)) qFatal("no picture");
}

// How many pixels of display column range [x0, x1) differ from white.
int Marked(Image& picture, int x0, int x1) {
    ImageAccess<Image> access(&picture);
    int marked = 0;
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* row = access.Row(y);
        for (int x = x0; x < x1; ++x) marked += row[x * 3] != 255 || row[x * 3 + 1] != 255 || row[x * 3 + 2] != 255;
    }
    return marked;
}

std::vector<std::uint8_t> Bytes(const Image& picture) {
    ImageAccess<const Image> access(&picture);
    const std::uint8_t* bits = access.Bits();
    return {bits, bits + static_cast<std::size_t>(picture.rowBytes) * picture.height};
}

}  // namespace

class LaunchTextTest : public QObject {
    Q_OBJECT
private slots:
    void TheMessageIsStampedBottomLeftWithItsEffects();
    void TheTextOverlayFollowsTheBarInEveryView();
};

void LaunchTextTest::TheMessageIsStampedBottomLeftWithItsEffects() {
    LaunchSettings settings;
    settings.fontFace = "DejaVu Sans";
    Image picture;
    White(picture, 400, 60);
    settings.textMessage.clear();
    QVERIFY(!RenderText(picture, settings));
    QCOMPARE(Marked(picture, 0, 400), 0);

    // A wide target: the text at full height from the left edge; the right stays white.
    settings.textMessage = "Ab";
    settings.textColor = 0x0000FF;  // red
    settings.textShade = 0;
    settings.textShadow = 0;
    QVERIFY(RenderText(picture, settings));
    QVERIFY(Marked(picture, 0, 60) > 100);
    QCOMPARE(Marked(picture, 300, 400), 0);
    const std::vector<std::uint8_t> plain = Bytes(picture);
    // Pure red and white only where the text is opaque; the shadow and emboss add other colours.
    Image effects;
    White(effects, 400, 60);
    settings.textShade = 1;
    settings.textShadow = 5;
    QVERIFY(RenderText(effects, settings));
    QVERIFY(Bytes(effects) != plain);
    int dark = 0;
    {
        ImageAccess<Image> access(&effects);
        for (int y = 0; y < effects.height; ++y)
            for (int x = 0; x < 150; ++x) {
                const std::uint8_t* p = access.Row(y, x);
                dark += p[0] < 100 && p[1] < 100 && p[2] < 100;  // the shadow's grey-black
            }
    }
    QVERIFY(dark > 0);
}

void LaunchTextTest::TheTextOverlayFollowsTheBarInEveryView() {
    LaunchFixture launch;
    launch.app->Settings().fontFace = "DejaVu Sans";
    CommandRouter& commands = launch.Frame().Commands();
    LaunchView& first = launch.OpenView("a.png", 160, 90);
    QVERIFY(!commands.Action(commands::kViewTextBar)->isChecked());
    QVERIFY(commands.Run(commands::kEditText));
    QCOMPARE(first.Overlay(), LaunchView::kTextPending);
    const Image* overlay = first.OverlayPicture();
    QVERIFY(overlay && overlay->valid);
    QCOMPARE(overlay->width, 160);
    TextBar* bar = launch.app->TextBarWindow();
    QVERIFY(bar && bar->isVisible());
    commands.Refresh();
    QVERIFY(commands.Action(commands::kViewTextBar)->isChecked());
    const std::vector<std::uint8_t> before = Bytes(*overlay);

    // A new message draws again at once; Enter leaves the bar open.
    QTest::keyClicks(bar->MessageEdit(), "!");
    QCOMPARE(launch.app->Settings().textMessage, std::string("Canvora Atelier!"));
    QVERIFY(Bytes(*first.OverlayPicture()) != before);
    QTest::keyClick(bar->MessageEdit(), Qt::Key_Return);
    QVERIFY(bar->isVisible());
    bar->TransparentBox()->click();
    QCOMPARE(launch.app->Settings().textOpacity, 160);

    // A second view of the same size and corner draws its own overlay.
    LaunchView& second = launch.OpenView("b.png", 160, 90);
    QVERIFY(&second != &first);
    QVERIFY(commands.Run(commands::kEditText));
    QVERIFY(second.OverlayPicture() && second.OverlayPicture()->valid);
    QCOMPARE(Bytes(*second.OverlayPicture()), Bytes(*first.OverlayPicture()));

    QVERIFY(commands.Run(commands::kViewTextBar));
    QVERIFY(!bar->isVisible());
}

QTEST_MAIN(LaunchTextTest)
#include "launch_text_test.moc"
