// Printing a picture on one page as the page layout says: the printer's
// printable area as layout measures, one function that draws the page onto
// any paint device (a printer, a PDF writer, an image), and the seam the
// Print command asks for a printer through (tests put a script there).
#pragma once

#include <QImage>
#include <functional>

#include "launcher/core/page_layout.h"

class QPaintDevice;
class QPrinter;
class QWidget;

namespace canvora::launcher::ui {

// The printable area in millimetres and device pixels, with the picture's size.
PageMeasures PrinterMeasures(const QPrinter& printer, int imageWidth, int imageHeight);

// Every copy of picture, stretched to its rectangle; the device's pixels
// are the layout's (for a printer: the printable area's, from its corner).
// False when the device refused to be painted on (a file it cannot write).
bool DrawPage(QPaintDevice& device, const QImage& picture, const PrintLayout& layout);

// Lets the user choose a printer and its settings; false when cancelled.
using PrinterChooser = std::function<bool(QWidget* parent, QPrinter& printer)>;
// Puts a chooser in place (empty restores the print dialog) and returns the one it replaced.
PrinterChooser SetPrinterChooser(PrinterChooser chooser);
bool ChoosePrinter(QWidget* parent, QPrinter& printer);

}  // namespace canvora::launcher::ui
