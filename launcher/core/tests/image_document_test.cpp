// A picture document without windows: opening, the size limits, undo, saving
// and what a failed save leaves, the new-document request.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "imaging/testing/test_pictures.h"
#include "imgio/imgio_lib.h"
#include "launcher/core/image_document.h"
#include "launcher/core/image_limits.h"
#include "launcher/core/launch_strings.h"
#include "launcher/core/message_text.h"
#include "launcher/core/tests/document_test_host.h"
#include "platform/testing/ordinary_user.h"
#include "platform/testing/temp_folder.h"

namespace canvora::launcher {
namespace {

using imaging::testing::ByteAt;
using imaging::testing::MakePatternPicture;
using imaging::testing::SamePicture;

using testing::lastProgress;
using FakeHost = testing::DocumentTestHost;

// The whole file, byte for byte, to show that a failed save left it alone. A file that does not
// open gives an empty string.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Each test gets its own empty folder and host. The documents report to host_ instead of showing
// boxes, so a test sets the user's answers there and reads the messages, questions and close
// requests back.
class ImageDocumentTest : public ::testing::Test {
protected:
    // A 24 x 18 pattern picture written as path.
    std::string WritePicture(const std::string& name, int width = 24, int height = 18) {
        Image picture;
        MakePatternPicture(picture, width, height, 24);
        const std::string path = folder_ / name;
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // returning a string does not allow.
        EXPECT_EQ(imgio::ImgioWriteImage(CANVORA_PROGRAM_DIR, path.c_str(), &picture, nullptr, nullptr, 0, 95), 1);
        return path;
    }
    // The document's current picture made a pattern picture of width x height.
    void SetPicture(ImageDocument& document, int width, int height) {
        // Goes around Open, so a size outside the limits can be put in place for CheckImage to
        // correct. The selection is set to the whole picture to match.
        MakePatternPicture(document.CurrentImage(), width, height, 24);
        document.Selection() = {0, 0, width, height};
    }

    platform::testing::TempFolder folder_;
    FakeHost host_;
};

TEST_F(ImageDocumentTest, OpensEveryFormatAsAWholeUnpaintedPicture) {
    Image expected;
    // The same pattern, size and depth that WritePicture writes by default, so a lossless format
    // has to give exactly this picture back.
    MakePatternPicture(expected, 24, 18, 24);
    for (const char* name : {"a.bmp", "a.png", "a.jpg", "a.tif"}) {
        const std::string path = WritePicture(name);
        ImageDocument document(host_);
        // Reset on each turn, so the 0 expected below must come from this Open and not from the
        // one before.
        lastProgress = -1;
        ASSERT_EQ(document.Open(path), 1) << name;
        EXPECT_EQ(document.Width(), 24);
        EXPECT_EQ(document.Height(), 18);
        EXPECT_EQ(document.Path(), path);
        EXPECT_EQ(document.Title(), name);
        EXPECT_FALSE(document.IsModified());
        EXPECT_EQ(document.PaintedMark(), 0);
        EXPECT_TRUE(IsWholePicture(document.Selection(), 24, 18));
        EXPECT_EQ(lastProgress, 0) << "the status bar's progress ends with the read";
        // JPEG is lossy, so its pixels may differ from the pattern. Its size, title and marks are
        // still checked above.
        if (std::string(name) != "a.jpg") {
            EXPECT_TRUE(SamePicture(document.CurrentImage(), expected)) << name;
        }
    }
    EXPECT_TRUE(host_.messages.empty());
    // Busy states are counted as a depth. Back at 0 after four opens, each one begun has also been
    // ended.
    EXPECT_EQ(host_.busyDepth, 0);
}

// Even after a failed Open the document holds a valid picture, 16 x 16 and white, so code that
// draws or measures it needs no special case. The document does not close itself: it passes its Id
// to the host as a request.
TEST_F(ImageDocumentTest, AFileThatIsNoPictureLeavesAWhiteSquareAndAsksToClose) {
    const std::string path = folder_ / "notes.jpg";
    // The unnamed stream is destroyed at the end of this statement, so the text is in the file
    // before Open reads it.
    std::ofstream(path) << "not a picture";
    ImageDocument document(host_);
    EXPECT_EQ(document.Open(path), 0);
    EXPECT_EQ(host_.messages, std::vector<std::string>{std::string(LaunchString(strings::kInvalidImage))});
    EXPECT_EQ(host_.closed, std::vector<DocumentId>{document.Id()});
    EXPECT_TRUE(document.Invalid());
    EXPECT_EQ(document.Width(), 16);
    EXPECT_EQ(document.Height(), 16);
    EXPECT_EQ(ByteAt(document.CurrentImage(), 5, 5, 1), 255);
    // Another document gets another number: a late close request finds only its own.
    ImageDocument other(host_);
    EXPECT_NE(other.Id(), document.Id());
    // While a batch runs, the job is skipped without a box.
    host_.messages.clear();
    host_.batch = true;
    EXPECT_EQ(other.Open(path), 0);
    EXPECT_TRUE(host_.messages.empty());
}

TEST_F(ImageDocumentTest, CheckImageHoldsPicturesToTheLimits) {
    struct Case {
        int w, h;
        int finalW, finalH;
        std::vector<int> messages;  // string ids, in order
    };
    // With limits of 16 and 10000, 12 x 30 grows by 16/12 to 16 x 40. 20000 x 10 is first halved
    // to 10000 x 5. Raising 5 to 16 would then need a width of 32000, so the width stays at 10000
    // and only the height grows. That is two steps, hence two messages in that order.
    const Case cases[] = {
        {12, 30, 16, 40, {strings::kImageTooSmall}},
        {30, 12, 40, 16, {strings::kImageTooSmall}},
        {20000, 10, 10000, 16, {strings::kImageTooLarge, strings::kImageTooSmall}},
        {64, 48, 64, 48, {}},
    };
    for (const Case& c : cases) {
        // A new host for each case, so the message list and the change count start from nothing.
        FakeHost host;
        ImageDocument document(host);
        SetPicture(document, c.w, c.h);
        EXPECT_EQ(document.CheckImage(), 1);
        EXPECT_EQ(document.Width(), c.finalW) << c.w << " x " << c.h;
        EXPECT_EQ(document.Height(), c.finalH) << c.w << " x " << c.h;
        EXPECT_TRUE(IsWholePicture(document.Selection(), c.finalW, c.finalH));
        ASSERT_EQ(host.messages.size(), c.messages.size()) << c.w << " x " << c.h;
        // The sizes filled into the text differ from case to case, so only its first 12 bytes are
        // compared. The full text is checked once below.
        for (std::size_t i = 0; i < c.messages.size(); ++i)
            EXPECT_TRUE(host.messages[i].starts_with(LaunchString(c.messages[i]).substr(0, 12)));
        EXPECT_EQ(host.busyDepth, 0);
        // One change notice for each CheckImage, whether the picture was resized twice, once or
        // not at all.
        EXPECT_EQ(host.changes, 1);
    }
    // The first message names the old and the new size.
    FakeHost host;
    ImageDocument document(host);
    SetPicture(document, 12, 30);
    document.CheckImage();
    EXPECT_EQ(host.messages.at(0), StringText(strings::kImageTooSmall, {12, 30, 16, 40}));
    // While a batch runs, no message.
    host.messages.clear();
    // The batch silences only the message. The picture is still enlarged, here from 30 x 12 to 40
    // x 16.
    host.batch = true;
    SetPicture(document, 30, 12);
    document.CheckImage();
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(document.Width(), 40);
}

TEST_F(ImageDocumentTest, CheckImageHoldsTheSelectionOnAllSides) {
    ImageDocument document(host_);
    SetPicture(document, 100, 50);
    // In a 100 x 50 picture the left and top edges move up to 0, the bottom comes down from 500 to
    // 50, and the right edge at 60 stays.
    document.Selection() = {-10, -5, 60, 500};
    document.CheckImage();
    EXPECT_EQ(imaging::testing::Corners(document.Selection()), std::make_tuple(0, 0, 60, 50));
    // This one lies wholly beyond the right and bottom edges. Nothing of it is left inside, so the
    // selection becomes the whole picture instead of an empty rectangle.
    document.Selection() = {120, 60, 130, 70};
    document.CheckImage();
    EXPECT_TRUE(IsWholePicture(document.Selection(), 100, 50));
}

// Undo exchanges the current picture and its selection with the kept pair, so a second Undo brings
// the edit back.
TEST_F(ImageDocumentTest, UndoTwiceRedoes) {
    ImageDocument document(host_);
    ASSERT_EQ(document.Open(WritePicture("a.png")), 1);
    Image original;
    original.Copy(&document.CurrentImage());
    // Has to come before the change, since it keeps the picture and the selection as they are at
    // this moment.
    document.SaveUndo();
    document.CurrentImage().Fill(1, 2, 3);
    document.Selection() = {2, 2, 10, 10};
    document.CheckImage();
    document.Undo();
    EXPECT_TRUE(SamePicture(document.CurrentImage(), original));
    EXPECT_TRUE(IsWholePicture(document.Selection(), 24, 18));
    document.Undo();
    // Fill(1, 2, 3) puts its last argument into byte 0 of a pixel, so a 3 here means that the
    // filled picture is back.
    EXPECT_EQ(ByteAt(document.CurrentImage(), 0, 0, 0), 3);
    EXPECT_EQ(imaging::testing::Corners(document.Selection()), std::make_tuple(2, 2, 10, 10));
}

// Edit takes over the function's picture and selection only when the function returns true. On
// false the current picture, the selection and the undo picture all stay as they were, so a failed
// edit does not use up the one undo step.
TEST_F(ImageDocumentTest, AFailedEditKeepsThePictureAndTheUndoPictureOfTheLastEdit) {
    ImageDocument document(host_);
    ASSERT_EQ(document.Open(WritePicture("a.png")), 1);
    Image original;
    original.Copy(&document.CurrentImage());
    // A first edit: the picture turns grey and a part is selected.
    ASSERT_TRUE(document.Edit([](Image& picture, ImageRect& selection) {
        picture.Fill(7, 7, 7);
        selection = {1, 1, 6, 6};
        return true;
    }));
    // No SaveUndo was called here: a successful Edit keeps the earlier picture itself.
    EXPECT_TRUE(SamePicture(document.UndoImage(), original));

    // A second one that fails half-way, having spoilt what it worked on.
    EXPECT_FALSE(document.Edit([](Image& picture, ImageRect& selection) {
        picture.Fill(200, 0, 0);
        selection = {0, 0, 2, 2};
        return false;
    }));
    // Had the failed fill of (200, 0, 0) come through, byte 0 would be 0 and not 7.
    EXPECT_EQ(ByteAt(document.CurrentImage(), 3, 3, 0), 7) << "the picture is as the first edit left it";
    EXPECT_EQ(imaging::testing::Corners(document.Selection()), std::make_tuple(1, 1, 6, 6));
    EXPECT_TRUE(SamePicture(document.UndoImage(), original)) << "Undo still brings back the picture before the first";
    document.Undo();
    EXPECT_TRUE(SamePicture(document.CurrentImage(), original));
    EXPECT_TRUE(IsWholePicture(document.Selection(), 24, 18));
}

// What PrepareFromScratch does depends on PaintedMark. At 0 the current picture is kept aside as
// the unpainted one; at 1 the kept picture is brought back and the mark is cleared, so a second
// painting does not start from the first.
TEST_F(ImageDocumentTest, PaintFromScratchStartsAgainFromTheUnpaintedPicture) {
    ImageDocument document(host_);
    ASSERT_EQ(document.Open(WritePicture("a.png")), 1);
    Image original;
    original.Copy(&document.CurrentImage());
    document.PrepareFromScratch();  // not a painting: kept aside
    document.SaveUndo();
    document.CurrentImage().Fill(9, 9, 9);
    // Without this mark the next PrepareFromScratch would take the filled picture for an unpainted
    // one and keep that aside instead.
    document.PaintedMark() = 1;
    document.Selection() = {1, 1, 5, 5};  // made on the painting, same size: it stays
    document.PrepareFromScratch();
    EXPECT_TRUE(SamePicture(document.CurrentImage(), original));
    EXPECT_EQ(document.PaintedMark(), 0);
    EXPECT_EQ(imaging::testing::Corners(document.Selection()), std::make_tuple(1, 1, 5, 5));
}

TEST_F(ImageDocumentTest, SavesEveryFormatAndTakesThePath) {
    ImageDocument document(host_);
    ASSERT_EQ(document.Open(WritePicture("source.bmp")), 1);
    for (const char* name : {"out.bmp", "out.png", "out.jpg", "out.tif"}) {
        // Set again on each turn, because the save before has cleared it. Otherwise the IsModified
        // check below would prove nothing about this save.
        document.SetModified();
        const std::string path = folder_ / name;
        ASSERT_TRUE(document.Save(path)) << name;
        EXPECT_EQ(document.Path(), path);
        EXPECT_EQ(document.Title(), name);
        EXPECT_FALSE(document.IsModified());
        int w = 0, h = 0, bits = 0;
        // The size is read from the file itself, which shows that a picture Imgio can read was
        // written and not just that Save returned true.
        ASSERT_EQ(imgio::ImgioGetInfo(CANVORA_PROGRAM_DIR, path.c_str(), &w, &h, &bits), 1) << name;
        EXPECT_EQ(w, 24);
        EXPECT_EQ(h, 18);
    }
    EXPECT_TRUE(host_.messages.empty());
}

// Save takes over the new path, title and unmodified state only on success. Two failures show it:
// a name without a known format, and a folder that refuses new files.
TEST_F(ImageDocumentTest, AFailedSaveLeavesTheFilePathAndChanges) {
    ImageDocument document(host_);
    const std::string source = WritePicture("source.png");
    ASSERT_EQ(document.Open(source), 1);
    document.SetModified();

    // A name Imgio writes no format for.
    const std::string unknown = folder_ / "keep.xyz";
    // The file exists beforehand, so a save that emptied it before finding out that the format is
    // unknown would be caught.
    std::ofstream(unknown) << "old bytes";
    EXPECT_FALSE(document.Save(unknown));
    EXPECT_EQ(host_.messages, std::vector<std::string>{"Failed to save file.\n" + unknown});
    EXPECT_EQ(ReadBytes(unknown), "old bytes");
    EXPECT_EQ(document.Path(), source);
    EXPECT_TRUE(document.IsModified());
    // While a batch runs nobody may be there to close a box: the job leaves
    // the painted document open, unsaved, and says nothing.
    host_.messages.clear();
    host_.batch = true;
    EXPECT_FALSE(document.Save(unknown));
    EXPECT_TRUE(host_.messages.empty());
    EXPECT_EQ(document.Path(), source);
    host_.batch = false;

    // A folder the user may not write, holding a file the user may write.
    const std::string locked = folder_ / "locked";
    // Creating or replacing a file needs write permission on its folder, not on the file. With the
    // folder at 0555 and the file at 0666, a save that wrote straight into the old file would
    // succeed, while one that puts a finished new file in its place is refused.
    std::filesystem::create_directory(locked);
    const std::string target = locked + "/keep.png";
    // The target is a copy of the source, so these bytes are also what the target has to hold at
    // the end.
    const std::string old = ReadBytes(source);
    std::filesystem::copy_file(source, target);
    // The ordinary user has to pass through this folder to reach the ones inside it.
    ASSERT_EQ(::chmod(folder_.Path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
    // Root is not held back by permission bits, so the save has to run as an ordinary user to be
    // refused. The checks are joined into the one result that the call hands back.
    EXPECT_TRUE(platform::testing::AsOrdinaryUser([&] {
        return !document.Save(target) && document.Path() == source && document.Title() == "source.png" &&
               document.IsModified();
    }));
    // The same user saves into a folder it may write: the refusal above was the folder's.
    const std::string open = folder_ / "open";
    std::filesystem::create_directory(open);
    ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
    EXPECT_TRUE(platform::testing::AsOrdinaryUser([&] { return document.Save(open + "/keep.png"); }));
    EXPECT_EQ(ReadBytes(target), old);
    // The only entry is keep.png itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(locked), {}), 1) << "no temporary file left";
    ::chmod(locked.c_str(), 0755);
}

// SaveModified returns true when the document may be closed: nothing had changed, the save worked,
// or the user said No. Cancel, a cancelled Save As and a failed save return false and keep the
// document open.
TEST_F(ImageDocumentTest, ClosingAModifiedDocumentNeedsASuccessfulSave) {
    ImageDocument document(host_);
    ASSERT_EQ(document.Open(WritePicture("a.png")), 1);
    EXPECT_TRUE(document.SaveModified()) << "nothing to save";
    EXPECT_TRUE(host_.questions.empty());

    document.SetModified();
    host_.answer = SaveQuestion::kCancel;
    EXPECT_FALSE(document.SaveModified());
    EXPECT_EQ(host_.questions.back(), "Save changes to a.png ?");

    host_.answer = SaveQuestion::kYes;  // Save As cancelled
    EXPECT_FALSE(document.SaveModified());
    // The extension has no format, so the save fails after the user has chosen a path. The changes
    // must still count as unsaved.
    host_.saveAsPath = folder_ / "a.unknown";  // Save As fails
    EXPECT_FALSE(document.SaveModified());
    EXPECT_TRUE(document.IsModified());
    host_.saveAsPath = folder_ / "b.png";
    EXPECT_TRUE(document.SaveModified());
    // Each of the three Yes answers went through Save As, though the document already had a path.
    // Cancel did not run it.
    EXPECT_EQ(host_.saveAsRuns, 3);

    document.SetModified();
    host_.answer = SaveQuestion::kNo;
    EXPECT_TRUE(document.SaveModified());
    // No gives the changes up by clearing the mark, so asking again would find nothing to save.
    EXPECT_FALSE(document.IsModified());
}

// MakeNew empties the request it is given, setting the kind back to kNone and taking the picture
// out, so the same picture cannot be made into a second document by accident.
TEST_F(ImageDocumentTest, ANewDocumentTakesItsRequestOnce) {
    NewDocumentRequest request;
    request.kind = NewDocumentRequest::kDuplicate;
    request.image = std::make_unique<Image>();
    MakePatternPicture(*request.image, 30, 20, 24);
    ImageDocument first(host_);
    EXPECT_EQ(first.MakeNew(request), 1);
    EXPECT_EQ(first.Width(), 30);
    EXPECT_FALSE(first.IsModified());
    EXPECT_EQ(request.kind, NewDocumentRequest::kNone);
    EXPECT_EQ(request.image, nullptr);
    // The same request again (Ctrl+N): nothing to make, no message.
    ImageDocument second(host_);
    EXPECT_EQ(second.MakeNew(request), 0);
    EXPECT_TRUE(host_.messages.empty());

    // A scanned picture arrives as a packed bitmap and has no file yet.
    request.kind = NewDocumentRequest::kScanner;
    request.packedBitmap = first.CurrentImage().ToGlobal();
    ImageDocument scanned(host_);
    EXPECT_EQ(scanned.MakeNew(request), 1);
    // Unlike the duplicate above, a scanned picture counts as modified from the start, so closing
    // it asks about saving.
    EXPECT_TRUE(scanned.IsModified());
    EXPECT_TRUE(SamePicture(scanned.CurrentImage(), first.CurrentImage()));
    EXPECT_TRUE(request.packedBitmap.empty());

    // A clipboard bitmap that is not one: the invalid path.
    request.kind = NewDocumentRequest::kClipboard;
    // Three bytes cannot hold even a bitmap's header.
    request.packedBitmap = {1, 2, 3};
    ImageDocument broken(host_);
    EXPECT_EQ(broken.MakeNew(request), 0);
    // Only the broken document asked to be closed. The second one, made from an empty request,
    // also returned 0 but sent no close request.
    EXPECT_EQ(host_.closed, std::vector<DocumentId>{broken.Id()});
}

}  // namespace
}  // namespace canvora::launcher
