#include "host/ui/dialog_button.h"

#include "host/dialogs/dialog_strings.h"

namespace canvora::host::ui {

QPushButton* MakeDialogButton(int controlId, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::number(controlId));
    button->setToolTip(QString::fromUtf8(DialogString(controlId)));
    button->setAutoDefault(false);
    return button;
}

}  // namespace canvora::host::ui
