// Replacing a file's contents so that a reader sees the old file or the new
// one, never half of either: a crash or a full disk leaves the old file whole.
#pragma once

#include <functional>
#include <string>

namespace canvora::platform {

// Calls write with the path of a new, empty temporary file beside path; when
// it returns true, flushes that file to the disk and renames it over path.
// False, with path untouched and no temporary file left, when write returns
// false (or throws, which passes on) or any other step fails. A file the
// caller may not write is not replaced; a replaced file keeps its owner, group
// and permission bits as far as the caller may set them. A symbolic link,
// dangling or not, keeps pointing at the file it names, which is written; a
// loop of links fails.
bool ReplaceFile(const std::string& path, const std::function<bool(const std::string& tempPath)>& write);

// ReplaceFile with text as the new contents.
bool ReplaceFileContents(const std::string& path, const std::string& text);

// The folder holding the file at path ("." for a bare name, "/" at the top).
std::string FolderOfFile(const std::string& path);

}  // namespace canvora::platform
