// Act.dl's exports as callers use them: through ActLib, from the program
// folder. Boxes are told apart by caption: "Act" and "ACT" are the library's
// own, the others the binding's (see act_lib.h).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "act/client/act_lib.h"
#include "act/renderer/tests/picture_fixtures.h"
#include "platform/message_recorder.h"
#include "platform/resource_table.h"

namespace canvora::act {
namespace {

using namespace testing;
namespace fs = std::filesystem;

// Texts of the boxes Act.dl itself showed.
std::vector<std::string> LibraryBoxes(const platform::MessageRecorder& boxes) {
    // The caption is put before the text, so that "Act" and "ACT" boxes stay distinct when the
    // lists are compared.
    std::vector<std::string> texts;
    for (const auto& box : boxes.Messages())
        if (box.caption == "Act" || box.caption == "ACT") texts.push_back(box.caption + ": " + box.text);
    return texts;
}

// Gives each test its own binding, renderer and box recorder, while the scratch folder is shared
// by the whole suite. Most tests load a picture into handle, draw it on a grey target with Render
// and compare the bytes with an earlier drawing or with Untouched.
class ActExports : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test programs running at the same time out of each other's folder.
        folder = new fs::path(fs::temp_directory_path() / ("act_exports_" + std::to_string(::getpid())));
        fs::create_directories(*folder);
    }
    static void TearDownTestSuite() {
        fs::remove_all(*folder);
        delete folder;
    }
    void SetUp() override {
        // A fatal failure here skips the test body, so the tests can rely on a loaded library and
        // a renderer.
        ASSERT_TRUE(lib.Loaded()) << lib.Failure();
        handle = lib.Create();
        ASSERT_NE(handle, nullptr);
    }
    // GoogleTest calls this even when SetUp failed; handle may then still be null, which Delete
    // accepts.
    void TearDown() override { lib.Delete(handle); }

    // Writes a picture's text compiled into the scratch folder; its path.
    static std::string PictureFile(const std::string& name, const std::string& text) {
        const auto bytes = CompilePicture(text);
        const fs::path path = *folder / (name + ".act");
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before its path is returned. A second picture of the same name replaces the first.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }
    // The bytes of a grey target after one rendering over all of it.
    std::vector<std::uint8_t> Render(int width = 60, int height = 40) {
        Image target;
        GreyTarget(target, width, height);
        // The result is 1 even when no pixel changes, as with weight 0 or an empty document, so
        // tests must compare the bytes to know whether anything was drawn.
        EXPECT_EQ(lib.Rendering(handle, &target), 1);
        return target.ToGlobal();
    }
    static std::vector<std::uint8_t> Untouched(int width = 60, int height = 40) {
        // The same start as in Render without the drawing: equal bytes mean that a rendering left
        // no mark.
        Image target;
        GreyTarget(target, width, height);
        return target.ToGlobal();
    }

    static fs::path* folder;
    ActLib lib{CANVORA_PROGRAM_DIR};
    ActHandle handle = nullptr;
    // Declared after lib and so destroyed before it.
    platform::MessageRecorder boxes;
};

fs::path* ActExports::folder = nullptr;

TEST_F(ActExports, ANullHandleDoesNothingAndShowsNoBoxOfItsOwn) {
    const std::string picture = PictureFile("square", RedSquare());
    Image target;
    GreyTarget(target, 20, 20);
    const auto before = target.ToGlobal();
    EXPECT_EQ(lib.Load(nullptr, picture.c_str()), 0);
    EXPECT_EQ(lib.LoadRes(nullptr, &CanvoraFindResource, "TWO_SQUARES"), 0);
    lib.SetQuality(nullptr, 0.5, 2, 1);
    lib.SetLight(nullptr, 1, 2, 3, 4, 5);
    lib.SetWight(nullptr, 100);
    EXPECT_EQ(lib.Rendering(nullptr, &target, {0, 0, 20, 20}), 0);
    lib.Delete(nullptr);
    EXPECT_EQ(target.ToGlobal(), before);
    // Only boxes captioned by the library are counted here; any from the binding itself are left
    // out.
    EXPECT_TRUE(LibraryBoxes(boxes).empty());
}

TEST_F(ActExports, TargetsThatCannotBeDrawnGiveZeroAndStayAsTheyWere) {
    ASSERT_EQ(lib.Load(handle, PictureFile("square", RedSquare()).c_str()), 1);
    EXPECT_EQ(lib.Rendering(handle, nullptr, {0, 0, 20, 20}), 0);
    Image grey8;
    // An 8-bit image, while only 24-bit targets are drawn on.
    ASSERT_TRUE(grey8.Create(20, 20, 8));
    Image empty;
    Image grey;
    GreyTarget(grey, 20, 20);
    const auto greyBefore = grey.ToGlobal();
    const auto grey8Before = grey8.ToGlobal();
    EXPECT_EQ(lib.Rendering(handle, &grey8, {0, 0, 20, 20}), 0);
    EXPECT_EQ(lib.Rendering(handle, &empty, {0, 0, 20, 20}), 0);
    // Right is exclusive, so 10..10 has no width.
    EXPECT_EQ(lib.Rendering(handle, &grey, {10, 10, 10, 20}), 0);                   // empty
    EXPECT_EQ(lib.Rendering(handle, &grey, {15, 5, 5, 15}), 0);                     // inverted
    EXPECT_EQ(lib.Rendering(handle, &grey, {0, 0, 20, 100000}), 0);                 // too tall
    // Compared once after all the refused calls, so a write by any of them would show.
    EXPECT_EQ(grey.ToGlobal(), greyBefore);
    EXPECT_EQ(grey8.ToGlobal(), grey8Before);
    EXPECT_TRUE(LibraryBoxes(boxes).empty());
}

TEST_F(ActExports, APictureRefusedForItsCostDrawsNothingAndShowsNoBox) {
    ASSERT_EQ(lib.Load(handle, PictureFile("squares", FlatSquares(400)).c_str()), 1);
    // The cost depends on the size drawn: these 400 squares are refused at 512 by 512 but accepted
    // at 8 by 8 below.
    Image target;
    GreyTarget(target, 512, 512);
    const auto before = target.ToGlobal();
    EXPECT_EQ(lib.Rendering(handle, &target), 0);
    EXPECT_EQ(target.ToGlobal(), before);
    // Checks all boxes, the binding's included, because a refusal for cost must stay silent on
    // both sides.
    EXPECT_TRUE(boxes.Messages().empty());
    // Drawing nothing for another reason is still an error the binding shows.
    EXPECT_EQ(lib.Rendering(handle, &target, {10, 10, 10, 20}), 0);
    // The empty rectangle also gives 0, but it is no refusal for cost, so the mark left by the
    // rendering before must be gone and the binding shows its box.
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(boxes.Messages()[0].text, "Rendering Error");
    // The same picture draws small, and a refusal after it is one again.
    boxes.Forget();
    EXPECT_NE(Render(8, 8), Untouched(8, 8));
    EXPECT_EQ(lib.Rendering(handle, &target), 0);
    EXPECT_TRUE(boxes.Messages().empty());
}

TEST_F(ActExports, TheWeightIsClampedAndZeroLeavesTheTargetUnchanged) {
    ASSERT_EQ(lib.Load(handle, PictureFile("square", RedSquare()).c_str()), 1);
    // Drawn before any SetWight. As 300, clamped to 256, gives the same bytes below, a new
    // renderer starts at full weight.
    const auto full = Render();
    EXPECT_NE(full, Untouched());
    lib.SetWight(handle, 300);
    EXPECT_EQ(Render(), full);
    lib.SetWight(handle, 128);
    const auto half = Render();
    EXPECT_NE(half, full);
    EXPECT_NE(half, Untouched());
    // Below zero means 0 here, not "keep" as in SetQuality and SetLight. Were the 128 kept, the
    // target would come out half drawn instead of unchanged.
    lib.SetWight(handle, -5);
    EXPECT_EQ(Render(), Untouched());
    lib.SetWight(handle, 0);
    EXPECT_EQ(Render(), Untouched());
}

TEST_F(ActExports, ArgumentsBelowZeroKeepWhatWasSet) {
    ASSERT_EQ(lib.Load(handle, PictureFile("squares", RedSquare("azimuth 20 tilt 60 bevel 3"))
                                   .c_str()),
              1);
    // Sets every value explicitly first, so that a -1 below that was stored, or that restored a
    // default, could change the drawing.
    lib.SetQuality(handle, 0.1, 3, 1);
    lib.SetLight(handle, 100, 30, 90, 2, 200);
    const auto set = Render();
    lib.SetQuality(handle, -1, -1, -1);
    lib.SetLight(handle, -1, -1, -1, -1, -1);
    EXPECT_EQ(Render(), set);

    // The usual call after loading keeps the picture's own angles.
    ASSERT_EQ(lib.Load(handle, PictureFile("squares", RedSquare("azimuth 20 tilt 60 bevel 3")).c_str()), 1);
    // The second load put the picture's azimuth 20 and tilt 60 back in place of the 100 and 30 set
    // above. The two -1 arguments keep them, so naming 20 and 60 outright must draw the same.
    lib.SetLight(handle, -1, -1, 128, 0, 256);
    const auto usual = Render();
    lib.SetLight(handle, 20, 60, 128, 0, 256);
    EXPECT_EQ(Render(), usual);
    EXPECT_TRUE(LibraryBoxes(boxes).empty());
}

TEST_F(ActExports, LayerCountsOutsideOneToThreeDrawAsThree) {
    ASSERT_EQ(lib.Load(handle, PictureFile("three", RedSquare("layers 3 256 512 768")).c_str()), 1);
    const auto three = Render();
    for (const int count : {0, 4, -2}) {
        // The three numbers after the count stay the same, so only the count differs from the
        // picture drawn as three.
        const std::string header = "layers " + std::to_string(count) + " 256 512 768";
        ASSERT_EQ(lib.Load(handle, PictureFile("count", RedSquare(header)).c_str()), 1) << count;
        EXPECT_EQ(Render(), three) << count;
    }
    ASSERT_EQ(lib.Load(handle, PictureFile("two", RedSquare("layers 2 256 512 768")).c_str()), 1);
    // Two layers are a valid count, so the picture need only draw something; it is not compared
    // with the three-layer one.
    EXPECT_NE(Render(), Untouched());
    EXPECT_TRUE(LibraryBoxes(boxes).empty());
}

TEST_F(ActExports, AFileThatCannotBeOpenedIsNamedAndTheDocumentIsKept) {
    ASSERT_EQ(lib.Load(handle, ACT_TWO_SQUARES_FILE), 1);
    const auto drawn = Render();
    // Drops earlier boxes, so that the six counted below all come from the loop.
    boxes.Forget();
    // Three ways to fail: no such file, a folder, and a device, which is refused rather than read.
    for (const std::string& path : {(*folder / "missing.act").string(), folder->string(), std::string("/dev/null")}) {
        EXPECT_EQ(lib.Load(handle, path.c_str()), 0) << path;
        // The earlier picture still draws after each failed load, which shows that the document
        // was kept.
        EXPECT_EQ(Render(), drawn) << path;
    }
    const auto shown = boxes.Messages();
    // Two boxes for each path, the library's first and then the binding's: 0 and 1 are for the
    // missing file, 2 and 3 for the folder, 4 and 5 for the device.
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[0].caption, "Act");
    EXPECT_EQ(shown[0].text, "Open Error / Act Dll");
    EXPECT_EQ(shown[0].icon, platform::MessageIcon::Warning);
    EXPECT_EQ(shown[1].caption, "Debug");
    EXPECT_EQ(shown[1].text, (*folder / "missing.act").string() + " is not found.");
    EXPECT_EQ(shown[2].text, "Open Error / Act Dll");  // a folder
}

TEST_F(ActExports, AMissingResourceIsNamedAndLeavesAnEmptyDocument) {
    ASSERT_EQ(lib.LoadRes(handle, &CanvoraFindResource, "two_squares"), 1);  // names compare without case
    const auto drawn = Render();
    EXPECT_NE(drawn, Untouched());
    ASSERT_EQ(lib.Load(handle, ACT_TWO_SQUARES_FILE), 1);
    EXPECT_EQ(Render(), drawn);  // the resource is the file

    boxes.Forget();
    EXPECT_EQ(lib.LoadRes(handle, &CanvoraFindResource, "NO_SUCH_PICTURE"), 0);
    EXPECT_EQ(LibraryBoxes(boxes), std::vector<std::string>{"ACT: Resource not found : NO_SUCH_PICTURE"});
    // Unlike a file that cannot be opened, a missing resource drops the old document. Rendering
    // still returns 1 but changes nothing.
    EXPECT_EQ(Render(), Untouched());
}

TEST_F(ActExports, APictureTheReaderRefusesSaysSoAndDrawsNothing) {
    const std::string cut = (*folder / "cut.act").string();
    const auto bytes = CompilePicture(RedSquare());
    // Writes only the first 150 bytes. The file can be opened, so the failure comes from the
    // reader and not from the open step.
    std::ofstream(cut, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 150);
    // Loads a good picture first, so that the unchanged target at the end shows it was dropped by
    // the failed read.
    ASSERT_EQ(lib.Load(handle, ACT_TWO_SQUARES_FILE), 1);
    boxes.Forget();
    EXPECT_EQ(lib.Load(handle, cut.c_str()), 0);
    EXPECT_EQ(LibraryBoxes(boxes), std::vector<std::string>{"ACT: Read Error"});
    EXPECT_EQ(Render(), Untouched());
}

// Only the header and the body it names are read: bytes after the body,
// even past the largest picture (a sparse file), neither refuse the picture
// nor cost their size.
TEST_F(ActExports, BytesAfterTheBodyAreNeverRead) {
    const std::string square = PictureFile("square", RedSquare());
    ASSERT_EQ(lib.Load(handle, square.c_str()), 1);
    const auto drawn = Render();
    // Grows the file to 3 GiB without writing the new bytes. The 64-bit type is needed because 3
    // << 30 does not fit in a 32-bit int.
    std::filesystem::resize_file(square, std::uint64_t{3} << 30);
    boxes.Forget();
    // Puts another picture in the renderer, so the match below must come from loading the grown
    // file and not from the document left by the first load.
    lib.Load(handle, ACT_TWO_SQUARES_FILE);
    EXPECT_EQ(lib.Load(handle, square.c_str()), 1);
    EXPECT_EQ(Render(), drawn);
    EXPECT_TRUE(LibraryBoxes(boxes).empty());
    std::filesystem::remove(square);
}

TEST_F(ActExports, HandlesAreIndependentAndOutliveNoBinding) {
    ASSERT_EQ(lib.Load(handle, ACT_TWO_SQUARES_FILE), 1);
    ActHandle other = lib.Create();
    ASSERT_NE(other, nullptr);
    // With weight 0 in a shared setting, the drawing on the next line would leave the target grey.
    lib.SetWight(other, 0);  // another handle's settings are its own
    const auto drawn = Render();
    EXPECT_NE(drawn, Untouched());
    // Not deleted: the binding deletes it before it unloads the library.
    {
        ActLib second{CANVORA_PROGRAM_DIR};
        ASSERT_NE(second.Create(), nullptr);
    }
    // The second binding and its renderer are gone by now, and the first must draw exactly as
    // before.
    EXPECT_EQ(Render(), drawn);
}

TEST_F(ActExports, AHandleDeletedOrMadeElsewhereIsTheNullHandle) {
    ActHandle gone = lib.Create();
    ASSERT_EQ(lib.Load(gone, ACT_TWO_SQUARES_FILE), 1);
    lib.Delete(gone);
    // A separate binding, so its renderer is alive but unknown to lib. Together with the deleted
    // handle this covers both kinds of handle that lib must turn away.
    const ActLib other{CANVORA_PROGRAM_DIR};
    ActHandle foreign = other.Create();
    ASSERT_EQ(other.Load(foreign, ACT_TWO_SQUARES_FILE), 1);
    boxes.Forget();
    for (ActHandle stale : {gone, foreign}) {
        Image target;
        GreyTarget(target, 60, 40);
        lib.SetWight(stale, 10);
        lib.SetQuality(stale, 1, 1, 1);
        lib.SetLight(stale, 1, 1, 1, 1, 1);
        EXPECT_EQ(lib.Load(stale, ACT_TWO_SQUARES_FILE), 0);
        EXPECT_EQ(lib.Rendering(stale, &target), 0);
        EXPECT_EQ(target.ToGlobal(), Untouched());
        // For the foreign handle this must not free the renderer, which the other binding still
        // draws with below.
        lib.Delete(stale);
    }
    EXPECT_TRUE(LibraryBoxes(boxes).empty());
    // The other binding's renderer is untouched by all this.
    Image target;
    GreyTarget(target, 60, 40);
    EXPECT_EQ(other.Rendering(foreign, &target), 1);
    EXPECT_NE(target.ToGlobal(), Untouched());
}

TEST_F(ActExports, DistinctHandlesDrawAtTheSameTimeAsTheyDoAlone) {
    ASSERT_EQ(lib.Load(handle, ACT_TWO_SQUARES_FILE), 1);
    // Given its full size before the threads start, so the references they hold stay valid. Each
    // thread writes only its own element, so no lock is needed.
    std::vector<std::vector<std::uint8_t>> drawn(4);
    {
        std::vector<std::thread> threads;
        for (auto& result : drawn) {
            threads.emplace_back([this, &result] {
                // All threads share one binding, so its Create and Delete run at the same time as
                // well as the drawing.
                ActHandle own = lib.Create();
                lib.Load(own, ACT_TWO_SQUARES_FILE);
                Image target;
                GreyTarget(target, 120, 80);
                // Results are not checked inside the thread; a load or rendering that failed shows
                // up as different bytes in the comparison at the end.
                for (int i = 0; i < 3; ++i) lib.Rendering(own, &target, {0, 0, 120, 80});
                lib.Delete(own);
                result = target.ToGlobal();
            });
        }
        // The results may be read only after every thread has been joined.
        for (auto& thread : threads) thread.join();
    }
    // Three renderings over one another, as one thread draws them.
    Image expected;
    GreyTarget(expected, 120, 80);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(lib.Rendering(handle, &expected, {0, 0, 120, 80}), 1);
    // Rules out a match in which neither the threads nor this thread drew anything.
    EXPECT_NE(expected.ToGlobal(), Untouched(120, 80));
    for (const auto& result : drawn) EXPECT_EQ(result, expected.ToGlobal());
}

}  // namespace
}  // namespace canvora::act
