/*
 * Reads the object name of a dialog's descendants as a decimal ID and sets the matching text as
 * tooltip; a name that isn't a positive number is passed over.
 */
#include "host/ui/control_tooltips.h"

#include <QWidget>

#include "host/dialogs/dialog_strings.h"

namespace canvora::host::ui {

void ApplyControlTooltips(QWidget* dialog) {
    for (QWidget* control : dialog->findChildren<QWidget*>()) {
        bool named = false;
        const int id = control->objectName().toInt(&named);
        if (!named || id <= 0) continue;
        const char* text = DialogString(id);
        // An empty entry leaves the tooltip the control already has.
        if (*text) control->setToolTip(QString::fromUtf8(text));
    }
}

}  // namespace canvora::host::ui
