// The cursors a picture window shows for each hit type: the system's arrows
// for moving and sizing, and the program's own cross-hair for a new
// selection and open hand for drag-scrolling.
#pragma once

#include <QCursor>

namespace canvora::launcher::ui {

QCursor CursorForHit(int hitType);

}  // namespace canvora::launcher::ui
