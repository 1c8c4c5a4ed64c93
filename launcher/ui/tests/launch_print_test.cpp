// Page layout and printing on the offscreen platform: the Page Layout
// dialog's rules through its controls, Last.pl written only for a layout
// that fits, a page of six copies drawn into an image, a PDF print of one
// page of the paper's size, and a print cancelled, refused or done that
// leaves the view's display mode as it was.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QTest>

#include "launcher/core/command_table.h"
#include "launcher/core/launch_strings.h"
#include "launcher/core/message_text.h"
#include "launcher/core/tests/page_layout_grid.h"
#include "launcher/ui/command_router.h"
#include "launcher/ui/page_layout_dialog.h"
#include "launcher/ui/page_printing.h"
#include "launcher/ui/tests/launch_fixture.h"
#include "support/settings/ini_file.h"

using namespace canvora::launcher;
using namespace canvora::launcher::ui;
using canvora::launcher::ui::testing::LaunchFixture;
using canvora::support::IniFile;
using canvora::launcher::testing::Grid;

namespace {

// 200 x 280 mm at 10 pixels per mm, a 300 x 200 picture.
const PageMeasures kPage = MakePageMeasures(200, 280, 2000, 2800, 300, 200);

void Type(QLineEdit* edit, int value) { edit->setText(QString::number(value)); }

// The chooser the Print command asks: cancelled, or a PDF file at path.
struct ScriptedPrinter {
    explicit ScriptedPrinter(QString pdf) : path(std::move(pdf)) {
        previous = SetPrinterChooser([this](QWidget*, QPrinter& printer) {
            ++asked;
            if (path.isEmpty()) return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            printer.setPageSize(QPageSize(QPageSize::A4));
            return true;
        });
    }
    ~ScriptedPrinter() { SetPrinterChooser(previous); }
    QString path;
    int asked = 0;
    PrinterChooser previous;
};

int CountPages(const QByteArray& pdf) {
    int pages = 0;
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1))
        if (pdf.mid(at + 11, 1) != "s") ++pages;
    return pages;
}

}  // namespace

class LaunchPrintTest : public QObject {
    Q_OBJECT
private slots:
    void TheDialogFollowsItsRulesAndKeepsOnlyALayoutThatFits();
    void APageOfATwoByThreeGridShowsSixCopies();
    void APdfPrintIsOnePageOfThePaperSize();
    void PrintingCancelledRefusedOrDoneLeavesTheViewsMode();
};

void LaunchPrintTest::TheDialogFollowsItsRulesAndKeepsOnlyALayoutThatFits() {
    LaunchFixture launch;
    LaunchView& view = launch.OpenView("a.png", 300, 200);
    const std::string last = launch.app->LastPageLayoutPath();
    QVERIFY(!last.empty());
    {
        PageLayoutDialog dialog(nullptr, kPage, view.Document().CurrentImage(), last, launch.pictures.Path(), CANVORA_PROGRAM_DIR);
        // A first start: Max. Size, Maintain Aspect, the block edits off.
        QCOMPARE(dialog.SizeModeList()->currentIndex(), 0);
        QCOMPARE(dialog.PlacementList()->currentIndex(), 0);
        QCOMPARE(dialog.BlockWidthEdit()->text(), QString("200"));
        QVERIFY(!dialog.BlockWidthEdit()->isEnabled());
        QVERIFY(!dialog.RepeatBox()->isEnabled());
        // Maintain Aspect chosen in Max. Size: Custom Size, the block in the picture's proportions.
        emit dialog.PlacementList()->activated(0);
        QCOMPARE(dialog.SizeModeList()->currentIndex(), 1);
        QCOMPARE(dialog.BlockHeightEdit()->text(), QString("133"));
        QVERIFY(dialog.BlockWidthEdit()->isEnabled());
        // A width typed in Maintain Aspect moves the height.
        Type(dialog.BlockWidthEdit(), 60);
        QCOMPARE(dialog.BlockHeightEdit()->text(), QString("40"));
        QVERIFY(!dialog.ColumnsEdit()->isEnabled());
        dialog.RepeatBox()->click();
        QVERIFY(dialog.ColumnsEdit()->isEnabled());
        Type(dialog.ColumnsEdit(), 4);
        Type(dialog.RowsEdit(), 2);
        Type(dialog.SpacingXEdit(), 5);
        // 255 mm across: refused with its message, the dialog stays, no Last.pl.
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(launch.messages.Messages().size(), std::size_t{1});
        QCOMPARE(launch.messages.Messages().back().text, StringText(strings::kLayoutTooLarge));
        QVERIFY(!QFile::exists(QString::fromStdString(last)));
        Type(dialog.ColumnsEdit(), 3);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Result(), ComputeLayout(kPage, dialog.Choice()));
        QCOMPARE(dialog.Result().columns, 3);
        QCOMPARE(dialog.Result().offsetXPx, 50);
    }
    // The next dialog starts from the accepted layout; Max. Size switches it back.
    PageLayoutDialog again(nullptr, kPage, view.Document().CurrentImage(), last, launch.pictures.Path(), CANVORA_PROGRAM_DIR);
    QCOMPARE(again.ColumnsEdit()->text(), QString("3"));
    QVERIFY(again.RepeatBox()->isChecked());
    emit again.SizeModeList()->activated(0);
    QVERIFY(!again.RepeatBox()->isChecked());
    QCOMPARE(again.PlacementList()->currentIndex(), int(Placement::kCentered));
    QCOMPARE(again.BlockWidthEdit()->text(), QString("200"));
    // A .pl file saved and read back through the dialog's own file functions.
    const std::string saved = launch.pictures / "grid.pl";
    QVERIFY(again.SaveLayout(saved));
    PageLayoutDialog third(nullptr, kPage, view.Document().CurrentImage(), last, launch.pictures.Path(), CANVORA_PROGRAM_DIR);
    third.LoadLayout(saved);
    QCOMPARE(third.Choice(), again.Choice());

    // A Last.pl that cannot be written: the message, and the dialog stays.
    const std::string unwritable = launch.pictures / "no-such-folder/Last.pl";
    PageLayoutDialog lost(nullptr, kPage, view.Document().CurrentImage(), unwritable, launch.pictures.Path(),
                          CANVORA_PROGRAM_DIR);
    const std::size_t before = launch.messages.Messages().size();
    lost.accept();
    QCOMPARE(lost.result(), int(QDialog::Rejected));
    QCOMPARE(launch.messages.Messages().size(), before + 1);
    QCOMPARE(launch.messages.Messages().back().text, StringText(strings::kSaveFailed));
}

void LaunchPrintTest::APageOfATwoByThreeGridShowsSixCopies() {
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const PrintLayout layout = ComputeLayout(kPage, Grid(2, 3, 60, 40, 5));
    QImage page(2000, 2800, QImage::Format_RGB32);
    page.fill(Qt::white);
    QVERIFY(DrawPage(page, picture, layout));
    int red = 0;
    for (int y = 0; y < page.height(); y += 10)
        for (int x = 0; x < page.width(); x += 10) red += page.pixelColor(x, y) == QColor(Qt::red);
    QCOMPARE(red, 6 * 60 * 40);  // six blocks of 60 x 40 samples, nothing else
    const std::vector<LayoutRect> copies = PrintedPictures(layout);
    QCOMPARE(copies.size(), std::size_t{6});
    for (const LayoutRect& r : copies) {
        QCOMPARE(page.pixelColor(r.left, r.top), QColor(Qt::red));
        QCOMPARE(page.pixelColor(r.right - 1, r.bottom - 1), QColor(Qt::red));
        QCOMPARE(page.pixelColor(r.right + 10, r.top), QColor(Qt::white));  // the spacing stays blank
    }
    QImage none(10, 10, QImage::Format_RGB32);
    QVERIFY(!DrawPage(none, QImage(), layout));
}

void LaunchPrintTest::APdfPrintIsOnePageOfThePaperSize() {
    LaunchFixture launch;
    LaunchView& view = launch.OpenView("a.png", 300, 200);
    IniFile last(launch.app->LastPageLayoutPath());
    QVERIFY(WritePageLayout(last, Grid(2, 3, 60, 40, 5)));
    const QString pdf = QString::fromStdString(launch.pictures / "page.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QVERIFY(launch.app->PrintDocument(printer, view.Document()));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(CountPages(bytes), 1);
    const QRegularExpression a4(R"(/MediaBox \[0 0 595(\.0*)? 842(\.0*)?\])");
    QVERIFY2(a4.match(QString::fromLatin1(bytes)).hasMatch(), "an A4 page");
    QVERIFY(launch.messages.Messages().empty());
}

void LaunchPrintTest::PrintingCancelledRefusedOrDoneLeavesTheViewsMode() {
    LaunchFixture launch;
    LaunchView& view = launch.OpenView("a.png", 300, 200);
    CommandRouter& commands = launch.Frame().Commands();
    QVERIFY(commands.Action(commands::kFilePrint)->isEnabled());
    QVERIFY(commands.Action(commands::kFilePageLayout)->isEnabled());
    const QString pdf = QString::fromStdString(launch.pictures / "page.pdf");
    IniFile last(launch.app->LastPageLayoutPath());
    for (const bool full : {true, false}) {
        if (full) view.OnViewFull();
        else view.OnViewActualSize();
        {
            ScriptedPrinter cancelled{QString()};
            QVERIFY(commands.Run(commands::kFilePrint));
            QCOMPARE(cancelled.asked, 1);
            QCOMPARE(view.IsFull(), full);
        }
        ScriptedPrinter printer(pdf);
        // A layout wider than the paper: 3104, no page.
        QVERIFY(WritePageLayout(last, Grid(5, 1, 60, 40, 5)));
        QVERIFY(commands.Run(commands::kFilePrint));
        QCOMPARE(launch.messages.Messages().size(), std::size_t{1});
        QCOMPARE(launch.messages.Messages().back().text, StringText(strings::kPrintTooLarge));
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(view.IsFull(), full);
        launch.messages.Forget();
        // A layout that fits: one page, and the mode is still the one before.
        QVERIFY(WritePageLayout(last, Grid(2, 3, 60, 40, 5)));
        QVERIFY(commands.Run(commands::kFilePrint));
        QVERIFY(launch.messages.Messages().empty());
        QVERIFY(QFile::remove(pdf));
        QCOMPARE(view.IsFull(), full);
    }
}

QTEST_MAIN(LaunchPrintTest)
#include "launch_print_test.moc"
