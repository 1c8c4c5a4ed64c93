// Replacing a file's contents so that a reader sees the old file or the new
// one, never half of either: a crash or a full disk leaves the old file whole.
#pragma once

#include <string>

namespace canvora::platform {

// Writes text to a new file beside path, flushes it to the disk and renames
// it over path (keeping an existing file's permissions; a symbolic link at
// path is kept and its target replaced). False, with path untouched and no
// temporary file left, when any step fails.
bool ReplaceFileContents(const std::string& path, const std::string& text);

// The folder holding the file at path ("." for a bare name, "/" at the top).
std::string FolderOfFile(const std::string& path);

}  // namespace canvora::platform
