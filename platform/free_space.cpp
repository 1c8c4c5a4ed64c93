/*
 * Climbs to the nearest existing folder and asks its file system for the room left.
 */
#include "platform/free_space.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace canvora::platform {

std::int64_t FreeBytesNear(const std::string& folder) {
    std::error_code error;
    std::filesystem::path at = folder.empty() ? std::filesystem::path(".") : std::filesystem::path(folder);
    // For /data/new/a with only /data present, this stops at /data.
    while (!std::filesystem::exists(at, error) && at.has_parent_path() && at.parent_path() != at)
        at = at.parent_path();
    const std::filesystem::space_info space = std::filesystem::space(at, error);
    if (error) return 0;
    // Capped so that a huge count cannot turn negative.
    return static_cast<std::int64_t>(std::min<std::uintmax_t>(space.available, INT64_MAX));
}

}  // namespace canvora::platform
