// Painter modules in a context: loaded once per painter and skill, swapped
// with the skill, refused when absent, without Entry or with a short
// identification; runs that paint the context picture, fail inside the
// module, or find no entry.
#include <gtest/gtest.h>

#include "host/core/main_app.h"
#include "host/testing/scripted_dialog.h"
#include "platform/message_recorder.h"
#include "support/debug_message.h"
#include "support/settings/testing/temp_home.h"
#include "tests/host/host_program.h"

namespace canvora::host {
namespace {

using tests::kAlpha;
using tests::kGhost;
using tests::kHostProgram;
using tests::kNoEntry;
using tests::kShorty;

// Gives one "caption: text" string per box in the order recorded, so a single comparison checks
// count, order and wording.
std::vector<std::string> Texts(const platform::MessageRecorder& boxes) {
    std::vector<std::string> texts;
    for (const platform::MessageRequest& box : boxes.Messages()) texts.push_back(box.caption + ": " + box.text);
    return texts;
}

// The picture is declared after app and so is destroyed before it; CloseContext in TearDown ends
// the context while the picture still exists.
class PainterRunsTest : public ::testing::Test {
protected:
    void SetUp() override {
        support::SetDebugMessages(true);
        // Hooked up before the context begins, so the exact lists of paths in the tests also show
        // that beginning it opens no module.
        app.onPainterModuleOpen = [this](const std::string& path) { opened.push_back(path); };
        tests::MakeTestPicture(picture, 60, 40);
        record.image = &picture;
        ASSERT_EQ(app.BeginFromParam(&record), 1) << ::testing::PrintToString(Texts(boxes));
    }
    void TearDown() override { app.CloseContext(); }

    // A run of the context picture at once, with a cancel word of its own.
    KaParam RunRecord(const std::string& script) {
        // run.Script points into this member, so the text outlives the call. A second RunRecord
        // overwrites it, so each record has to be run before the next is made.
        this->script = script;
        KaParam run{};
        run.flags = 6;
        run.outWidth = 60;
        run.outHeight = 40;
        run.image = app.contextImage;
        run.AbstDib = app.analysisCopy.get();
        run.cache = app.analysisCache.data();
        run.cacheBytes = static_cast<std::uint32_t>(app.analysisCache.size());
        run.Script = this->script.c_str();
        run.cancel = &cancel;
        return run;
    }

    support::testing::TempHome home;
    platform::MessageRecorder boxes;
    CMainApp app{kHostProgram, std::make_unique<testing::ScriptedDialog>([] { return ""; })};
    std::vector<std::string> opened;
    Image picture;
    KaParam record = [] {
        KaParam context{};
        context.outWidth = 60;
        context.outHeight = 40;
        return context;
    }();
    std::string script;
    int cancel = 0;
};

TEST_F(PainterRunsTest, OneLoadPerPainterAndSkill) {
    EXPECT_EQ(app.LoadPainter(kAlpha), 1);
    EXPECT_EQ(app.LoadPainter(kAlpha), 1);
    EXPECT_EQ(opened, std::vector<std::string>{kHostProgram + "/Alpha.ka2"});
    app.painters.SetSkill(kAlpha, 1);
    EXPECT_EQ(app.LoadPainter(kAlpha), 1);
    EXPECT_EQ(app.LoadPainter(kAlpha), 1);
    EXPECT_EQ(opened, (std::vector<std::string>{kHostProgram + "/Alpha.ka2", kHostProgram + "/Alpha.ka1"}));
    // -4 resolves to Alpha at skill 1, which is already loaded, so the list stays at two paths.
    EXPECT_EQ(app.LoadPainter(-4), 1) << "an index below the catalogue is its first painter";
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_TRUE(boxes.Messages().empty());
}

TEST_F(PainterRunsTest, AbsentModuleGivesZeroThenOneThenMinusTen) {
    EXPECT_EQ(app.LoadPainter(kGhost), 0);
    EXPECT_EQ(Texts(boxes), std::vector<std::string>{"Debug: " + kHostProgram + "/Ghost.ka is not found."});
    // A 1 here does not mean that a module is ready, merely that this painter and skill were tried
    // before. The run below, ending in -10, is what shows there is nothing to call.
    EXPECT_EQ(app.LoadPainter(kGhost), 1) << "asked before: nothing is loaded again";
    // The hook notes the attempt even for a file that is not there; the second request makes no
    // new one.
    EXPECT_EQ(opened.size(), 1u);
    boxes.Forget();
    KaParam run = RunRecord("ImageID=1");
    EXPECT_EQ(app.RunPainter(&run), 0);
    EXPECT_EQ(run.result, -10);
    EXPECT_EQ(Texts(boxes), std::vector<std::string>{"Canvora Atelier 5: Error! Code: -10"});
}

TEST_F(PainterRunsTest, ModulesThatCannotRunAreNeverCalled) {
    // Identification text of 40 bytes: unloaded without a word.
    EXPECT_EQ(app.LoadPainter(kShorty), 0);
    EXPECT_TRUE(boxes.Messages().empty());
    KaParam run = RunRecord("ImageID=1");
    EXPECT_EQ(app.RunPainter(&run), 0);
    EXPECT_EQ(run.result, -10);

    // Drops what the run with -10 reported, so that the message of the next load is compared
    // alone.
    boxes.Forget();
    EXPECT_EQ(app.LoadPainter(kNoEntry), 0);
    // The message names the path without its final digit and puts the skill in the brackets
    // instead: NoEntry.ka2 becomes NoEntry.ka with ver2.
    EXPECT_EQ(Texts(boxes), std::vector<std::string>{"Debug: " + kHostProgram + "/NoEntry.ka <ver2> Malfunction"});
}

TEST_F(PainterRunsTest, ARunPaintsTheContextPictureOrReportsOnlyOnce) {
    const std::vector<std::uint8_t> before = picture.ToGlobal();
    ASSERT_EQ(app.LoadPainter(kAlpha), 1);
    KaParam run = RunRecord(app.BuildScript(kAlpha));
    // Neither 0 nor an error code used here, so the 0 found afterwards must have been written
    // during the run.
    run.result = 55;
    EXPECT_EQ(app.RunPainter(&run), 1);
    EXPECT_EQ(run.result, 0);
    EXPECT_TRUE(app.ContextPainted());
    EXPECT_NE(picture.ToGlobal(), before);

    // A failure inside the module: its own box, nothing more from main.
    const std::vector<std::uint8_t> painted = picture.ToGlobal();
    KaParam failing = RunRecord(app.BuildScript(kAlpha) + ",Fail=-2");
    EXPECT_EQ(app.RunPainter(&failing), 0);
    // A failure inside the module returns 0 and leaves result at 0, whereas a painter with no
    // entry returns 0 with -10. The return value alone tells success from failure.
    EXPECT_EQ(failing.result, 0);
    // This follows the latest run, not the pixels: the picture still holds the first run's
    // painting.
    EXPECT_FALSE(app.ContextPainted());
    EXPECT_EQ(picture.ToGlobal(), painted);
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_NE(boxes.Messages()[0].caption, "Canvora Atelier 5");

    // A stop asked of a run made at once reaches it through its own word.
    boxes.Forget();
    // The record carries the address of this int, so it has to be set before RunPainter is called.
    // The run then returns 0 without touching the picture or raising a box.
    cancel = 1;
    KaParam stopped = RunRecord(app.BuildScript(kAlpha));
    EXPECT_EQ(app.RunPainter(&stopped), 0);
    EXPECT_EQ(picture.ToGlobal(), painted);
    EXPECT_TRUE(boxes.Messages().empty());
}

}  // namespace
}  // namespace canvora::host
