// Writing replaces a file only when the new one is complete; descriptors
// from the host are checked before anything is written or read.
#include <gtest/gtest.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "imgio/tests/imgio_test_support.h"
#include "imaging/testing/test_pictures.h"

using canvora::imaging::testing::CreatePicture;


using namespace imgio_test;

namespace {
// Lets writes fail part way, as on a full disk, while it lives.
class FileSizeLimit {
public:
    // The limit holds for the whole process. SIGXFSZ is ignored before the limit is lowered, since
    // its default action would end the process; a write past the limit then fails with EFBIG like
    // other write errors.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Lowers the soft limit and leaves the hard one as it was, so the destructor can raise it
        // again without privileges.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit is lifted while the signal is still ignored, the reverse of the constructor's
        // order.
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
    // The busy content has to stay over 4096 bytes in each format, even compressed, or the limited
    // writes would succeed.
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
    // An image with no pixels is a bad request, while a depth or extension that is not handled
    // counts as unsupported.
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
        // ConvertTo24 changes its picture in place, so a copy is converted. The file's colours
        // have to equal those that the palette gives.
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
    // 0640 is neither the 0600 of a file made by mkstemp nor the 0644 of a new file under the
    // usual umask, so finding it again shows that it came from the old file.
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
    // A rename onto the link's own name would have put a plain file in its place and left the
    // target with its old bytes.
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path("link.bmp")));
    Image back;
    ASSERT_EQ(Library().Read(real, back), kImgioOk);
    EXPECT_TRUE(SamePicture(picture, back));
}

// work's result as a user without privileges: in a child that gives up root
// when the tests run as root (root may write any file).
int AsOrdinaryUser(const std::function<int()>& work) {
    if (geteuid() != 0) return work();
    const ChildRun run = RunInChild(
        [&] {
            // setuid comes last: once root is given up, the groups can no longer be changed.
            if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) return -1;
            return work();
        },
        30);
    return run.stopped ? -1 : run.result;
}

TEST(ImgioWrite, AFileTheCallerMayNotWriteIsNotReplaced) {
    TempFolder folder;
    ASSERT_EQ(chmod(folder.Folder().c_str(), 0777), 0);  // the folder is writable to all
    const std::string path = folder.Path("locked.png");
    const std::vector<std::uint8_t> old = {'o', 'l', 'd'};
    WriteBytes(path, old);
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    // With a second name for the same inode, replacing locked.png by a rename would show as
    // another inode and a link count of 1. The open folder would allow such a rename, so the
    // file's own mode is what must stop the write.
    ASSERT_EQ(link(path.c_str(), folder.Path("second-name.png").c_str()), 0);
    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);

    Image picture;
    MakePicture(picture, 8, 8, 24, Pattern::Busy);
    EXPECT_EQ(AsOrdinaryUser([&] { return Library().Write(path, picture); }), kImgioCannotWrite);
    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"locked.png", "second-name.png"}));
}

TEST(ImgioWrite, ReplacingKeepsTheOwnerWhereTheCallerMay) {
    if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another owner";
    TempFolder folder;
    const std::string path = folder.Path("theirs.bmp");
    WriteBytes(path, {'o', 'l', 'd'});
    ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
    // No usual umask gives a new file this mode, so finding it again shows that it was carried
    // over along with owner and group.
    ASSERT_EQ(chmod(path.c_str(), 0604), 0);
    Image picture;
    MakePicture(picture, 8, 8, 24, Pattern::Busy);
    ASSERT_EQ(Library().Write(path, picture), kImgioOk);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
    EXPECT_EQ(info.st_mode & 0777, 0604u);
}

TEST(ImgioWrite, NamesUpToTheSystemsLimitAreSaved) {
    TempFolder folder;
    Image picture;
    MakePicture(picture, 8, 8, 24, Pattern::Busy);
    // 255 bytes is the longest file name that common Linux file systems allow. A temporary name
    // made by lengthening the target's would have 14 bytes to spare at 241 and none at 255.
    for (std::size_t length : {241u, 250u, 255u}) {
        const std::string name = std::string(length - 4, 'n') + ".png";
        ASSERT_EQ(name.size(), length);
        EXPECT_EQ(Library().Write(folder.Path(name), picture), kImgioOk) << length;
        Image back;
        ASSERT_EQ(Library().Read(folder.Path(name), back), kImgioOk) << length;
        EXPECT_TRUE(SamePicture(picture, back));
    }
    EXPECT_EQ(folder.Entries().size(), 3u) << "no temporary file stays";
}

TEST(ImgioWrite, ADanglingLinkGetsTheFileItNames) {
    TempFolder folder;
    std::filesystem::create_directory(folder.Path("real"));
    // A relative link counts from the folder it lies in, not from the working directory. chain.png
    // leads through link.png to real/new.png, which does not exist yet; nowhere.png leads into a
    // folder that is missing.
    std::filesystem::create_symlink("real/new.png", folder.Path("link.png"));
    std::filesystem::create_symlink("link.png", folder.Path("chain.png"));
    std::filesystem::create_symlink("missing/new.png", folder.Path("nowhere.png"));
    Image picture;
    MakePicture(picture, 8, 8, 24, Pattern::Busy);

    ASSERT_EQ(Library().Write(folder.Path("chain.png"), picture), kImgioOk);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path("chain.png")));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path("link.png")));
    Image back;
    ASSERT_EQ(Library().Read(folder.Path("real/new.png"), back), kImgioOk);
    EXPECT_TRUE(SamePicture(picture, back));

    EXPECT_EQ(Library().Write(folder.Path("nowhere.png"), picture), kImgioCannotWrite);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path("nowhere.png")));
    // A link to itself never reaches a file, so following it has to stop with an error and leave
    // the link in place.
    std::filesystem::create_symlink("loop.png", folder.Path("loop.png"));
    EXPECT_EQ(Library().Write(folder.Path("loop.png"), picture), kImgioCannotWrite);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path("loop.png")));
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
    // request points at desc and does not copy it, so each later assignment to desc changes what
    // the library gets. alpha stays null until it is set below.
    request.image = &desc;
    EXPECT_EQ(Library().read(path.c_str(), &request), kImgioBadRequest);

    CreatePicture(target, 10, 10, 8);
    // desc is made afresh after CreatePicture and again before each change, so that one thing at a
    // time is wrong.
    desc = DescribeImage(target);
    desc.height = 100000;  // more rows than the store holds
    EXPECT_EQ(Library().read(path.c_str(), &request), kImgioBadRequest);
    EXPECT_EQ(Library().write(folder.Path("other.png").c_str(), &request), kImgioBadRequest);

    desc = DescribeImage(target);
    // Ten 8-bit pixels need at least 10 bytes a row.
    desc.rowBytes = 4;  // rows that do not match the width
    EXPECT_EQ(Library().read(path.c_str(), &request), kImgioBadRequest);

    desc = DescribeImage(target);
    // desc and same are two descriptors of one picture, so comparing the descriptors' addresses
    // would not reveal the overlap.
    ImgioImageDesc same = desc;  // the picture as its own alpha plane
    request.alpha = &same;
    EXPECT_EQ(Library().read(path.c_str(), &request), kImgioBadRequest);
    EXPECT_EQ(Library().write(folder.Path("other.png").c_str(), &request), kImgioBadRequest);
    // Covers both refused writes to this name, the one with too many rows and the one with the
    // shared alpha.
    EXPECT_FALSE(std::filesystem::exists(folder.Path("other.png")));
}

TEST(ImgioType, KnowsTheExtensionsWithoutRegardToCase) {
    struct Case {
        const char* name;
        bool handled;
    };
    // The last dot in the last part of the path decides: a.png.txt ends in txt, png has no dot,
    // and the dot of dir.png/a belongs to the folder.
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
