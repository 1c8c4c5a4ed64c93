#include "platform/virtual_memory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace canvora::platform {

namespace {
constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;
}  // namespace

void* MapAnonymous(std::size_t bytes) {
    if (bytes == 0) return nullptr;
    if (bytes < kHugePageBytes) {
        void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        return p == MAP_FAILED ? nullptr : p;
    }
    // Huge pages only fill whole aligned 2 MiB spans: map a span more and
    // give back the unaligned head and the tail, so the block starts on one
    // and UnmapMemory(block, bytes) frees it all.
    if (bytes > SIZE_MAX - kHugePageBytes) return nullptr;
    const std::size_t span = bytes + kHugePageBytes;
    void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kHugePageBytes - 1) & ~(std::uintptr_t{kHugePageBytes} - 1);
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t end = (aligned + bytes + page - 1) & ~(std::uintptr_t{page} - 1);
    if (aligned > start) munmap(raw, aligned - start);
    if (start + span > end) munmap(reinterpret_cast<void*>(end), start + span - end);
    void* p = reinterpret_cast<void*>(aligned);
    madvise(p, bytes, MADV_HUGEPAGE);
    return p;
}

void UnmapMemory(void* address, std::size_t bytes) {
    if (address && bytes) munmap(address, bytes);
}

int CreateMemoryFile() { return memfd_create("canvora-section", MFD_CLOEXEC); }

std::string TempFolder() {
    const char* dir = std::getenv("TMPDIR");
    std::string folder = (dir && *dir) ? dir : "/tmp";
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

int CreateTempFile(const char* prefix, std::string& path) {
    std::string pattern = TempFolder() + "/" + prefix + "XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    path.assign(name.data());
    return fd;
}

void CloseFile(int fd) {
    if (fd >= 0) close(fd);
}

void RemoveFile(const std::string& path) {
    if (!path.empty()) unlink(path.c_str());
}

bool ResetFileSize(int fd, std::uint64_t bytes) {
    if (fd < 0) return false;
    // Truncating to 0 first drops old contents, so a reused file reads as zeros.
    if (ftruncate(fd, 0) != 0) return false;
    if (ftruncate(fd, static_cast<off_t>(bytes)) != 0) return false;
    if (bytes == 0) return true;
    int rc = posix_fallocate(fd, 0, static_cast<off_t>(bytes));
    // Filesystems without fallocate support: the size is set; accept it.
    return rc == 0 || rc == EOPNOTSUPP || rc == EINVAL;
}

void* MapFileWindow(int fd, std::uint64_t offset, std::size_t bytes) {
    if (fd < 0 || bytes == 0) return nullptr;
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, static_cast<off_t>(offset));
    if (p == MAP_FAILED) return nullptr;
    // All pages at once, ready for writing: far cheaper than a fault per page
    // (and than MAP_POPULATE). The space is reserved already, so a kernel
    // without this advice only loses the speed.
    madvise(p, bytes, MADV_POPULATE_WRITE);
    return p;
}

}  // namespace canvora::platform
