#include "platform/descriptor_read.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace canvora::platform {

DescriptorRead ReadRegularDescriptor(int fd, std::uint64_t maxBytes, std::string& out, std::uint32_t* owner) {
    out.clear();
    struct stat info {};
    if (::fstat(fd, &info) != 0) return DescriptorRead::Failed;
    if (owner) *owner = info.st_uid;
    if (!S_ISREG(info.st_mode)) return DescriptorRead::NotRegular;
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) return DescriptorRead::TooLarge;
    out.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) return DescriptorRead::Ok;
        const DescriptorRead failure = n < 0 ? DescriptorRead::Failed
                                       : out.size() + static_cast<std::uint64_t>(n) > maxBytes
                                           ? DescriptorRead::TooLarge
                                           : DescriptorRead::Ok;
        if (failure != DescriptorRead::Ok) {
            out.clear();
            return failure;
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace canvora::platform
