// main as a filter of a row-callback image editor: the editor hands over a
// 24-bit picture with two row procedures, one that delivers rows of the
// source and one that takes rows of the result. Row 0 is the picture's top
// row; row bytes are blue, green, red, as an Image keeps them.
#pragma once

namespace canvora::host {
class CMainApp;
}

namespace canvora::host::rows {

struct LineImageInfo {
    int width;
    int height;
    int bitsPerPixel;  // 24 only
};

// (row, first x, last x, the row's bytes, 0); the result is not used.
using LineProc = int (*)(int y, int firstX, int lastX, unsigned char* row, int zero);

// A cell whose first word is the procedure.
struct LineProcCell {
    LineProc proc;
};

inline constexpr char kFilterTitle[] = "Canvora Atelier 5";

// FilterProc's work: 1 when the main dialog ended with OK (the painting has
// gone through the put procedure), else 0; without the info, a cell or its
// procedure, or with a depth other than 24 bits or no rows, 0 without a
// dialog or message.
int RunRowFilter(CMainApp& app, const LineImageInfo* info, const LineProcCell* put, const LineProcCell* get) noexcept;

// FilterGetTitle's work: the title and the numbers 0 and 10; 1.
int RowFilterTitle(char* title, int* first, int* second);

}  // namespace canvora::host::rows
