#include "host/ui/dialog_button.h"

#include <QPushButton>

#include "host/dialogs/dialog_strings.h"

namespace canvora::host::ui {

namespace {

bool CanDraw(const launcher::widgets::ActFaceSupply* supply) {
    return supply && supply->library && supply->library->Loaded();
}

}  // namespace

QAbstractButton* MakeDialogButton(int controlId, const char* picture, const QString& text,
                                  const launcher::widgets::ActFaceSupply* supply, QWidget* parent) {
    QAbstractButton* button = nullptr;
    if (CanDraw(supply)) {
        auto* act = new launcher::widgets::ActButton(parent);
        launcher::ActButtonLook look;
        look.picture = picture;
        act->SetAct(look, supply);
        button = act;
    } else {
        auto* plain = new QPushButton(text, parent);
        plain->setAutoDefault(false);
        button = plain;
    }
    button->setObjectName(QString::number(controlId));
    button->setToolTip(QString::fromUtf8(DialogString(controlId)));
    button->setAccessibleName(text);
    return button;
}

void SetButtonBackground(QAbstractButton* button, const char* picture, const Image* background, ImageRect place,
                         const launcher::widgets::ActFaceSupply* supply) {
    auto* act = qobject_cast<launcher::widgets::ActButton*>(button);
    if (!act || !CanDraw(supply)) return;
    launcher::ActButtonLook look;
    look.picture = picture;
    look.background = background;
    look.place = place;
    act->SetAct(look, supply, act->Active());
}

}  // namespace canvora::host::ui
