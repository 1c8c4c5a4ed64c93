#include "imgio/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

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

bool ReadFully(int fd, std::uint8_t* out, std::uint64_t size) {
    while (size > 0) {
        const ssize_t n = ::read(fd, out, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        out += n;
        size -= static_cast<std::uint64_t>(n);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A new file beside path, created exclusively so no other writer shares it.
int CreateTemporaryBeside(const std::string& path, std::string& tempPath) {
    static std::atomic<unsigned> counter{0};
    const std::string stem = FolderOf(path) + "/." + NameOf(path) + ".imgio-" +
                             std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = stem + std::to_string(counter.fetch_add(1));
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool FlushToDisk(const std::string& path, const struct stat* keepModeOf) {
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
    if (fd.Get() < 0) return false;
    if (keepModeOf && ::fchmod(fd.Get(), keepModeOf->st_mode & 07777) != 0) return false;
    if (::fsync(fd.Get()) != 0) return false;
    return fd.Close();
}
}  // namespace

int ReadWholeFile(const char* path, std::uint64_t maxBytes, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    if (!path) return kImgioCannotOpen;
    FileDescriptor fd(::open(path, O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) return kImgioCannotOpen;
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return kImgioCannotOpen;
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (size > maxBytes) return kImgioTooLarge;
    bytes.resize(size);
    if (!ReadFully(fd.Get(), bytes.data(), size)) {
        bytes.clear();
        return kImgioCannotOpen;
    }
    return kImgioOk;
}

int WriteReplacing(const char* path, const std::function<int(const std::string& tempPath)>& write) {
    if (!path || !*path) return kImgioBadRequest;
    std::string target(path);
    // Saving through a symbolic link replaces the file it points to, not the link.
    struct stat link {};
    if (::lstat(path, &link) == 0 && S_ISLNK(link.st_mode)) {
        char* resolved = ::realpath(path, nullptr);
        if (resolved) {
            target = resolved;
            std::free(resolved);
        }
    }
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) return kImgioCannotWrite;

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
