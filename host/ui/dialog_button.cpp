/*
 * Makes dialog buttons in two forms, drawn ones when the supply has a loaded library and plain
 * push buttons otherwise, and returns both as QAbstractButton. The form is fixed when the button
 * is made. SetButtonBackground later tells the two apart by a cast and leaves a plain button as it
 * is.
 */
#include "host/ui/dialog_button.h"

#include <QPushButton>

#include "host/dialogs/dialog_strings.h"
#include "platform/resource_table.h"

namespace canvora::host::ui {

namespace {

bool CanDraw(const launcher::widgets::ActFaceSupply* supply) {
    // A null supply and a supply without a library both count as no renderer, so callers may pass
    // either.
    return supply && supply->library && supply->library->Loaded();
}

}  // namespace

launcher::widgets::ActFaceSupply MainFaceSupply(const act::ActLib* act, const std::string& moduleFolder) {
    launcher::widgets::ActFaceSupply supply;
    supply.library = act;
    supply.pictures = {&CanvoraFindResource, moduleFolder};
    supply.cache = {};
    return supply;
}

std::array<QAbstractButton*, 2> MakeHelpAndCancel(const launcher::widgets::ActFaceSupply* supply, QSize size,
                                                  QWidget* parent) {
    std::array<QAbstractButton*, 2> buttons{MakeDialogButton(513, "ACT_HELP2", "Help", supply, parent),
                                            MakeDialogButton(515, "ACT_CANCEL2", "Cancel", supply, parent)};
    for (QAbstractButton* button : buttons) button->resize(size);
    return buttons;
}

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
        // A push button inside a QDialog is auto-default unless told otherwise, and Enter would
        // then press it.
        plain->setAutoDefault(false);
        button = plain;
    }
    // The ID is readable again from the name: the main dialog's event filter and
    // ApplyControlTooltips both turn it back into a number.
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
    // Hands the button's present Active() back in, where MakeDialogButton leaves that argument at
    // its default.
    act->SetAct(look, supply, act->Active());
}

}  // namespace canvora::host::ui
