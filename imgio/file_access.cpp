#include "imgio/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>

#include "imgio/imgio_request.h"

namespace canvora::imgio {

namespace {
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    bool Close() {
        if (fd_ < 0) return true;
        const bool ok = ::close(fd_) == 0;
        fd_ = -1;
        return ok;
    }

private:
    int fd_;
};

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A new file beside path, created exclusively so no other writer shares it.
// Its name is short whatever path's is: a name near the system's limit must
// still have a temporary file beside it.
int CreateTemporaryBeside(const std::string& path, std::string& tempPath) {
    static std::atomic<unsigned> counter{0};
    const std::string stem = FolderOf(path) + "/.imgio-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = stem + std::to_string(counter.fetch_add(1));
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// The file path names after following symbolic links, also when the last
// one dangles (saving then creates the file it names). False for a loop.
bool FollowLinks(const std::string& path, std::string& target) {
    target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        std::string link(4096, '\0');
        const ssize_t length = ::readlink(target.c_str(), link.data(), link.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= link.size()) return false;
        link.resize(static_cast<std::size_t>(length));
        target = link.front() == '/' ? link : FolderOf(target) + "/" + link;
    }
    return false;
}

// The new file takes the owner, group and permission bits of the one it
// replaces, as far as the caller may give them.
bool FlushToDisk(const std::string& path, const struct stat* keep) {
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
    if (fd.Get() < 0) return false;
    if (keep) {
        // Only a privileged caller may give the file away; others keep at least the group.
        if (::fchown(fd.Get(), keep->st_uid, keep->st_gid) != 0 &&
            ::fchown(fd.Get(), static_cast<uid_t>(-1), keep->st_gid) != 0) {
            // the file stays the caller's, as a new file would
        }
        if (::fchmod(fd.Get(), keep->st_mode & 07777) != 0) return false;
    }
    if (::fsync(fd.Get()) != 0) return false;
    return fd.Close();
}
}  // namespace

int WriteReplacing(const char* path, const std::function<int(const std::string& tempPath)>& write) {
    if (!path || !*path) return kImgioBadRequest;
    // Saving through a symbolic link writes the file it names, not the link.
    std::string target;
    if (!FollowLinks(path, target)) return kImgioCannotWrite;
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists) {
        if (!S_ISREG(existing.st_mode)) return kImgioCannotWrite;
        // Replacing needs what writing in place would: leave read-only files alone.
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return kImgioCannotWrite;
    }

    std::string tempPath;
    {
        FileDescriptor fd(CreateTemporaryBeside(target, tempPath));
        if (fd.Get() < 0) return kImgioCannotWrite;
    }
    int result;
    try {
        result = write(tempPath);
    } catch (...) {
        ::unlink(tempPath.c_str());
        throw;
    }
    if (result == kImgioOk && !FlushToDisk(tempPath, exists ? &existing : nullptr))
        result = kImgioCannotWrite;
    if (result == kImgioOk && std::rename(tempPath.c_str(), target.c_str()) != 0)
        result = kImgioCannotWrite;
    if (result != kImgioOk) ::unlink(tempPath.c_str());
    return result;
}

OutputFile::OutputFile(const std::string& path) : file_(std::fopen(path.c_str(), "wb")) {}

OutputFile::~OutputFile() { Close(); }

bool OutputFile::Write(const void* data, std::size_t bytes) {
    if (!file_ || failed_) return false;
    if (bytes && std::fwrite(data, 1, bytes, file_) != bytes) failed_ = true;
    return !failed_;
}

bool OutputFile::Close() {
    if (!file_) return false;
    const bool ok = !failed_ && !std::ferror(file_);
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    failed_ = !(ok && closed);
    return ok && closed;
}

}  // namespace canvora::imgio
