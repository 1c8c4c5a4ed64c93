/*
 * Finds per-user folders from the environment, falling back to a place under the home. The three
 * XDG lookups share UnderHome, which asks EnvironmentFolder first and HomeFolder only when that
 * gives nothing. Paths from the environment, the password database and the build setting all pass
 * through CleanAbsolutePath, so a result is either a clean absolute path or empty.
 */
#include "platform/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#ifndef CANVORA_COMMON_DATA_DIR
#define CANVORA_COMMON_DATA_DIR "/usr/local/share"
#endif

namespace canvora::platform {
namespace {

// An environment folder counts only when it is a clean absolute path (the
// XDG rules ignore relative ones).
std::optional<std::string> EnvironmentFolder(const char* name) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset.
    if (!value || !*value) return std::nullopt;
    return CleanAbsolutePath(value);
}

std::string UnderHome(const char* variable, const char* fallback) {
    if (auto folder = EnvironmentFolder(variable)) return *folder;
    const std::string home = HomeFolder();
    if (home.empty()) return {};
    // A home of "/" gets no second slash: "/Pictures", not "//Pictures".
    return home == "/" ? std::string("/") + fallback : home + "/" + fallback;
}

}  // namespace

std::optional<std::string> CleanAbsolutePath(const std::string& path) {
    if (path.empty() || path.front() != '/') return std::nullopt;
    // The length 3 is needed because the set begins with a NUL, which would otherwise end it at
    // once.
    if (path.find_first_of(std::string("\0\r\n", 3)) != std::string::npos) return std::nullopt;
    std::string clean;
    std::size_t start = 0;
    // Cuts the path at each slash and rebuilds it from the parts that count. "/a//b/" gives "",
    // "a", "", "b", "" and so "/a/b". The loop may run with start equal to the size, where substr
    // still yields an empty part; the next step then passes the end.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") clean += "/" + part;
        start = end + 1;
    }
    // Nothing is left of "/", "//" or "/./", which all mean the root.
    return clean.empty() ? std::string("/") : clean;
}

std::string HomeFolder() {
    if (auto home = EnvironmentFolder("HOME")) return *home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf may give -1 for no fixed limit; 16384 bytes are used then.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A lookup can succeed without finding an entry, so the return code and the pointer are both
    // checked.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir)
        return {};
    // pw_dir points into the local buffer; the cleaned copy is what outlives this call.
    return CleanAbsolutePath(found->pw_dir).value_or(std::string());
}

std::string LocalDataFolder() { return UnderHome("XDG_DATA_HOME", ".local/share"); }

std::string RoamingDataFolder() { return UnderHome("XDG_CONFIG_HOME", ".config"); }

std::string PicturesFolder() { return UnderHome("XDG_PICTURES_DIR", "Pictures"); }

std::string CommonDataFolder() {
    return CleanAbsolutePath(CANVORA_COMMON_DATA_DIR).value_or(std::string());
}

}  // namespace canvora::platform
