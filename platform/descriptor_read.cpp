/*
 * Reads a regular file from an open descriptor into a string, under a byte limit. Three entry
 * points share one loop, differing in whether the text is replaced or appended to and whether
 * reaching the limit is a failure or the end. Reading begins at the descriptor's current offset,
 * and the descriptor stays open.
 */
#include "platform/descriptor_read.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace canvora::platform {

namespace {

// The loop of every read: up to maxBytes appended to out (beyond them the
// whole read is TooLarge, the start read stops there); on a failure out
// keeps only what it held before.
DescriptorRead ReadRegular(int fd, std::uint64_t maxBytes, bool startOnly, std::string& out, std::uint32_t* owner) {
    const std::size_t kept = out.size();
    struct stat info {};
    if (::fstat(fd, &info) != 0) return DescriptorRead::Failed;
    // Set before the type check, so the owner is known even for NotRegular.
    if (owner) *owner = info.st_uid;
    if (!S_ISREG(info.st_mode)) return DescriptorRead::NotRegular;
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (size > maxBytes && !startOnly) return DescriptorRead::TooLarge;
    out.reserve(kept + static_cast<std::size_t>(std::min(size, maxBytes)));
    char buffer[65536];
    for (;;) {
        const std::uint64_t read = out.size() - kept;
        // A full read asks past the limit to catch a file that grew after fstat: with maxBytes
        // 100000, chunks of 65536 and 34465 make 100001, hence TooLarge. A start read never asks
        // for more than remains, so the subtraction cannot wrap.
        const std::uint64_t want = startOnly ? std::min<std::uint64_t>(sizeof buffer, maxBytes - read) : sizeof buffer;
        if (want == 0) return DescriptorRead::Ok;
        const ssize_t n = ::read(fd, buffer, static_cast<std::size_t>(want));
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) return DescriptorRead::Ok;
        // The sign is tested first, so a negative count is never cast to unsigned.
        const DescriptorRead failure = n < 0                                             ? DescriptorRead::Failed
                                       : read + static_cast<std::uint64_t>(n) > maxBytes ? DescriptorRead::TooLarge
                                                                                         : DescriptorRead::Ok;
        if (failure != DescriptorRead::Ok) {
            out.resize(kept);
            return failure;
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace

DescriptorRead ReadRegularDescriptor(int fd, std::uint64_t maxBytes, std::string& out, std::uint32_t* owner) {
    out.clear();
    return ReadRegular(fd, maxBytes, false, out, owner);
}

DescriptorRead ReadRegularDescriptorStart(int fd, std::uint64_t maxBytes, std::string& out) {
    out.clear();
    return ReadRegular(fd, maxBytes, true, out, nullptr);
}

DescriptorRead AppendRegularDescriptorStart(int fd, std::uint64_t maxBytes, std::string& out) {
    return ReadRegular(fd, maxBytes, true, out, nullptr);
}

}  // namespace canvora::platform
