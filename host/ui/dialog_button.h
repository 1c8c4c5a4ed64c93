// The buttons of main's dialogs, made in one place: the ACT buttons both
// applications share, named by their control ID, or plain push buttons when
// no renderer can draw them (no Act.dl).
#pragma once

#include <QAbstractButton>
#include <array>
#include <string>

#include "launcher/widgets/act_button.h"

namespace canvora::host::ui {

// The faces of main's windows: act draws main's own pictures; no face cache
// (a face drawn over a background keeps no record of what it covers).
launcher::widgets::ActFaceSupply MainFaceSupply(const act::ActLib* act, const std::string& moduleFolder);

// picture: the button's ACT resource; supply: the owner's renderer, pictures
// and face cache (it outlives the button); background: the owner's picture
// under the button and its place in it, or none.
QAbstractButton* MakeDialogButton(int controlId, const char* picture, const QString& text,
                                  const launcher::widgets::ActFaceSupply* supply, QWidget* parent);
// A chooser's Help (513) and Cancel (515) buttons, of size.
std::array<QAbstractButton*, 2> MakeHelpAndCancel(const launcher::widgets::ActFaceSupply* supply, QSize size,
                                                  QWidget* parent);
// The owner's background changed (a new scene, a new place): an ACT button
// makes its faces over it again; a plain button has none.
void SetButtonBackground(QAbstractButton* button, const char* picture, const Image* background, ImageRect place,
                         const launcher::widgets::ActFaceSupply* supply);

}  // namespace canvora::host::ui
