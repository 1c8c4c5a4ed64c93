// The painter frame's rules, one table over both generations: each test
// painter is loaded as a host loads it and called through Entry, and every
// rule of a run holds alike for both (the reports, cancel at any report,
// failures and their box, bad records, small pictures, one run at a time, a
// missing base). What differs is in the row: the module, the script it is
// painted with, and the warning box's caption and the tag it names.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "imaging/image.h"
#include "imaging/testing/test_pictures.h"
#include "records/ka_param.h"
#include "tests/painter_testing/host_call.h"
#include "tests/painter_testing/loaded_painter.h"

using canvora::imaging::testing::CreatePicture;
using canvora::tests::LoadedPainter;

namespace {

struct Generation {
    const char* name;
    const char* file;          // the test painter's module
    const char* script;        // a run that paints
    bool pictureIsAnalysis;    // a skill-1 host passes the picture as its analysis picture
    const char* caption;       // of the warning box
    const char* failingStep;   // how the box names the test painter's failing step
    const char* setupStep;     // ... a failure in Setup
    const char* noRecordStep;  // ... a call without a record
};

void PrintTo(const Generation& g, std::ostream* out) { *out << g.name; }

const Generation kGenerations[] = {
    {"Skill2", "TestPainter.ka2", "ImageID=5", false, "TestPainter", "step:1 tag:Tint", "step:-1 tag:Setup",
     "step:-2 tag:Exe"},
    {"Skill1", "TestPainter1.ka1", "ImageID=5,Material=0,OutSize=1,Base=70,Touch=60,Color=40", true,
     "KA5 (Skill 1)", "step:7", "step:-1", "step:-2"},
};

std::string ModulePath(const char* folder, const Generation& g) { return canvora::tests::InProgramFolder(folder, g.file); }

// A host's call: a 40 x 30 picture of gradients at an output of 800 x 600.
struct Painting : canvora::tests::HostCall {
    explicit Painting(const Generation& g, int w = 40, int h = 30) : HostCall(g.script, 800, 600) {
        canvora::imaging::testing::MakePicture(image, w, h, 24, [](int x, int y, std::uint8_t* p) {
            p[0] = std::uint8_t(x * 5);
            p[1] = std::uint8_t(y * 7);
            p[2] = std::uint8_t(60 + (x ^ y));
        });
        if (g.pictureIsAnalysis) param.AbstDib = &image;
        param.result = 77;
    }
};

class FrameRules : public canvora::tests::PainterModuleTest, public testing::WithParamInterface<Generation> {
protected:
    FrameRules() : PainterModuleTest(ModulePath("standin", GetParam())) {}
    const Generation& g = GetParam();
};

}  // namespace

TEST_P(FrameRules, ACompletedRunPaintsAndReportsUpToTheFinalReport) {
    Painting p(g);
    const auto before = p.Pixels();
    EXPECT_EQ(entry(&p.param), 1);
    EXPECT_EQ(p.param.result, 77) << "the caller's record is never written";
    EXPECT_TRUE(boxes.Messages().empty());
    EXPECT_NE(p.Pixels(), before);
    EXPECT_EQ(p.image.width, 40);

    const auto& reports = p.window.reports;
    ASSERT_GE(reports.size(), 2u);
    EXPECT_EQ(reports.back().percent, 100);
    EXPECT_EQ(reports.back().wParam, 0u);
    for (std::size_t i = 0; i < reports.size(); ++i) {
        if (i) {
            EXPECT_GE(reports[i].percent, reports[i - 1].percent) << i;
        }
        EXPECT_EQ(reports[i].wParam, reports[i].percent < 100 ? 1u : 0u) << i;
        EXPECT_TRUE(reports[i].sent) << i;
    }
}

TEST_P(FrameRules, PostsWithoutTheSendFlagAndStaysSilentWithoutAWindow) {
    Painting posted(g);
    posted.param.flags = 0;
    EXPECT_EQ(entry(&posted.param), 1);
    ASSERT_FALSE(posted.window.reports.empty());
    EXPECT_FALSE(posted.window.reports.back().sent);

    for (bool noWindow : {true, false}) {
        Painting quiet(g);
        if (noWindow) quiet.param.hwnd = nullptr;
        else quiet.param.message = 0;
        EXPECT_EQ(entry(&quiet.param), 1);
        EXPECT_TRUE(quiet.window.reports.empty());
        // The cancel word is still read without messages.
        quiet.cancel = 1;
        EXPECT_EQ(entry(&quiet.param), 0);
    }
}

// Wherever the caller cancels, the run stops at the report that saw it with
// 0, the picture as it was and the final report; afterwards the module paints
// as before.
TEST_P(FrameRules, ACancelAtAnyReportLeavesThePictureAlone) {
    Painting whole(g);
    ASSERT_EQ(entry(&whole.param), 1);
    const std::size_t reports = whole.window.reports.size();
    // The last report comes after the copy: a cancel there is too late.
    for (std::size_t at = 0; at + 1 < reports; ++at) {
        Painting p(g);
        p.window.cancelAt = at;
        const auto before = p.Pixels();
        EXPECT_EQ(entry(&p.param), 0) << "cancelled at report " << at;
        EXPECT_EQ(p.Pixels(), before) << "cancelled at report " << at;
        ASSERT_FALSE(p.window.reports.empty());
        EXPECT_EQ(p.window.reports.back().percent, 100) << at;
        EXPECT_EQ(p.window.reports.back().wParam, 0u) << at;
        EXPECT_EQ(p.window.reports.size(), at + 2) << "the run stops at the report that saw the cancel";
    }
    Painting early(g);
    early.cancel = 1;
    const auto before = early.Pixels();
    EXPECT_EQ(entry(&early.param), 0);
    EXPECT_EQ(early.Pixels(), before);
    ASSERT_EQ(early.window.reports.size(), 2u) << "the first report sees it, the final one follows";
    EXPECT_EQ(early.window.reports[0].percent, whole.window.reports[0].percent);
    EXPECT_EQ(early.window.reports[1].percent, 100);
    EXPECT_TRUE(boxes.Messages().empty()) << "a cancel is not a failure";

    Painting again(g);
    EXPECT_EQ(entry(&again.param), 1);
    EXPECT_EQ(again.Pixels(), whole.Pixels()) << "a run after the cancelled ones paints as the first did";
}

TEST_P(FrameRules, FailuresShowTheWarningBoxAndLeaveThePictureAlone) {
    const std::string step = g.failingStep;
    const std::pair<const char*, std::string> cases[] = {
        {"Fail=-1", "Error <Out of Memory> " + step},
        {"Fail=-7", "Error <UnKnown> KAcode:-7 " + step},
        {"Fail=1", "Error KAcode:-999 " + step},
    };
    for (const auto& [script, text] : cases) {
        Painting p(g);
        p.SetScript(script);
        ExpectFailedRun(p, g.caption, text);
    }
    // The next run starts from a clean object.
    boxes.Forget();
    Painting again(g);
    EXPECT_EQ(entry(&again.param), 1);
    EXPECT_TRUE(boxes.Messages().empty());
}

TEST_P(FrameRules, BadRecordsAreRefusedWithMinusTwo) {
    EXPECT_EQ(entry(nullptr), 0);
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(boxes.Messages()[0].text, std::string("Error <UnKnown> KAcode:-2 ") + g.noRecordStep);

    const std::function<void(Painting&)> faults[] = {
        [](Painting& p) { p.param.image = nullptr; },
        [](Painting& p) { p.param.cancel = nullptr; },
        [](Painting& p) { p.param.outWidth = 0; },
        [](Painting& p) { p.param.outHeight = 0; },
        [](Painting& p) { EXPECT_FALSE(p.image.Create(0, 5, 24)); },
        [](Painting& p) { CreatePicture(p.image, 5, 5, 8); },
        [](Painting& p) { CreatePicture(p.image, 5, 5, 32); },
        [](Painting& p) { CreatePicture(p.image, 5, 5, 16); },
        [](Painting& p) { CreatePicture(p.image, 5, 5, 1); },
    };
    for (const auto& fault : faults) {
        boxes.Forget();
        Painting p(g);
        fault(p);
        const auto before = p.Pixels();
        EXPECT_EQ(entry(&p.param), 0);
        EXPECT_EQ(p.Pixels(), before);
        ASSERT_EQ(boxes.Messages().size(), 1u);
        EXPECT_EQ(boxes.Messages()[0].text, std::string("Error <UnKnown> KAcode:-2 ") + g.setupStep);
        EXPECT_EQ(boxes.Messages()[0].caption, g.caption);
    }
}

// Canvases have sides of at least 32; the painting goes back at the picture's own size.
TEST_P(FrameRules, SmallPicturesComeBackAtTheirOwnSize) {
    Painting p(g, 10, 7);
    EXPECT_EQ(entry(&p.param), 1);
    EXPECT_EQ(p.image.width, 10);
    EXPECT_EQ(p.image.height, 7);
    EXPECT_EQ(p.image.bitsPerPixel, 24);
}

// The same picture, settings and ImageID paint the same bytes, ImageID 0
// included (nothing is seeded from the clock).
TEST_P(FrameRules, TheSameImageIDPaintsTheSameBytes) {
    for (const char* id : {"0", "1", "5", "2147483647"}) {
        const std::string script = std::string("ImageID=") + id + ",Base=90,Touch=90";
        std::vector<std::uint8_t> painted[2];
        for (auto& bytes : painted) {
            Painting p(g);
            p.SetScript(script);
            ASSERT_EQ(entry(&p.param), 1) << script;
            bytes = p.Pixels();
        }
        EXPECT_EQ(painted[0], painted[1]) << script;
    }
}

// The module's one painter runs one painting at a time: a call made while
// it paints (here from a progress report) gets 0 at once.
TEST_P(FrameRules, AnOverlappingCallOnTheSameModuleReturnsZeroAtOnce) {
    Painting outer(g);
    int inner = -1;
    outer.window.onReport = [&](std::intptr_t) {
        if (inner != -1) return;
        Painting nested(g);
        inner = entry(&nested.param);
        EXPECT_TRUE(nested.window.reports.empty());
    };
    EXPECT_EQ(entry(&outer.param), 1);
    EXPECT_EQ(inner, 0);
}

INSTANTIATE_TEST_SUITE_P(BothGenerations, FrameRules, testing::ValuesIn(kGenerations),
                         [](const testing::TestParamInfo<Generation>& info) { return info.param.name; });

// Without a usable Base.dl the painter cannot be made: the load reports it
// once and survives (nothing leaves the module's start-up), and Entry paints
// nothing.
TEST(FrameAttach, AMissingOrBrokenBaseLeavesAModuleThatPaintsNothing) {
    for (const Generation& g : kGenerations)
        for (const char* folder : {"nobase", "brokenbase"}) {
            SCOPED_TRACE(std::string(g.name) + " " + folder);
            LoadedPainter painter(ModulePath(folder, g));
            ASSERT_TRUE(painter.Ready());
            const auto shown = painter.boxes.Messages();
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].caption, "Debug");
            EXPECT_NE(shown[0].text.find("Base.dl is not found."), std::string::npos) << shown[0].text;
            Painting p(g);
            const auto before = p.Pixels();
            EXPECT_EQ(painter.entry(&p.param), 0);
            EXPECT_EQ(p.Pixels(), before);
            EXPECT_TRUE(p.window.reports.empty());
            EXPECT_EQ(painter.boxes.Messages().size(), 1u) << "reported once, at load";
        }
}
