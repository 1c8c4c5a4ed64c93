// Where main's windows lie: the work area they may use, and the rectangle
// Main.ini keeps for each under its section (WindowX0, WindowY0 the frame's
// position, WindowXL, WindowYL the size the window's own rule names).
#pragma once

#include <QRect>
#include <string>

#include "host/layout/saved_window.h"
#include "imaging/scale/image_rect.h"

class QWidget;

namespace canvora::host::ui {

inline ImageRect FromQRect(const QRect& r) { return {r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }
inline QRect ToQRect(ImageRect r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

// The work area of widget's screen, else the primary screen's.
ImageRect WorkAreaOf(const QWidget* widget);

// The stored rectangle (0 for what is missing or without a file).
SavedWindow ReadSavedWindow(const std::string& iniPath, const char* section);

// Stores window's normal position and its client size, less heightLess
// (the main dialog keeps its client below the menu bar).
void WriteSavedWindow(const QWidget& window, const std::string& iniPath, const char* section, int heightLess = 0);

}  // namespace canvora::host::ui
