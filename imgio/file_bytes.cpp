/*
 * Serves reads at arbitrary offsets, either from a memory span or from a regular file. Both
 * readers cut a request at the size recorded on construction. InputFile sends large requests
 * straight to the file and answers short ones from one cached window, which it moves when a
 * request falls outside it.
 */
#include "imgio/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "imgio/imgio_request.h"

namespace canvora::imgio {

namespace {
constexpr std::size_t kCacheBytes = 64 << 10;
}  // namespace

std::size_t MemoryBytes::Read(std::uint64_t offset, void* out, std::size_t n) {
    if (offset >= bytes_.size()) return 0;
    const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(n, bytes_.size() - offset));
    std::memcpy(out, bytes_.data() + offset, count);
    return count;
}

int InputFile::Open(const char* path, std::unique_ptr<InputFile>& file) {
    file.reset();
    if (!path) return kImgioCannotOpen;
    // Without O_NONBLOCK, opening a named pipe waits for a writer forever.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return kImgioCannotOpen;
    struct stat info {};
    // The type is tested on the open descriptor, so it belongs to the very file that will be read.
    // O_NONBLOCK has done its work by then and is cleared.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return kImgioCannotOpen;
    }
    file.reset(new InputFile(fd, static_cast<std::uint64_t>(info.st_size)));
    return kImgioOk;
}

InputFile::~InputFile() { ::close(fd_); }

std::size_t InputFile::ReadFile(std::uint64_t offset, std::uint8_t* out, std::size_t n) {
    std::size_t done = 0;
    while (done < n) {
        const ssize_t got = ::pread(fd_, out + done, n - done, static_cast<off_t>(offset + done));
        // An interrupted call is repeated. End of file or another error stops the loop, and the
        // caller sees a short count.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

std::size_t InputFile::Read(std::uint64_t offset, void* out, std::size_t n) {
    if (offset >= Size()) return 0;
    n = static_cast<std::size_t>(std::min<std::uint64_t>(n, Size() - offset));
    auto* to = static_cast<std::uint8_t*>(out);
    if (n >= kCacheBytes) return ReadFile(offset, to, n);
    // A request must lie wholly inside the window. With bytes 0 to 65535 cached, 10 bytes at 65530
    // refill it from 65530.
    if (offset < cacheOffset_ || offset + n > cacheOffset_ + cacheBytes_) {
        if (!cache_) cache_ = std::make_unique_for_overwrite<std::uint8_t[]>(kCacheBytes);
        cacheBytes_ = ReadFile(offset, cache_.get(), kCacheBytes);
        cacheOffset_ = offset;
        // The refill may have come up short, so only bytes really read are copied.
        n = std::min(n, cacheBytes_);
    }
    std::memcpy(to, cache_.get() + (offset - cacheOffset_), n);
    return n;
}

}  // namespace canvora::imgio
