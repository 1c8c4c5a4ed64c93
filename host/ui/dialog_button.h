// The buttons of main's dialogs, made in one place: plain push buttons named
// by their control ID, until the drawn buttons the launcher shares take
// their place.
#pragma once

#include <QPushButton>

namespace canvora::host::ui {

QPushButton* MakeDialogButton(int controlId, const QString& text, QWidget* parent);

}  // namespace canvora::host::ui
