// The batch dialog's check of the output folder before a batch starts:
// a missing folder is created (after the user agrees) with all its levels,
// and a test file is written into it and deleted again. Nothing changes the
// program's current directory; a relative folder is refused.
#pragma once

#include <string>

namespace canvora::launcher::ui {

// The name of the file the write test creates (a free _DupN name when one
// of that name exists, which is left alone).
inline constexpr char kWriteTestName[] = "writetest.tst";

// True when the folder exists (or was created) and a file could be written
// in it; otherwise its message was shown ("Error in folder designation.",
// "Cannot create folder.", "Cannot save file in the output folder...") or
// the user declined to create it.
bool CheckOutputFolder(const std::string& folder);

}  // namespace canvora::launcher::ui
