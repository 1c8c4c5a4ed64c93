// Reading a file whose header says how long it is: the file is closed on
// every way out, a reader's own exception included.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/plain_files.h"
#include "platform/testing/temp_folder.h"

namespace {

using canvora::platform::ReadFileHeadAndMore;
using canvora::platform::ReadResult;

// The lowest descriptor free now: the next opening takes it.
int LowestFreeDescriptor() {
    const int fd = ::dup(0);
    ::close(fd);
    return fd;
}

TEST(PlainFiles, AHeadReaderThatThrowsLeavesTheFileClosed) {
    const canvora::platform::testing::TempFolder folder{"plain-files"};
    const std::string path = folder / "picture";
    std::ofstream(path) << "HEADbody";
    const int freeBefore = LowestFreeDescriptor();
    std::string out;
    for (int i = 0; i < 3; ++i)
        EXPECT_THROW(ReadFileHeadAndMore(
                         path, 4, [](const std::string&) -> std::uint64_t { throw std::runtime_error("bad head"); },
                         out),
                     std::runtime_error);
    EXPECT_EQ(LowestFreeDescriptor(), freeBefore);
    // A reader that answers reads the head and what it names.
    EXPECT_EQ(ReadFileHeadAndMore(path, 4, [](const std::string& head) { return head == "HEAD" ? 2u : 0u; }, out),
              ReadResult::Ok);
    EXPECT_EQ(out, "HEADbo");
    EXPECT_EQ(LowestFreeDescriptor(), freeBefore);
}

}  // namespace
