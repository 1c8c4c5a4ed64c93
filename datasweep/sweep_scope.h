// Where Datasweep may act: files strictly inside the data folder
// (<data home>/<Company>[/<Product>[/<Version>]]) and, of folders, only the
// data folder's levels themselves. Never the data home, the home, '/' or a
// folder above them, never the program folder or anything in it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "datasweep/sweep_log.h"

namespace canvora::datasweep {

struct SweepScope {
    std::string home;
    std::string dataHome;
    std::string dataFolder;
    std::vector<std::string> levels;  // outermost first; the last is dataFolder
    std::string programFolder;
};

// Why entry may not be acted on; nothing when it may.
std::optional<std::string> RefusalOf(const SweepScope& scope, const LogEntry& entry);

// path below folder ("a/b"); path must lie strictly inside folder.
std::string RelativeTo(const std::string& folder, const std::string& path);

// Whether path is inside folder (not folder itself); both clean.
bool IsInside(const std::string& path, const std::string& folder);

}  // namespace canvora::datasweep
