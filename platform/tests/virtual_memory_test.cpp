#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>

#include "platform/virtual_memory.h"

using namespace canvora;

TEST(VirtualMemory, ReusedFileReadsAsZerosAfterReset) {
    std::string path;
    int fd = vm::CreateTempFile("QZT", path);
    ASSERT_GE(fd, 0);
    EXPECT_NE(path.find("/QZT"), std::string::npos);
    ASSERT_TRUE(vm::ResetFileSize(fd, 65536));
    auto* view = static_cast<unsigned char*>(vm::MapFileWindow(fd, 0, 65536));
    ASSERT_NE(view, nullptr);
    std::memset(view, 0xAB, 65536);
    vm::UnmapMemory(view, 65536);
    ASSERT_TRUE(vm::ResetFileSize(fd, 131072));
    view = static_cast<unsigned char*>(vm::MapFileWindow(fd, 65536, 65536));
    ASSERT_NE(view, nullptr);
    vm::UnmapMemory(view, 65536);
    view = static_cast<unsigned char*>(vm::MapFileWindow(fd, 0, 65536));
    for (int i = 0; i < 65536; i += 4096) EXPECT_EQ(view[i], 0) << i;
    vm::UnmapMemory(view, 65536);
    vm::CloseFile(fd);
    vm::RemoveFile(path);
    EXPECT_NE(access(path.c_str(), F_OK), 0);
}
