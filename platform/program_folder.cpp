/*
 * Answers where code and files sit by asking the loader, /proc or the working folder, then cutting
 * or joining at slashes. No function reports a failure; each lookup falls back to a weaker answer,
 * such as "." or the path as given.
 */
#include "platform/program_folder.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

namespace canvora::platform {
namespace {
std::string Parent(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}
}  // namespace

std::string FolderOfAddress(const void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0 || !info.dli_fname) return ProgramFolder();
    char resolved[PATH_MAX];
    // Links are resolved first, so neighbours are sought beside the real file.
    if (realpath(info.dli_fname, resolved)) return Parent(resolved);
    return Parent(info.dli_fname);
}

std::string ProgramFolder() {
    char buffer[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return ".";
    // readlink adds no terminator; the byte held back above makes room for it.
    buffer[n] = '\0';
    return Parent(buffer);
}

std::string AbsolutePath(const std::string& path) {
    if (!path.empty() && path.front() == '/') return path;
    char buffer[PATH_MAX];
    if (!getcwd(buffer, sizeof buffer)) return path;
    return JoinPath(buffer, path);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace canvora::platform
