// The painting context: opened on a picture, with its catalogue, lists,
// files and analysis copy; refused without a picture or without Base.dl; and
// Entry's four results through Main.dll (the shipped Main.dll, which shows
// its dialog, in main_dialog_test).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "host/core/main_app.h"
#include "host/testing/scripted_dialog.h"
#include "platform/message_recorder.h"
#include "platform/program_folder.h"
#include "records/paint_block.h"
#include "support/debug_message.h"
#include "support/settings/ini_file.h"
#include "support/settings/testing/temp_home.h"
#include "tests/host/host_program.h"
#include "tests/host/main_module.h"

namespace canvora::host {
namespace {

using support::testing::ReadFileText;
using support::testing::TempFolder;
using support::testing::TempHome;
using support::testing::TreeListing;
using support::testing::WriteFileText;
using tests::kHostProgram;

// Opens painting contexts on small test pictures inside a temporary home, then checks the
// context's fields, Main.ini and the recorded message boxes. ContextTest drives CMainApp directly:
// BeginFromParam opens from a KaParam, a scripted dialog takes the user's place, and CloseContext
// follows even a refused begin. EntryTest goes through the loaded module's entry instead, where a
// script set beforehand decides how the dialog ends. Boxes are compared as "caption: text"
// strings, in the order they were recorded.
std::vector<std::string> Texts(const platform::MessageRecorder& boxes) {
    std::vector<std::string> texts;
    for (const platform::MessageRequest& box : boxes.Messages()) texts.push_back(box.caption + ": " + box.text);
    return texts;
}

// Lies under the temporary home, so the tests can write and remove it freely.
std::string MainIni(const TempHome& home) { return home.DataHome() + "/Canvora/Atelier/5/Main.ini"; }

// Home and boxes are declared before app, so they exist when it is built and are destroyed after
// it. Keep that order when adding members.
class ContextTest : public ::testing::Test {
protected:
    ContextTest() {
        // The raw pointer is taken before the move, since app owns the dialog afterwards. The
        // lambda reads script when it is called, so a test can change the script after
        // construction.
        auto dialog = std::make_unique<testing::ScriptedDialog>([this] { return script; });
        this->dialog = dialog.get();
        app = std::make_unique<CMainApp>(kHostProgram, std::move(dialog));
        support::SetDebugMessages(true);
    }
    // A KaParam for picture at its own size.
    KaParam RecordFor(Image& picture) {
        // Fields not set here stay zero. The record only points at the picture, which must outlive
        // its use.
        KaParam record{};
        record.image = &picture;
        record.outWidth = static_cast<std::uint32_t>(picture.width);
        record.outHeight = static_cast<std::uint32_t>(picture.height);
        return record;
    }

    TempHome home;
    platform::MessageRecorder boxes;
    std::string script = "cancel";
    // Not owned: valid only as long as app lives.
    testing::ScriptedDialog* dialog = nullptr;
    std::unique_ptr<CMainApp> app;
};

TEST_F(ContextTest, OpensOnAPictureAndClosesAgain) {
    Image picture;
    tests::MakeTestPicture(picture, 1000, 100);
    KaParam record = RecordFor(picture);
    ASSERT_EQ(app->BeginFromParam(&record), 1) << ::testing::PrintToString(Texts(boxes));
    EXPECT_EQ(dialog->opened, 1);
    EXPECT_EQ(app->painters.Count(), 5);
    EXPECT_EQ(app->painters[tests::kAlpha].presence, support::kSkill1Module | support::kSkill2Module);
    // A painter with neither module still counts in the catalogue, with no presence bits set.
    EXPECT_EQ(app->painters[tests::kGhost].presence, 0);
    EXPECT_EQ(app->materialNames.size(), 20u);
    EXPECT_EQ(app->outputSizeNames.size(), 13u);
    ASSERT_TRUE(app->analysisCopy);
    // The 1000 x 100 picture comes down by 0.4 to 400 x 40, keeping its 10 to 1 shape.
    EXPECT_EQ(app->analysisCopy->width, 400);
    EXPECT_EQ(app->analysisCopy->height, 40);
    EXPECT_EQ(app->analysisCopy->bitsPerPixel, 24);
    EXPECT_NE(app->imageId, 0);
    EXPECT_EQ(app->analysisCache, std::vector<std::uint8_t>(kAnalysisCacheBytes, 0)) << "cleared, not left as found";
    EXPECT_EQ(app->mainIniPath, MainIni(home));
    EXPECT_EQ(app->contextImage, &picture) << "KaLaunch's picture is painted in place";

    // Main.ini, the buttons' faces and the scenes' pictures, each made empty
    // and logged for Datasweep.
    const std::vector<std::string> files = TreeListing(home.DataHome() + "/Canvora/Atelier/5");
    // An exact count, 44 + 3 + 1 + 1 = 49, so a change in the files made on opening has to be
    // matched here.
    EXPECT_EQ(files.size(), 11u * 4 + 3 + 1 + 1);
    const std::string log = ReadFileText(home.DataHome() + "/Canvora/Atelier/5/Datasweep.log");
    EXPECT_NE(log.find("File Copy: " + MainIni(home) + "\r\n"), std::string::npos);
    EXPECT_NE(log.find("ACT_SAVE_u.bmp"), std::string::npos);

    // The script is "cancel", hence 0.
    EXPECT_EQ(app->RunMainDlg(), 0);
    app->CloseContext();
    EXPECT_EQ(dialog->closed, 1);
    EXPECT_TRUE(app->analysisCache.empty());
    EXPECT_FALSE(app->analysisCopy);
    // The picture's width is kept in Main.ini even though no focus point was set. It is one of the
    // values that later decide whether stored points belong to a picture.
    EXPECT_EQ(support::IniFile(MainIni(home)).GetInt("FOCUSSPOT", "SizeX", 0), 1000);
    EXPECT_TRUE(boxes.Messages().empty()) << ::testing::PrintToString(Texts(boxes));
}

// Four ways to have no picture: no record at all, a record without an image, an image without
// rows, and a good image with an output height of zero. Each is refused before a dialog opens, a
// box is shown or Main.ini is made.
TEST_F(ContextTest, NoPictureOpensNothingAndSaysNothing) {
    Image empty;  // no rows
    KaParam noRows = RecordFor(empty);
    KaParam none{};
    Image picture;
    tests::MakeTestPicture(picture, 8, 8);
    KaParam noSize = RecordFor(picture);
    noSize.outHeight = 0;
    const KaParam* const records[] = {nullptr, &none, &noRows, &noSize};
    for (const KaParam* record : records) {
        EXPECT_EQ(app->BeginFromParam(record), 0);
        // Closing after a refused begin must be harmless.
        app->CloseContext();
    }
    EXPECT_EQ(dialog->opened, 0);
    EXPECT_EQ(dialog->dialogs, 0);
    EXPECT_TRUE(boxes.Messages().empty());
    EXPECT_FALSE(std::filesystem::exists(MainIni(home)));
}

TEST_F(ContextTest, WithoutBaseOneMessageAndMainIniUntouched) {
    // A program folder holding just two files, so that Base.dl is the piece it lacks.
    TempFolder program;
    std::filesystem::copy_file(kHostProgram + "/datasweep.inf", program / "datasweep.inf");
    std::filesystem::copy_file(kHostProgram + "/Alpha.kai", program / "Alpha.kai");
    std::filesystem::create_directories(home.DataHome() + "/Canvora/Atelier/5");
    WriteFileText(MainIni(home), "[AGENT]\nNo=3\n");
    // This script would paint and press OK if the dialog were reached, so the unchanged Main.ini
    // is not owed to a cancel.
    CMainApp bare(program.Path(), std::make_unique<testing::ScriptedDialog>([] { return "paint;ok"; }));

    Image picture;
    tests::MakeTestPicture(picture, 64, 48);
    KaParam record = RecordFor(picture);
    EXPECT_EQ(bare.BeginFromParam(&record), 0);
    bare.CloseContext();
    EXPECT_EQ(Texts(boxes), std::vector<std::string>{"Canvora Atelier 5: Base.dl Malfunction."});
    EXPECT_EQ(ReadFileText(MainIni(home)), "[AGENT]\nNo=3\n");

    // A base that lacks one of its eleven functions is no base either.
    std::filesystem::copy_file(std::string(CANVORA_TEST_BIN_DIR) + "/brokenbase/Base.dl", program / "Base.dl");
    // Without this the first refusal's box would still be in the list, and the comparison below
    // expects exactly one.
    boxes.Forget();
    EXPECT_EQ(bare.BeginFromParam(&record), 0);
    bare.CloseContext();
    EXPECT_EQ(Texts(boxes), std::vector<std::string>{"Canvora Atelier 5: Base.dl Malfunction."});
    EXPECT_EQ(ReadFileText(MainIni(home)), "[AGENT]\nNo=3\n");
}

TEST_F(ContextTest, FocusPointsComeBackOnlyForTheirPicture) {
    Image picture;
    tests::MakeTestPicture(picture, 300, 200);
    KaParam record = RecordFor(picture);
    ASSERT_EQ(app->BeginFromParam(&record), 1);
    // Copied while the context is open, because the cases use it after the close.
    const int id = app->imageId;
    // A level ellipse whose numbers agree: axis ends at x = 20 and 120, centre (20 + 120) / 2 =
    // 70, length 100, height 40, ratio 40 / 100 = 0.4.
    FocusSpot spot{20, 30, 120, 30, 70, 30, 100, 40, 0.0, 0.4, 1.0, 0.0};
    char text[256];
    app->base.EncodeUserFocus(1, app->analysisWidth, app->analysisHeight, &spot, text, sizeof text);
    app->CloseContext();

    struct Case {
        // Only the first case matches in id, width and height. Each of the others is off by one in
        // a single value, which shows that every one of the three is compared.
        int id, width, height, count;
    } cases[] = {{id, 300, 200, 1}, {id + 1, 300, 200, 0}, {id, 301, 200, 0}, {id, 300, 199, 0}};
    for (const Case& c : cases) {
        // Written afresh before each begin, as the file is read on opening and an earlier round
        // may have changed it.
        WriteFileText(MainIni(home), "[FOCUSSPOT]\nNumber=1\nScript=" + std::string(text) + "\nId=" +
                                         std::to_string(c.id) + "\nSizeX=" + std::to_string(c.width) +
                                         "\nSizeY=" + std::to_string(c.height) + "\n");
        ASSERT_EQ(app->BeginFromParam(&record), 1);
        EXPECT_EQ(app->focusCount, c.count) << c.id << " " << c.width << " x " << c.height;
        if (c.count) {
            // The left axis end survives the trip through text unchanged.
            EXPECT_EQ(app->focusSpots[0].x1, 20);
        }
        app->CloseContext();
    }
}

// Entry through the test build of Main.dll: the dialog's end decides.
class EntryTest : public ::testing::Test {
protected:
    TempHome home;
    platform::MessageRecorder boxes;
    tests::MainModule main{kHostProgram + "/Main.dll"};
};

TEST_F(EntryTest, FourResultsAndMainIniWrittenOnceThePathIsKnown) {
    // Both functions are called below, so the test stops here if either was not found.
    ASSERT_TRUE(main.entry && main.script) << main.module.Error();
    // The result and the code in the box can differ: "throw" returns -999 but shows -101, while
    // "raise=-5" gives -5 in both. For -1 the box has words in place of a number.
    struct Case {
        const char* script;
        int result;
        std::vector<std::string> boxes;
        bool painted;
    } cases[] = {
        {"painter=0;paint;ok", 1, {}, true},
        {"cancel", 0, {}, false},
        {"ok", 0, {}, false},  // OK without a painting is no painting
        {"raise=-5", -5, {"Canvora Atelier 5: Error! Code: -5"}, false},
        {"raise=-1", -1, {"Canvora Atelier 5: Insufficient Memory to Run"}, false},
        {"throw", -999, {"Canvora Atelier 5: Error! Code: -101"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Removed each round, so the check at the end proves that this very call wrote it.
        std::filesystem::remove(MainIni(home));
        main.Script(c.script);
        Image picture;
        tests::MakeTestPicture(picture, 40, 30);
        const std::vector<std::uint8_t> before = picture.ToGlobal();
        PaintBlock block{};
        block.param.image = &picture;
        block.param.outWidth = 40;
        block.param.outHeight = 30;
        // An arbitrary mark: had entry stored its result in the record, the comparison with
        // asGiven would show it.
        block.param.result = 77;
        block.right = 40;
        block.bottom = 30;
        const PaintBlock asGiven = block;
        boxes.Forget();
        EXPECT_EQ(main.entry(&block.param), c.result);
        EXPECT_EQ(Texts(boxes), c.boxes);
        // Only the painted case may change the pixels. The block holds just a pointer to the
        // picture, so painting leaves the block itself equal.
        EXPECT_EQ(picture.ToGlobal() != before, c.painted);
        EXPECT_EQ(std::memcmp(&block, &asGiven, sizeof block), 0) << "main never writes the caller's block";
        EXPECT_TRUE(std::filesystem::exists(MainIni(home)));
    }
    // No context: -999 and no Main.ini.
    std::filesystem::remove(MainIni(home));
    // A context that never opened gives -999, which the caller can tell from the 0 of a cancelled
    // dialog.
    KaParam none{};
    EXPECT_EQ(main.entry(&none), -999);
    EXPECT_EQ(main.entry(nullptr), -999);
    EXPECT_FALSE(std::filesystem::exists(MainIni(home)));
}

}  // namespace
}  // namespace canvora::host
