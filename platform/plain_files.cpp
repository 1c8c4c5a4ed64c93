/*
 * Path-based helpers that, unlike the tree class, mostly follow symbolic links; creating an empty
 * file and appending refuse one as the last part. The three public reads open the file the same
 * way, hand the descriptor to the shared bounded loop and translate its result. Failures come back
 * as values, though an exception from a caller's function passes through.
 */
#include "platform/plain_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/descriptor_read.h"

namespace canvora::platform {

// stat follows links, so a dangling link counts as absent.
bool PathExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

MadeResult MakeFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0777) == 0) return MadeResult::Made;
    // EEXIST also comes for a file or a dangling link, so the kind must be checked.
    if (errno == EEXIST && IsFolder(path)) return MadeResult::Existed;
    return MadeResult::Failed;
}

bool MakeFolderTree(const std::string& path) {
    if (path.empty()) return false;
    if (IsFolder(path)) return true;
    const auto slash = path.find_last_of('/');
    // Parents come first: for /a/b/c with only /a present, the calls reach /a, then make /a/b and
    // /a/b/c. A slash at position 0 ends the climb, as the root needs no making.
    if (slash != std::string::npos && slash > 0 && !MakeFolderTree(path.substr(0, slash))) return false;
    // Another process may make the folder in between, so EEXIST is accepted once IsFolder confirms
    // it. Folders made here are open to their owner alone, while MakeFolder leaves the mode to the
    // umask.
    return (::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) && IsFolder(path);
}

MadeResult CreateEmptyFile(const std::string& path) {
    // O_EXCL makes the check and the creation one step, so two callers cannot both get Made; a
    // link at the path gives Existed.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
        ::close(fd);
        return MadeResult::Made;
    }
    return errno == EEXIST ? MadeResult::Existed : MadeResult::Failed;
}

bool AppendToFile(const std::string& path, const std::string& text) {
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) return false;
    struct stat info {};
    // Asked of the descriptor, so the file checked is the one written to.
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    std::size_t done = 0;
    while (ok && done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // Bytes written before a failure stay in the file.
        if (n <= 0) ok = false;
        else done += static_cast<std::size_t>(n);
    }
    // close comes first in the test so that it also runs after a failure.
    return ::close(fd) == 0 && ok;
}

namespace {

// Without O_NONBLOCK, opening a fifo waits for a writer forever.
int OpenForReading(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
}

// Closes a descriptor on every way out, a caller's exception included.
class OpenDescriptor {
public:
    explicit OpenDescriptor(int fd) : fd_(fd) {}
    ~OpenDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenDescriptor(const OpenDescriptor&) = delete;
    OpenDescriptor& operator=(const OpenDescriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

ReadResult ResultOf(DescriptorRead read) {
    switch (read) {
        case DescriptorRead::Ok: return ReadResult::Ok;
        case DescriptorRead::TooLarge: return ReadResult::TooLarge;
        // NotRegular and Failed both become Unreadable.
        default: return ReadResult::Unreadable;
    }
}

ReadResult ReadFile(const std::string& path, std::uint64_t maxBytes, bool startOnly, std::string& out) {
    out.clear();
    const OpenDescriptor fd(OpenForReading(path));
    // errno still belongs to the open, since the wrapper's constructor makes no system call.
    if (fd.Get() < 0) return errno == ENOENT ? ReadResult::Missing : ReadResult::Unreadable;
    const DescriptorRead read = startOnly ? ReadRegularDescriptorStart(fd.Get(), maxBytes, out)
                                          : ReadRegularDescriptor(fd.Get(), maxBytes, out);
    return ResultOf(read);
}

}  // namespace

ReadResult ReadWholeFile(const std::string& path, std::uint64_t maxBytes, std::string& out) {
    return ReadFile(path, maxBytes, false, out);
}

ReadResult ReadFileStart(const std::string& path, std::uint64_t maxBytes, std::string& out) {
    return ReadFile(path, maxBytes, true, out);
}

ReadResult ReadFileHeadAndMore(const std::string& path, std::uint64_t headBytes,
                               const std::function<std::uint64_t(const std::string& head)>& more, std::string& out) {
    out.clear();
    const OpenDescriptor fd(OpenForReading(path));
    if (fd.Get() < 0) return errno == ENOENT ? ReadResult::Missing : ReadResult::Unreadable;
    DescriptorRead read = ReadRegularDescriptorStart(fd.Get(), headBytes, out);
    // A shorter start means the file has ended, so more is not called. With headBytes 16, a
    // 10-byte file gives its 10 bytes; for a longer one where more returns 50, out ends with at
    // most 66.
    if (read == DescriptorRead::Ok && out.size() == headBytes) {
        const std::uint64_t rest = more(out);
        if (rest > 0) read = AppendRegularDescriptorStart(fd.Get(), rest, out);
    }
    // A failed append leaves the head in out, which must not pass for a result.
    if (read != DescriptorRead::Ok) out.clear();
    return ResultOf(read);
}

}  // namespace canvora::platform
