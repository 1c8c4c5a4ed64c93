// Where a deliverable lives: neighbours are found by file name next to it.
#pragma once

#include <string>

namespace canvora::platform {

// Folder (no trailing '/') of the shared object or program holding address.
std::string FolderOfAddress(const void* address);
// Folder of the running program (/proc/self/exe).
std::string ProgramFolder();
// path itself when absolute, else joined to the working folder.
std::string AbsolutePath(const std::string& path);
// folder + '/' + name.
std::string JoinPath(const std::string& folder, const std::string& name);
// What follows path's last '/' (all of path without one).
std::string FileNameOf(const std::string& path);

}  // namespace canvora::platform
