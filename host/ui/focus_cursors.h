// The focus-point editor's cursors, drawn here: draw a loop (173), move
// (174), size by a handle (175), turn (176) and delete (170, a point moved
// off the picture).
#pragma once

#include <QCursor>

namespace canvora::host::ui {

inline constexpr int kDeleteCursor = 170;
inline constexpr int kDrawCursor = 173;
inline constexpr int kMoveCursor = 174;
inline constexpr int kHandleCursor = 175;
inline constexpr int kRotateCursor = 176;

// The cursor of resource id; the arrow for any other.
QCursor FocusCursor(int id);

}  // namespace canvora::host::ui
