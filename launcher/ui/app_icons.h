// KaLaunch's pictures for the window manager and the splash: icon 128 (the
// application icon, embedded as PNGs "ICON" "128-<size>"), icon 191 (the
// same with a busy badge, while a batch runs) and bitmap 190, the splash's
// product mark, which is the application icon's drawing.
#pragma once

#include <QIcon>

namespace canvora::launcher::ui {

// Every embedded size; an empty icon when the program carries none.
QIcon ApplicationIcon();
// normal at each of its sizes with an hourglass badge in its upper right
// quarter, drawn at that size so it stays sharp.
QIcon BusyIcon(const QIcon& normal);
// The product mark at its 64 pixels and the larger sizes for dense screens.
QIcon ProductMark();

}  // namespace canvora::launcher::ui
