// The regular files directly in a folder, by name, as the program folder's
// description files are found.
#pragma once

#include <string>
#include <vector>

namespace canvora::platform {

// Names (no folder) of the regular files in folder, links followed, in the
// order the system lists them; empty when the folder cannot be read.
std::vector<std::string> RegularFileNamesIn(const std::string& folder);

}  // namespace canvora::platform
