#include <gtest/gtest.h>

#include <unistd.h>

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
    std::memset(view, 0xAB, 65536);
    canvora::platform::UnmapMemory(view, 65536);
    ASSERT_TRUE(canvora::platform::ResetFileSize(fd, 131072));
    view = static_cast<unsigned char*>(canvora::platform::MapFileWindow(fd, 65536, 65536));
    ASSERT_NE(view, nullptr);
    canvora::platform::UnmapMemory(view, 65536);
    view = static_cast<unsigned char*>(canvora::platform::MapFileWindow(fd, 0, 65536));
    for (int i = 0; i < 65536; i += 4096) EXPECT_EQ(view[i], 0) << i;
    canvora::platform::UnmapMemory(view, 65536);
    canvora::platform::CloseFile(fd);
    canvora::platform::RemoveFile(path);
    EXPECT_NE(access(path.c_str(), F_OK), 0);
}
