// Tooltips keyed by control ID: every child of a dialog named by its control
// ID shows the string-table entry of that number, when the table has one.
#pragma once

class QWidget;

namespace canvora::host::ui {

void ApplyControlTooltips(QWidget* dialog);

}  // namespace canvora::host::ui
