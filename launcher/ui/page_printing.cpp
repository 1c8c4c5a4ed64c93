/*
 * Measures a printer's page for the layout code, draws the finished layout and asks for a printer
 * through a replaceable function. PrinterMeasures supplies the page's size, from which a
 * PrintLayout can be computed; DrawPage then uses that layout's rectangles directly as device
 * coordinates, so it does no scaling between devices.
 */
#include "launcher/ui/page_printing.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>
#include <utility>

namespace canvora::launcher::ui {

namespace {

// The print dialog with what one page of one picture needs: no selection or
// page range; printing to a file only when no printer stands ready, so a
// PDF can always be written.
bool RunPrintDialog(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintShowPageSize;
    if (QPrinterInfo::defaultPrinter().isNull()) options |= QAbstractPrintDialog::PrintToFile;
    dialog.setOptions(options);
    return dialog.exec() == QDialog::Accepted;
}

// Holds the installed chooser, which is empty until SetPrinterChooser stores one; an empty one
// makes ChoosePrinter use the print dialog.
PrinterChooser& CurrentChooser() {
    static PrinterChooser chooser;
    return chooser;
}

}  // namespace

PageMeasures PrinterMeasures(const QPrinter& printer, int imageWidth, int imageHeight) {
    const QPageLayout page = printer.pageLayout();
    // Depends on the printer's current page and resolution, so measures taken before the user
    // changes these settings no longer match.
    const QRect pixels = page.paintRectPixels(printer.resolution());
    const QRectF millimetres = page.paintRect(QPageLayout::Millimeter);
    // Rounds to the nearest millimetre where a plain cast would cut: 209.97 becomes 210, not 209.
    return MakePageMeasures(static_cast<int>(std::lround(millimetres.width())),
                            static_cast<int>(std::lround(millimetres.height())), pixels.width(), pixels.height(),
                            imageWidth, imageHeight);
}

bool DrawPage(QPaintDevice& device, const QImage& picture, const PrintLayout& layout) {
    if (picture.isNull()) return false;
    QPainter painter;
    if (!painter.begin(&device)) return false;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const LayoutRect& r : PrintedPictures(layout))
        painter.drawImage(QRect(r.left, r.top, r.Width(), r.Height()), picture);
    // end reports whether painting could be finished, so a failure at this late point also returns
    // false.
    return painter.end();
}

PrinterChooser SetPrinterChooser(PrinterChooser chooser) { return std::exchange(CurrentChooser(), std::move(chooser)); }

bool ChoosePrinter(QWidget* parent, QPrinter& printer) {
    const PrinterChooser& chooser = CurrentChooser();
    return chooser ? chooser(parent, printer) : RunPrintDialog(parent, printer);
}

}  // namespace canvora::launcher::ui
