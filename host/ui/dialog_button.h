// The buttons of main's dialogs, made in one place: the ACT buttons both
// applications share, named by their control ID, or plain push buttons when
// no renderer can draw them (no Act.dl).
#pragma once

#include <QAbstractButton>

#include "launcher/widgets/act_button.h"

namespace canvora::host::ui {

// picture: the button's ACT resource; supply: the owner's renderer, pictures
// and face cache (it outlives the button); background: the owner's picture
// under the button and its place in it, or none.
QAbstractButton* MakeDialogButton(int controlId, const char* picture, const QString& text,
                                  const launcher::widgets::ActFaceSupply* supply, QWidget* parent);
// The owner's background changed (a new scene, a new place): an ACT button
// makes its faces over it again; a plain button has none.
void SetButtonBackground(QAbstractButton* button, const char* picture, const Image* background, ImageRect place,
                         const launcher::widgets::ActFaceSupply* supply);

}  // namespace canvora::host::ui
