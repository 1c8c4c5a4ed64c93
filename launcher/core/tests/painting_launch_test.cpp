// A painting as KaLaunch launches it, without windows: the analysis copy's
// size, the identification test, and whole paintings with the test painter
// and a stand-in Main.dll in a program folder of the test's own: what
// changes in the document, what a refusal, a cancel or a failure leaves,
// and that every outcome ends with the module unloaded and the busy state
// and toolbar back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "imaging/testing/test_pictures.h"
#include "launcher/core/launch_strings.h"
#include "launcher/core/message_text.h"
#include "launcher/core/module_identity.h"
#include "launcher/core/painter_skills.h"
#include "launcher/core/painting_geometry.h"
#include "launcher/core/painting_launch.h"
#include "launcher/core/tests/document_test_host.h"
#include "launcher/core/tests/painting/stand_in_main.h"
#include "launcher/core/tests/painting_program_folder.h"
#include "platform/loaded_module.h"
#include "platform/message_recorder.h"
#include "support/ka_failure.h"
#include "support/settings/ini_file.h"

namespace canvora::launcher {
namespace {

using imaging::testing::ByteAt;
using imaging::testing::MakePatternPicture;
using imaging::testing::SamePicture;

TEST(PaintingGeometry, TheAnalysisCopyHasALongerSideOf400AndAShorterOneOfAtLeast8) {
    struct Case {
        int width, height;
        PictureSize copy;
    };
    // The longer side is brought to 400 and the other follows in proportion: 3000 x 1000 gives
    // 1000 * 400 / 3000, which is 133 without the fraction. 4000 x 40 would come to 4 and is
    // raised to 8, and 16 x 16 shows that small pictures are enlarged.
    for (const Case& c : {Case{3000, 1000, {400, 133}}, Case{1000, 30, {400, 12}}, Case{4000, 40, {400, 8}},
                          Case{1000, 1000, {400, 400}}, Case{30, 1000, {12, 400}}, Case{16, 16, {400, 400}},
                          Case{10000, 10000, {400, 400}}})
        EXPECT_EQ(AnalysisCopySize(c.width, c.height), c.copy) << c.width << " x " << c.height;
}

TEST(PaintingGeometry, TheBlockRectangleCountsRowsFromTheBottom) {
    // Top and bottom trade places when rows are counted from below: with a height of 100, the
    // bottom edge 60 becomes top 40 and the top edge 20 becomes bottom 80. Left and right are
    // unaffected.
    EXPECT_EQ(StoredRowsRect({10, 20, 50, 60}, 100).top, 40);
    EXPECT_EQ(StoredRowsRect({10, 20, 50, 60}, 100).bottom, 80);
    EXPECT_EQ(StoredRowsRect({10, 20, 50, 60}, 100).left, 10);
    EXPECT_EQ(StoredRowsRect({10, 20, 50, 60}, 100).right, 50);
}

TEST(ModuleIdentity, OnlyTheWholeIdentificationTextAtTheStartPasses) {
    std::vector<unsigned char> exact(kIdentificationText.begin(), kIdentificationText.end());
    std::vector<unsigned char> longer = exact;
    longer.insert(longer.end(), {'x', 'y'});
    std::vector<unsigned char> shortByOne(exact.begin(), exact.end() - 1);
    std::vector<unsigned char> different = exact;
    // One flipped bit in the middle is enough for a refusal, though length and beginning still
    // match. Extra bytes after the text, as in longer, do no harm.
    different[20] ^= 1;
    EXPECT_EQ(CheckModuleIdentity(exact), 1);
    EXPECT_EQ(CheckModuleIdentity(longer), 1);
    EXPECT_EQ(CheckModuleIdentity(shortByOne), 0);
    EXPECT_EQ(CheckModuleIdentity(different), 0);
    EXPECT_EQ(CheckModuleIdentity(std::span<const unsigned char>{}), 0);
    platform::LoadedModule none;
    EXPECT_EQ(CheckModuleIdentity(none), 0);
}

// The windows' side, recorded: the busy depth, the toolbar, messages, the
// dialog and every report; a report can act (cancel) and a step can fail.
class RecordingHost : public PaintingHost {
public:
    void RepaintNow() override { ++repaints; }
    void EnableToolbar(bool enabled) override { toolbarEnabled = enabled; }
    // A release at depth zero is ignored, so the depth cannot go negative, and a depth of 0 at the
    // end means that no busy state was left on.
    void SetBusy(bool busy, int) override {
        if (busy)
            ++busyDepth;
        else if (busyDepth > 0)
            --busyDepth;
    }
    void ShowMessageId(int id) override { messages.push_back(id); }
    void OpenProgress(const std::string& caption, int*) override {
        // Raised before anything is recorded, so captions and dialogOpen keep their values when
        // this step fails.
        if (failAtDialog) support::RaiseFailure(support::kOutOfMemory);
        captions.push_back(caption);
        dialogOpen = true;
    }
    void CloseProgress() override { dialogOpen = false; }
    void ReportProgress(const std::string& text, int percent) override {
        texts.push_back(text);
        percents.push_back(percent);
        // Once false this stays false, so a single report made outside the busy state is still
        // seen at the end of the painting.
        busyDuringReports = busyDuringReports && busyDepth > 0;
        // Called after the report is recorded, so a report that triggers a cancel is itself among
        // texts and percents.
        if (onReport) onReport(percent);
    }
    void ShowPainted() override { ++shown; }

    int repaints = 0;
    bool toolbarEnabled = true;
    int busyDepth = 0;
    bool busyDuringReports = true;
    std::vector<int> messages;
    std::vector<std::string> captions;
    bool dialogOpen = false;
    bool failAtDialog = false;
    std::vector<std::string> texts;
    std::vector<int> percents;
    std::function<void(int)> onReport;
    int shown = 0;
};

class PaintingLaunchTest : public ::testing::Test {
protected:
    PaintingLaunchTest() {
        program_.AddUsualPainters();
        // The painter files have to be in the folder before this scan, and the skills can only be
        // read for a registry that is already filled.
        registry_ = support::ScanPainters(program_.Path(), mainIni_);
        ReadPainterSkills(registry_, support::IniFile(mainIni_));
        // The setup holds addresses of the fixture's own members, so a launch's change to current_
        // and a test's change to cancel_ are seen on both sides.
        setup_.registry = &registry_;
        setup_.currentPainter = &current_;
        setup_.mainDllPath = program_ / "Main.dll";
        setup_.mainIniPath = mainIni_;
        setup_.cancel = &cancel_;
        MakePatternPicture(document_.CurrentImage(), 64, 48, 24);
        document_.Selection() = {0, 0, 64, 48};
        document_.CheckImage();
        // Made with the same arguments as the document's picture and never painted, so it serves
        // as the reference for Painted and Unchanged.
        MakePatternPicture(original_, 64, 48, 24);
    }

    // Looks a painter up by name, so the tests don't depend on the order of the scan. An unknown
    // name is recorded as a failure, but the test goes on with index 0.
    int Index(const std::string& name) const {
        for (int i = 0; i < registry_.Count(); ++i)
            if (registry_[i].name == name) return i;
        ADD_FAILURE() << name << " is not in the registry";
        return 0;
    }
    int Paint(int painter, PendingOverlay overlay = PendingOverlay::kNone) {
        return PaintDocument(document_, overlay, painter, setup_, host_);
    }
    // Every painting ends with these, whatever it did.
    void ExpectEnded(const char* module) {
        EXPECT_TRUE(host_.toolbarEnabled);
        EXPECT_EQ(host_.busyDepth, 0);
        EXPECT_FALSE(host_.dialogOpen);
        EXPECT_FALSE(platform::IsModuleLoaded(program_ / module)) << module;
    }
    // Whether pixel (x, y) (stored rows) holds the test painter's work on the
    // original: blue and green inverted (red is warmed after the inversion).
    bool Painted(int x, int y) {
        const Image& picture = document_.CurrentImage();
        return ByteAt(picture, x, y, 0) == 255 - ByteAt(original_, x, y, 0) &&
               ByteAt(picture, x, y, 1) == 255 - ByteAt(original_, x, y, 1);
    }
    bool Unchanged() { return SamePicture(document_.CurrentImage(), original_); }

    platform::MessageRecorder boxes_;
    testing::PaintingProgramFolder program_;
    platform::testing::TempFolder data_{"canvora-data"};
    // Members are built in the order they are declared, so data_ must stay above this path, just
    // as documentHost_ must stay above the document built on it.
    std::string mainIni_ = data_ / "Main.ini";
    support::PainterRegistry registry_;
    int current_ = 0;
    // Zero lets a painting run; the cancel test sets it to 1 from inside a progress report.
    int cancel_ = 0;
    PaintingSetup setup_;
    testing::DocumentTestHost documentHost_;
    ImageDocument document_{documentHost_};
    Image original_;
    RecordingHost host_;
};

TEST_F(PaintingLaunchTest, TheWholePictureIsPaintedInPlaceAndUndoBringsItBack) {
    const int painter = Index("TestPainter");
    // The end of the test looks for the .ka2 module, which belongs to skill 2; with skill 1 the
    // launch would use the .ka1 instead.
    ASSERT_EQ(registry_[painter].skill, 2);
    ASSERT_EQ(Paint(painter), 1);
    for (int y = 0; y < 48; y += 7)
        for (int x = 0; x < 64; x += 5) ASSERT_TRUE(Painted(x, y)) << x << ", " << y;
    EXPECT_TRUE(document_.IsModified());
    EXPECT_EQ(document_.PaintedMark(), 1);
    EXPECT_EQ(host_.shown, 1);
    EXPECT_EQ(host_.captions, (std::vector<std::string>{"TestPainter Now Painting..."}));
    ASSERT_FALSE(host_.percents.empty());
    EXPECT_EQ(host_.percents.back(), 100);
    EXPECT_EQ(host_.texts.front(), StringText(strings::kPaintingStatus, {host_.percents.front()}));
    EXPECT_EQ(host_.texts.back(), "") << "the final report clears the status pane";
    EXPECT_TRUE(host_.busyDuringReports);
    // The default of -1 keeps a missing entry apart from a painter whose index is 0.
    EXPECT_EQ(support::IniFile(mainIni_).GetInt("AGENT", "No", -1), painter);
    EXPECT_TRUE(host_.messages.empty());
    EXPECT_TRUE(boxes_.Messages().empty());
    ExpectEnded("TestPainter.ka2");

    document_.Undo();
    EXPECT_TRUE(Unchanged());
}

TEST_F(PaintingLaunchTest, WithASelectionOnlyThatRectangleChanges) {
    document_.Selection() = {10, 5, 40, 30};  // rows top-down
    ASSERT_EQ(Paint(Index("TestPainter")), 1);
    const Image& picture = document_.CurrentImage();
    // Outside the selection nothing moves. Inside, the copy was painted at the
    // whole picture's output size, which the painter's frame resamples to and
    // from (far off only where the test pattern wraps): the inversion, near
    // enough.
    int changedOutside = 0;
    long offInverse = 0, offOriginal = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            // Stored rows run from the bottom up, so row 0 is display row 47. The selection's
            // display rows 5 to 29 are therefore stored rows 18 to 42.
            const int displayRow = 47 - y;
            const bool inside = x >= 10 && x < 40 && displayRow >= 5 && displayRow < 30;
            for (int channel : {0, 1}) {
                const int painted = ByteAt(picture, x, y, channel), original = ByteAt(original_, x, y, channel);
                if (!inside) {
                    changedOutside += painted != original;
                } else {
                    offInverse += std::abs(painted - (255 - original));
                    offOriginal += std::abs(painted - original);
                }
            }
        }
    EXPECT_EQ(changedOutside, 0);
    // The painted bytes must lie more than three times nearer to the inverse than to the original.
    // An untouched selection cannot pass: offOriginal would be 0, and nothing that is a sum of
    // distances is below that.
    EXPECT_LT(offInverse * 3, offOriginal);
    ExpectEnded("TestPainter.ka2");
}

TEST_F(PaintingLaunchTest, ASkill1PainterGetsThePictureItself) {
    const int painter = Index("TestPainter");
    // Changes the registry in memory after the constructor has read the skills, so the launch
    // picks the .ka1 module without any entry in Main.ini.
    registry_.SetSkill(painter, 1);
    ASSERT_EQ(Paint(painter), 1);
    EXPECT_FALSE(Unchanged());
    ExpectEnded("TestPainter.ka1");
}

TEST_F(PaintingLaunchTest, ACancelLeavesTheDocumentAndItsUndoAsTheyWere) {
    // The flag goes up at the first report, so the painting is already under way when it is
    // cancelled, unlike the refusals, which come before the dialog opens.
    host_.onReport = [&](int) { cancel_ = 1; };
    EXPECT_EQ(Paint(Index("TestPainter")), 0);
    EXPECT_TRUE(Unchanged());
    EXPECT_FALSE(document_.IsModified());
    EXPECT_EQ(document_.PaintedMark(), 0);
    EXPECT_EQ(host_.shown, 0);
    EXPECT_EQ(support::IniFile(mainIni_).GetInt("AGENT", "No", -1), -1) << "nothing written for a cancel";
    ExpectEnded("TestPainter.ka2");
    // A cancelled painting must leave no undo step that would bring some other picture into the
    // document.
    document_.Undo();
    EXPECT_TRUE(Unchanged());
}

TEST_F(PaintingLaunchTest, RefusalsLeaveTheDocumentAndEndTheLaunch) {
    struct Case {
        const char* painter;
        const char* module;
        std::vector<int> messages;
    };
    // An identification text a byte short, or none: refused without a word;
    // no module at all: "Cannot start agent."
    for (const Case& c : {Case{"ShortKey", "ShortKey.ka2", {}}, Case{"NoKey", "NoKey.ka2", {}},
                          Case{"Absent", "Absent.ka2", {strings::kCannotStartPainter}}}) {
        host_.messages.clear();
        EXPECT_EQ(Paint(Index(c.painter)), 0) << c.painter;
        EXPECT_EQ(host_.messages, c.messages) << c.painter;
        // The captions are not cleared between cases, unlike the messages, so this holds only if
        // no case so far has opened the dialog.
        EXPECT_TRUE(host_.captions.empty()) << c.painter;
        EXPECT_TRUE(Unchanged()) << c.painter;
        ExpectEnded(c.module);
    }
    // The message about the absent module goes through the host's ShowMessageId, so no message box
    // of the platform may appear beside it.
    EXPECT_TRUE(boxes_.Messages().empty());
}

TEST_F(PaintingLaunchTest, APendingOverlayOrAnIndexOutsideTheRegistryPaintsNothing) {
    EXPECT_EQ(Paint(0, PendingOverlay::kPaste), 0);
    EXPECT_EQ(Paint(0, PendingOverlay::kText), 0);
    EXPECT_EQ(host_.messages, (std::vector<int>{strings::kPastePending, strings::kTextPending}));
    host_.messages.clear();
    // Count() is the first index past the end and -2 lies below the range. Both are refused
    // without a message, whereas a pending overlay names its reason.
    EXPECT_EQ(Paint(registry_.Count()), 0);
    EXPECT_EQ(Paint(-2), 0);
    EXPECT_TRUE(host_.messages.empty());
    EXPECT_EQ(host_.repaints, 0) << "refused before anything started";
    EXPECT_TRUE(Unchanged());
}

TEST_F(PaintingLaunchTest, AFailureRaisedMidLaunchStillEndsIt) {
    host_.failAtDialog = true;  // after the module is loaded
    // A selection smaller than the picture makes the launch work on a copy, so the failure strikes
    // on that path and the document must still be whole.
    document_.Selection() = {10, 5, 40, 30};
    // The failure travels on to the caller, so the toolbar, the busy state and the module must
    // have been put back by the time it arrives here.
    EXPECT_THROW(Paint(Index("TestPainter")), support::KaFailure);
    EXPECT_TRUE(Unchanged());
    ExpectEnded("TestPainter.ka2");
}

class HostRouteTest : public PaintingLaunchTest {
protected:
    // The base fixture is built first and has linked Main.dll into the folder by now. On the way
    // out main_ is released before the base's program_ goes.
    HostRouteTest() : main_(program_ / "Main.dll") {
        planner_ = main_.Function<StandInMainSetupFn>("StandInMainSetup");
        lastCall_ = main_.Function<StandInMainLastCallFn>("StandInMainLastCall");
    }
    void Plan(int result, int agentNo, const char* skillSection = nullptr, int skill = 2) {
        StandInMainPlan plan;
        plan.mainIniPath = mainIni_.c_str();
        plan.result = result;
        plan.agentNo = agentNo;
        plan.skillSection = skillSection;
        plan.skill = skill;
        // The assertion leaves only this function when it fails, not the test that called it.
        ASSERT_NE(planner_, nullptr);
        planner_(&plan);
    }
    StandInMainCall LastCall() {
        StandInMainCall call;
        lastCall_(&call);
        return call;
    }

    // Held open by the test, so its plan lasts through the launch's own load.
    platform::LoadedModule main_;
    StandInMainSetupFn planner_ = nullptr;
    StandInMainLastCallFn lastCall_ = nullptr;
};

TEST_F(HostRouteTest, AnAcceptedPaintingTakesThePainterAndTheSkillsMainWrote) {
    // A painter index past the registry, and a Skill naming a generation
    // TestPainter does not have: held to what is there.
    support::IniFile(mainIni_).WriteInt("ShortKey", "Skill", 1);
    // With four painters in the folder, index 40 is held to 3, the last one. Skill 7 has no
    // module, so TestPainter stays at 2.
    Plan(1, 40, "TestPainter", 7);
    ASSERT_EQ(Paint(kHostRoute), 1);
    const StandInMainCall call = LastCall();
    EXPECT_EQ(call.calls, 1);
    // True only for a pointer to an empty text; a null Script would be recorded as false.
    EXPECT_TRUE(call.emptyScript);
    EXPECT_TRUE(call.hasWindow);
    EXPECT_EQ(call.outWidth, 64);
    EXPECT_EQ(current_, registry_.Count() - 1);
    EXPECT_EQ(registry_[Index("TestPainter")].skill, 2);
    EXPECT_EQ(registry_[Index("ShortKey")].skill, 2) << "only its .ka2 is installed";
    EXPECT_TRUE(Painted(3, 3));
    EXPECT_TRUE(document_.IsModified());
    EXPECT_TRUE(host_.captions.empty()) << "main shows its own dialogs";
    ExpectEnded("TestPainter.ka2");
}

TEST_F(HostRouteTest, AFailedPaintingPutsNothingBackButTheSkillsAreReadAgain) {
    document_.Selection() = {10, 5, 40, 30};
    // Set apart from the 0 that the plan writes as [AGENT] No, so reading that entry by mistake
    // would show.
    current_ = 1;
    const int painter = Index("TestPainter");
    registry_.SetSkill(painter, 2);
    Plan(-5, 0, "TestPainter", 1);
    EXPECT_EQ(Paint(kHostRoute), -5);
    EXPECT_EQ(LastCall().imageWidth, 30) << "main painted the selection's copy";
    // Entry inverts its picture even when it returns a failure, so an unchanged document shows
    // that the copy was dropped, not that nothing was painted.
    EXPECT_TRUE(Unchanged()) << "a failed painting's copy stays out of the document";
    EXPECT_FALSE(document_.IsModified());
    EXPECT_EQ(current_, 1) << "[AGENT] No is read only after an accepted painting";
    EXPECT_EQ(registry_[painter].skill, 1);
    ExpectEnded("TestPainter.ka2");
}

}  // namespace
}  // namespace canvora::launcher
