// Datasweep's question before anything is removed.
#pragma once

#include <QString>

namespace canvora::datasweep {

// Shows text with Yes and No (a QApplication must exist); true for Yes. No is
// the default button, so a stray Enter removes nothing.
bool AskYesNo(const QString& caption, const QString& text);

}  // namespace canvora::datasweep
