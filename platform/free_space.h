// Room left on a disk, for the batch's check of its output folder.
#pragma once

#include <cstdint>
#include <string>

namespace canvora::platform {

// Bytes the user may still write on the file system of folder, or of its
// nearest existing folder up when folder does not exist yet (the current
// folder for an empty one); 0 when that cannot be told.
std::int64_t FreeBytesNear(const std::string& folder);

}  // namespace canvora::platform
