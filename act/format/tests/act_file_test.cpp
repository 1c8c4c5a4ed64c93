// Reading a picture file: the header, then only the body it names; a fifo
// is refused without waiting.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "act/format/act_document.h"
#include "act/format/act_file.h"
#include "act/format/tests/act_test_pictures.h"

namespace canvora::act {
namespace {

using namespace testing;
using platform::ReadResult;

class ActFile : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    static std::vector<std::uint8_t> AsBytes(const std::string& text) { return {text.begin(), text.end()}; }

    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("act_file_" + std::to_string(::getpid()));
};

TEST_F(ActFile, ReadsTheHeaderThenOnlyTheBodyItNames) {
    const auto picture = Bytes(PictureOf(TriangleRecord()));
    std::vector<std::uint8_t> longer = picture;
    longer.resize(picture.size() + (1 << 20), 0xAB);  // bytes after the body
    std::string bytes;
    ASSERT_EQ(ReadActFileBytes(Write("longer.act", longer), bytes), ReadResult::Ok);
    EXPECT_EQ(AsBytes(bytes), picture);

    // Past the largest picture the format allows, sparse: only the picture is read.
    const std::string huge = Write("huge.act", picture);
    std::filesystem::resize_file(huge, std::uint64_t{3} << 30);
    ASSERT_EQ(ReadActFileBytes(huge, bytes), ReadResult::Ok);
    EXPECT_EQ(AsBytes(bytes), picture);
    ActDocument document;
    EXPECT_EQ(document.ReadBytes(std::span(picture)), 1);
}

TEST_F(ActFile, AHeaderThatClaimsMoreThanTheFileCostsNoMoreThanTheFile) {
    std::vector<std::uint8_t> bytes = Bytes(PictureOf(TriangleRecord()));
    ActHeader header = DecodeActHeader(std::span(bytes).first(kActHeaderBytes));
    header.bodySize = static_cast<std::uint32_t>(kMaxActBodyBytes);
    const auto head = HeaderBytes(header);
    std::copy(head.begin(), head.end(), bytes.begin());
    std::string read;
    ASSERT_EQ(ReadActFileBytes(Write("claims.act", bytes), read), ReadResult::Ok);
    EXPECT_EQ(AsBytes(read), bytes) << "the file as it is, for the document to refuse";

    // A header that does not decode (a body past the largest) hands on only itself.
    header.bodySize = 0xFFFFFFFF;
    const auto beyond = HeaderBytes(header);
    std::vector<std::uint8_t> bad(beyond.begin(), beyond.end());
    bad.resize(bad.size() + 4096, 0x11);
    ASSERT_EQ(ReadActFileBytes(Write("beyond.act", bad), read), ReadResult::Ok);
    EXPECT_EQ(read.size(), kActHeaderBytes);
}

TEST_F(ActFile, AHeaderNamingAGigabyteBodyIsNotReadWhole) {
    // A sparse file as long as its header claims: the claim is past the
    // largest body a picture may have, so only the header is read.
    std::vector<std::uint8_t> bytes = Bytes(PictureOf(TriangleRecord()));
    ActHeader header = DecodeActHeader(std::span(bytes).first(kActHeaderBytes));
    header.bodySize = (std::uint32_t{1} << 30) - static_cast<std::uint32_t>(kActHeaderBytes);
    const auto head = HeaderBytes(header);
    std::copy(head.begin(), head.end(), bytes.begin());
    const std::string path = Write("gigabyte.act", bytes);
    std::filesystem::resize_file(path, std::uint64_t{1} << 30);
    std::string read;
    ASSERT_EQ(ReadActFileBytes(path, read), ReadResult::Ok);
    EXPECT_EQ(read.size(), kActHeaderBytes);
    ActDocument document;
    EXPECT_EQ(document.ReadBytes(std::span(reinterpret_cast<const std::uint8_t*>(read.data()), read.size())), 0);
}

TEST_F(ActFile, RefusesWhatIsNotARegularFileWithoutWaiting) {
    const std::string fifo = (dir / "pipe.act").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string bytes;
    EXPECT_EQ(ReadActFileBytes(fifo, bytes), ReadResult::Unreadable);
    EXPECT_EQ(ReadActFileBytes(dir.string(), bytes), ReadResult::Unreadable);
    EXPECT_EQ(ReadActFileBytes((dir / "missing.act").string(), bytes), ReadResult::Missing);
    EXPECT_TRUE(bytes.empty());

    // actdump too: it exits 1 at once (124 would be the timeout).
    const std::string command = "timeout 20 " + std::string(ACT_TOOLS_DIR) + "/actdump " + fifo + " 2>/dev/null";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
}

}  // namespace
}  // namespace canvora::act
