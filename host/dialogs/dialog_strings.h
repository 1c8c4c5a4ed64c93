// main's string table: the texts its dialogs show, keyed by number, and the
// tooltip of each control under the control's own ID.
#pragma once

#include <string>

namespace canvora::host {

// The text of string id; empty when the table has none.
const char* DialogString(int id);
// String id with one integer formatted into it ("%d").
std::string FormatDialogString(int id, int value);

}  // namespace canvora::host
