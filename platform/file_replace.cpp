#include "platform/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace canvora::platform {
namespace {

// A new file beside path, made exclusively so no other writer shares it; the
// umask applies to it as to any new file. Its name is short whatever path's
// is: a name near the system's limit must still have a temporary file beside it.
bool CreateTemporaryBeside(const std::string& path, std::string& tempPath) {
    static std::atomic<unsigned> counter{0};
    const std::string stem = FolderOfFile(path) + "/.replacing-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = stem + std::to_string(counter.fetch_add(1));
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

// The file path names after following symbolic links, also when the last
// one dangles (replacing then creates the file it names). False for a loop.
bool FollowLinks(const std::string& path, std::string& target) {
    target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        std::string link(4096, '\0');
        const ssize_t length = ::readlink(target.c_str(), link.data(), link.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= link.size()) return false;
        link.resize(static_cast<std::size_t>(length));
        target = link.front() == '/' ? link : FolderOfFile(target) + "/" + link;
    }
    return false;
}

// The new file takes the owner, group and permission bits of the one it
// replaces, as far as the caller may give them.
bool FlushToDisk(const std::string& path, const struct stat* keep) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = true;
    if (keep) {
        // Only a privileged caller may give the file away; others keep at least the group.
        if (::fchown(fd, keep->st_uid, keep->st_gid) != 0 &&
            ::fchown(fd, static_cast<uid_t>(-1), keep->st_gid) != 0) {
            // the file stays the caller's, as a new file would
        }
        ok = ::fchmod(fd, keep->st_mode & 07777) == 0;
    }
    if (ok) ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string FolderOfFile(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool ReplaceFile(const std::string& path, const std::function<bool(const std::string& tempPath)>& write) {
    // Replacing through a symbolic link writes the file it names, not the link.
    std::string target;
    if (path.empty() || !FollowLinks(path, target)) return false;
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists) {
        if (!S_ISREG(existing.st_mode)) return false;
        // Replacing needs what writing in place would: leave read-only files alone.
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return false;
    }

    std::string tempPath;
    if (!CreateTemporaryBeside(target, tempPath)) return false;
    bool ok;
    try {
        ok = write(tempPath);
    } catch (...) {
        ::unlink(tempPath.c_str());
        throw;
    }
    if (ok) ok = FlushToDisk(tempPath, exists ? &existing : nullptr);
    if (ok) ok = std::rename(tempPath.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(tempPath.c_str());
        return false;
    }
    SyncFolder(FolderOfFile(target));
    return true;
}

bool ReplaceFileContents(const std::string& path, const std::string& text) {
    return ReplaceFile(path, [&](const std::string& tempPath) {
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) return false;
        const bool written = WriteAll(fd, text);
        return ::close(fd) == 0 && written;
    });
}

}  // namespace canvora::platform
