// The recent-file list of the File menu: the last ten pictures opened or
// saved, the newest first, kept in ka.ini's [Recent File List].
#pragma once

#include <array>
#include <string>
#include <vector>

#include "launcher/core/launch_settings.h"

namespace canvora::launcher {

class RecentFileList {
public:
    // The stored entries (File1 first); empty ones are skipped and a path
    // listed twice keeps its first place.
    void Load(const std::array<std::string, kRecentFiles>& stored);
    std::array<std::string, kRecentFiles> Stored() const;

    // path becomes the first entry (moved up when it was listed already); the
    // eleventh falls off.
    void Add(const std::string& path);
    // Drops path (a file that could not be opened from the list).
    void Remove(const std::string& path);
    const std::vector<std::string>& Entries() const { return entries_; }

private:
    std::vector<std::string> entries_;
};

// The menu text of entry index (0 = newest): "&1 " and the path, with '&'
// doubled so it shows, and a path longer than maxChars shortened in its
// middle ("/home/ann/.../Holiday/beach.jpg"), keeping the file name whole.
std::string RecentFileMenuText(int index, const std::string& path, std::size_t maxChars = 60);

}  // namespace canvora::launcher
