/*
 * Checks the memory calls against the real system: a temporary file is sized, mapped, filled,
 * resized and mapped again, and anonymous blocks of many sizes are touched at both ends.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstring>

#include "platform/virtual_memory.h"

using namespace canvora::platform;

TEST(VirtualMemory, ReusedFileReadsAsZerosAfterReset) {
    std::string path;
    int fd = canvora::platform::CreateTempFile("QZT", path);
    ASSERT_GE(fd, 0);
    EXPECT_NE(path.find("/QZT"), std::string::npos);
    ASSERT_TRUE(canvora::platform::ResetFileSize(fd, 65536));
    auto* view = static_cast<unsigned char*>(canvora::platform::MapFileWindow(fd, 0, 65536));
    ASSERT_NE(view, nullptr);
    // Fills the file with a non-zero byte, so that zeros read later can only come from the reset.
    std::memset(view, 0xAB, 65536);
    canvora::platform::UnmapMemory(view, 65536);
    ASSERT_TRUE(canvora::platform::ResetFileSize(fd, 131072));
    // The file now holds two windows of 65536 bytes; this one starts at the second, beyond the old
    // end.
    view = static_cast<unsigned char*>(canvora::platform::MapFileWindow(fd, 65536, 65536));
    ASSERT_NE(view, nullptr);
    canvora::platform::UnmapMemory(view, 65536);
    view = static_cast<unsigned char*>(canvora::platform::MapFileWindow(fd, 0, 65536));
    // One byte in every 4096, 16 in all, is enough to find a page that kept its old contents.
    for (int i = 0; i < 65536; i += 4096) EXPECT_EQ(view[i], 0) << i;
    canvora::platform::UnmapMemory(view, 65536);
    canvora::platform::CloseFile(fd);
    canvora::platform::RemoveFile(path);
    // access fails once the name is gone.
    EXPECT_NE(access(path.c_str(), F_OK), 0);
}

TEST(VirtualMemory, LargeBlocksStartOnAHugePageAndAreWhole) {
    // Small and large blocks, page sizes and odd sizes: zeros, writable to the last byte.
    for (const std::size_t bytes : {std::size_t{1}, std::size_t{4096}, std::size_t{2} << 20,
                                    (std::size_t{2} << 20) + 1, std::size_t{12320768}, std::size_t{5000001}}) {
        auto* block = static_cast<unsigned char*>(MapAnonymous(bytes));
        ASSERT_NE(block, nullptr) << bytes;
        if (bytes >= (std::size_t{2} << 20)) {
            // Only blocks of 2 MiB and up promise this alignment; the sizes 1 and 4096 skip the
            // check.
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % (std::size_t{2} << 20), 0u) << bytes;
        }
        EXPECT_EQ(block[0], 0);
        // For odd sizes the last byte lies inside a partly used page: 5000001 bytes need 1221
        // pages of 4096, so trimming the tail too early would fault here.
        EXPECT_EQ(block[bytes - 1], 0);
        block[0] = 1, block[bytes - 1] = 2;
        UnmapMemory(block, bytes);
    }
}
