/*
 * Judges by comparing text alone, without looking at the disk, whether a log entry may be acted
 * on. RefusalOf tests the kept folders, then the program folder, then the rule for the entry's
 * action, and returns the first reason met. IsInside compares character by character, so the paths
 * must be clean beforehand.
 */
#include "datasweep/sweep_scope.h"

#include <algorithm>

namespace canvora::datasweep {

bool IsInside(const std::string& path, const std::string& folder) {
    if (folder.empty()) return false;
    if (folder == "/") return path.size() > 1 && path.front() == '/';
    // The slash test keeps /a/Vx/y out of /a/V, which a bare prefix test would let in.
    return path.size() > folder.size() + 1 && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

std::string RelativeTo(const std::string& folder, const std::string& path) {
    return path.substr(folder == "/" ? 1 : folder.size() + 1);
}

std::optional<std::string> RefusalOf(const SweepScope& scope, const LogEntry& entry) {
    const std::string& path = entry.path;
    for (const std::string* kept : {&scope.home, &scope.dataHome}) {
        if (kept->empty()) continue;
        // The arguments are swapped here: a kept folder inside path means that path lies above it.
        if (path == *kept || IsInside(*kept, path)) return "the home, the data home or a folder above them";
    }
    if (!scope.programFolder.empty() && (path == scope.programFolder || IsInside(path, scope.programFolder) ||
                                         IsInside(scope.programFolder, path)))
        return "the program folder, a folder above it or a file in it";
    if (entry.action == LogAction::RemoveFile) {
        if (!IsInside(path, scope.dataFolder)) return "outside the data folder " + scope.dataFolder;
        return std::nullopt;
    }
    if (std::find(scope.levels.begin(), scope.levels.end(), path) == scope.levels.end())
        return "not a level of the data folder " + scope.dataFolder;
    return std::nullopt;
}

}  // namespace canvora::datasweep
