// Writing replaces a file only when the new one is complete; descriptors
// from the host are checked before anything is written or read.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>

#include "imgio/tests/imgio_test_support.h"
#include "imaging/testing/test_pictures.h"

using canvora::imaging::testing::CreatePicture;


using namespace imgio_test;

namespace {
// Lets writes fail part way, as on a full disk, while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    sighandler_t previous_;
};

class FailedWrite : public testing::TestWithParam<const char*> {};

TEST_P(FailedWrite, LeavesNoFileAndKeepsAnExistingOne) {
    TempFolder folder;
    const std::string name = std::string("picture.") + GetParam();
    const std::vector<std::uint8_t> old = {'o', 'l', 'd'};
    WriteBytes(folder.Path(name), old);
    Image picture;
    MakePicture(picture, 300, 200, 24, Pattern::Busy);
    {
        FileSizeLimit limit(4096);
        EXPECT_EQ(Library().Write(folder.Path(name), picture), kImgioCannotWrite);
        EXPECT_EQ(Library().Write(folder.Path("new." + std::string(GetParam())), picture), kImgioCannotWrite);
    }
    EXPECT_EQ(ReadBytes(folder.Path(name)), old);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{name}) << "no temporary or partial file stays";

    EXPECT_EQ(Library().Write(folder.Path(name), picture), kImgioOk) << "the same write succeeds with room";
    Image back;
    ASSERT_EQ(Library().Read(folder.Path(name), back), kImgioOk);
    EXPECT_EQ(back.width, 300);
}

INSTANTIATE_TEST_SUITE_P(Formats, FailedWrite, testing::Values("bmp", "png", "jpg", "tif"));

TEST(ImgioWrite, RefusedRequestsWriteNothing) {
    TempFolder folder;
    const std::vector<std::uint8_t> old = {'o', 'l', 'd'};
    WriteBytes(folder.Path("keep.png"), old);
    Image sixteen;
    CreatePicture(sixteen, 8, 8, 16);
    EXPECT_EQ(Library().Write(folder.Path("keep.png"), sixteen), kImgioUnsupported);
    Image empty;
    EXPECT_EQ(Library().Write(folder.Path("keep.png"), empty), kImgioBadRequest);
    Image picture;
    MakePicture(picture, 8, 8, 24, Pattern::Busy);
    EXPECT_EQ(Library().Write(folder.Path("picture.gif"), picture), kImgioUnsupported);
    EXPECT_EQ(Library().Write(folder.Path("no/such/folder/picture.png"), picture), kImgioCannotWrite);
    EXPECT_EQ(Library().Write(folder.Folder(), picture), kImgioUnsupported);
    EXPECT_EQ(ReadBytes(folder.Path("keep.png")), old);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"keep.png"});
}

// A palette picture with an alpha plane goes out as colour and alpha.
TEST(ImgioWrite, PalettePictureWithAlphaKeepsItsColours) {
    for (const char* extension : {"png", "tif"}) {
        SCOPED_TRACE(extension);
        TempFolder folder;
        const std::string path = folder.Path(std::string("palette.") + extension);
        Image picture, alpha;
        MakePicture(picture, 9, 7, 8, Pattern::Busy);
        MakeAlpha(alpha, 9, 7);
        ASSERT_EQ(Library().Write(path, picture, &alpha), kImgioOk);

        Image back, backAlpha;
        ASSERT_EQ(Library().Read(path, back, &backAlpha), kImgioOk);
        Image expected;
        expected.Copy(&picture);
        ASSERT_EQ(expected.ConvertTo24(), 1);
        EXPECT_TRUE(SamePicture(expected, back));
        EXPECT_TRUE(SamePicture(alpha, backAlpha));
    }
}

TEST(ImgioWrite, ReplacingKeepsThePermissions) {
    TempFolder folder;
    const std::string path = folder.Path("shared.png");
    WriteBytes(path, {'o', 'l', 'd'});
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    Image picture;
    MakePicture(picture, 8, 8, 24, Pattern::Busy);
    ASSERT_EQ(Library().Write(path, picture), kImgioOk);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(ImgioWrite, ReplacingThroughALinkKeepsTheLink) {
    TempFolder folder;
    std::filesystem::create_directory(folder.Path("real"));
    const std::string real = folder.Path("real/picture.bmp");
    WriteBytes(real, {'o', 'l', 'd'});
    std::filesystem::create_symlink(real, folder.Path("link.bmp"));
    Image picture;
    MakePicture(picture, 8, 8, 24, Pattern::Busy);
    ASSERT_EQ(Library().Write(folder.Path("link.bmp"), picture), kImgioOk);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path("link.bmp")));
    Image back;
    ASSERT_EQ(Library().Read(real, back), kImgioOk);
    EXPECT_TRUE(SamePicture(picture, back));
}

TEST(ImgioDescriptors, InconsistentDescriptorsAreRefused) {
    TempFolder folder;
    const std::string path = folder.Path("picture.png");
    Image picture;
    MakePicture(picture, 10, 10, 8, Pattern::Busy);
    ASSERT_EQ(Library().Write(path, picture), kImgioOk);

    Image target;
    CreatePicture(target, 10, 10, 24);  // the file is 8-bit
    ImgioImageDesc desc = DescribeImage(target);
    ImgioRequest request{};
    request.image = &desc;
    EXPECT_EQ(Library().read(path.c_str(), &request), kImgioBadRequest);

    CreatePicture(target, 10, 10, 8);
    desc = DescribeImage(target);
    desc.height = 100000;  // more rows than the store holds
    EXPECT_EQ(Library().read(path.c_str(), &request), kImgioBadRequest);
    EXPECT_EQ(Library().write(folder.Path("other.png").c_str(), &request), kImgioBadRequest);

    desc = DescribeImage(target);
    desc.rowBytes = 4;  // rows that do not match the width
    EXPECT_EQ(Library().read(path.c_str(), &request), kImgioBadRequest);

    desc = DescribeImage(target);
    ImgioImageDesc same = desc;  // the picture as its own alpha plane
    request.alpha = &same;
    EXPECT_EQ(Library().read(path.c_str(), &request), kImgioBadRequest);
    EXPECT_EQ(Library().write(folder.Path("other.png").c_str(), &request), kImgioBadRequest);
    EXPECT_FALSE(std::filesystem::exists(folder.Path("other.png")));
}

TEST(ImgioType, KnowsTheExtensionsWithoutRegardToCase) {
    struct Case {
        const char* name;
        bool handled;
    };
    const Case cases[] = {
        {"a.bmp", true},  {"a.DIB", true},    {"a.jpg", true},     {"a.JPeG", true},
        {"a.jpe", true},  {"a.png", true},    {"a.tif", true},     {"dir.x/a.TIFF", true},
        {"a.gif", false}, {"a.png.txt", false}, {"png", false},    {"dir.png/a", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Library().type(c.name) > 0, c.handled) << c.name;
    EXPECT_EQ(Library().type(nullptr), 0);
}

}  // namespace
