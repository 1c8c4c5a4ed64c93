// The painter frame through its module boundary: load a painter, call Entry,
// watch the progress messages, the warning boxes and the caller's picture.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "imaging/image.h"
#include "imaging/testing/test_pictures.h"
#include "platform/loaded_module.h"
#include "records/ka_param.h"
#include "tests/painter_testing/host_call.h"
#include "tests/painter_testing/loaded_painter.h"

using canvora::imaging::testing::CreatePicture;
using canvora::platform::LoadedModule;
using canvora::tests::EntryFn;
using canvora::tests::LoadedPainter;

namespace {

std::string ModulePath(const char* folder, const char* file = "TestPainter.ka2") {
    return canvora::tests::InProgramFolder(folder, file);
}

struct Painting : canvora::tests::HostCall {
    explicit Painting(int w = 40, int h = 30) : HostCall("ImageID=5", 800, 600) {
        canvora::imaging::testing::MakePicture(image, w, h, 24, [](int x, int y, std::uint8_t* p) {
            p[0] = std::uint8_t(x * 5);
            p[1] = std::uint8_t(y * 7);
            p[2] = 100;
        });
        param.result = 77;
    }
};

class PainterFrame : public canvora::tests::PainterModuleTest {
protected:
    PainterFrame() : PainterModuleTest(ModulePath("standin")) {}
};

}  // namespace

TEST_F(PainterFrame, CompletedRunPaintsAndEndsWithTheFinalReport) {
    Painting p;
    const auto before = p.Pixels();
    EXPECT_EQ(entry(&p.param), 1);
    EXPECT_EQ(p.param.result, 77) << "the caller's record is never written";
    EXPECT_TRUE(boxes.Messages().empty());
    // Inverted, then red warmed: blue of pixel (3, 0) was 15.
    const std::uint8_t* row = p.image.GetRow(0);
    EXPECT_EQ(row[3 * 3 + 0], 255 - 15);
    EXPECT_EQ(row[3 * 3 + 2], (255 - 100) + (255 - (255 - 100)) / 8);
    p.image.Release();
    EXPECT_NE(p.Pixels(), before);

    const auto& reports = p.window.reports;
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().percent, 100);
    EXPECT_EQ(reports.back().wParam, 0u);
    for (std::size_t i = 1; i < reports.size(); ++i) {
        EXPECT_GE(reports[i].percent, reports[i - 1].percent);
        EXPECT_EQ(reports[i].wParam, reports[i].percent < 100 ? 1u : 0u);
        EXPECT_TRUE(reports[i].sent);
    }
    EXPECT_EQ(reports.front().percent, 5) << "first part of the first phase";
}

TEST_F(PainterFrame, PostsWithoutTheSendFlagAndStaysSilentWithoutAWindow) {
    Painting posted;
    posted.param.flags = 0;
    EXPECT_EQ(entry(&posted.param), 1);
    ASSERT_FALSE(posted.window.reports.empty());
    EXPECT_FALSE(posted.window.reports.back().sent);

    for (bool noWindow : {true, false}) {
        Painting quiet;
        if (noWindow) quiet.param.hwnd = nullptr;
        else quiet.param.message = 0;
        EXPECT_EQ(entry(&quiet.param), 1);
        EXPECT_TRUE(quiet.window.reports.empty());
        // The cancel word is still read without messages.
        quiet.cancel = 1;
        EXPECT_EQ(entry(&quiet.param), 0);
    }
}

TEST_F(PainterFrame, CancelAlreadySetStopsAtTheFirstReport) {
    Painting p;
    p.cancel = 1;
    const auto before = p.Pixels();
    EXPECT_EQ(entry(&p.param), 0);
    EXPECT_EQ(p.Pixels(), before);
    ASSERT_EQ(p.window.reports.size(), 2u);
    EXPECT_EQ(p.window.reports[0].percent, 5);
    EXPECT_EQ(p.window.reports[1].percent, 100);
    EXPECT_EQ(p.window.reports[1].wParam, 0u);
    EXPECT_TRUE(boxes.Messages().empty()) << "a cancel is not a failure";
}

TEST_F(PainterFrame, CancelDuringTheRunLeavesThePictureAlone) {
    Painting p;
    p.window.onReport = [&](std::intptr_t percent) {
        if (percent >= 30) p.cancel = 1;
    };
    const auto before = p.Pixels();
    EXPECT_EQ(entry(&p.param), 0);
    EXPECT_EQ(p.Pixels(), before);
    EXPECT_EQ(p.window.reports.back().percent, 100);
}

TEST_F(PainterFrame, FailuresShowTheWarningBoxAndLeaveThePictureAlone) {
    struct Case {
        const char* script;
        const char* text;
    };
    const Case cases[] = {
        {"Fail=-1", "Error <Out of Memory> step:1 tag:Tint"},
        {"Fail=-7", "Error <UnKnown> KAcode:-7 step:1 tag:Tint"},
        {"Fail=1", "Error KAcode:-999 step:1 tag:Tint"},
    };
    for (const Case& c : cases) {
        Painting p;
        p.SetScript(c.script);
        ExpectFailedRun(p, "TestPainter", c.text);
    }
    // The next run starts from a clean object.
    boxes.Forget();
    Painting again;
    EXPECT_EQ(entry(&again.param), 1);
    EXPECT_TRUE(boxes.Messages().empty());
}

TEST_F(PainterFrame, BadRecordsAreRefusedWithMinusTwo) {
    EXPECT_EQ(entry(nullptr), 0);
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(boxes.Messages()[0].text, "Error <UnKnown> KAcode:-2 step:-2 tag:Exe");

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
        Painting p;
        fault(p);
        EXPECT_EQ(entry(&p.param), 0);
        ASSERT_EQ(boxes.Messages().size(), 1u);
        EXPECT_EQ(boxes.Messages()[0].text, "Error <UnKnown> KAcode:-2 step:-1 tag:Setup");
    }
}

TEST_F(PainterFrame, SmallPicturesArePaintedOnCanvasesOfAtLeast32) {
    Painting p(10, 7);
    p.image.Fill(10, 20, 30);
    EXPECT_EQ(entry(&p.param), 1);
    EXPECT_EQ(p.image.width, 10);
    EXPECT_EQ(p.image.height, 7);
    // A constant picture comes back constant through the 32 x 32 canvases.
    for (int y = 0; y < 7; ++y) {
        const std::uint8_t* row = p.image.GetRow(y);
        for (int x = 0; x < 10; ++x) {
            ASSERT_EQ(row[3 * x + 0], 225);
            ASSERT_EQ(row[3 * x + 1], 235);
            ASSERT_EQ(row[3 * x + 2], 245 + 10 / 8);
        }
    }
    p.image.Release();
}

TEST_F(PainterFrame, AnOverlappingCallOnTheSameModuleReturnsZeroAtOnce) {
    Painting outer;
    int inner = -1;
    outer.window.onReport = [&](std::intptr_t) {
        if (inner != -1) return;
        Painting nested;
        inner = entry(&nested.param);
        EXPECT_TRUE(nested.window.reports.empty());
    };
    EXPECT_EQ(entry(&outer.param), 1);
    EXPECT_EQ(inner, 0);
}

TEST_F(PainterFrame, TwoModulesLoadedAtOnceKeepSeparatePainters) {
    // Loaded without a recorder of its own: its boxes come to this test's.
    LoadedModule second(ModulePath("standin", "TestPainter2.ka2"));
    ASSERT_TRUE(second.IsOpen()) << second.Error();
    auto secondEntry = second.Function<EntryFn>("Entry");
    Painting outer;
    int inner = -1;
    outer.window.onReport = [&](std::intptr_t) {
        if (inner != -1) return;
        Painting nested;
        nested.param.Script = "Fail=-7";
        inner = secondEntry(&nested.param);
    };
    EXPECT_EQ(entry(&outer.param), 1) << "the other module's failure does not touch this one";
    EXPECT_EQ(inner, 0);
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(boxes.Messages()[0].text, "Error <UnKnown> KAcode:-7 step:1 tag:Tint");
}

TEST(PainterAttach, AMissingOrBrokenBaseLeavesAModuleThatPaintsNothing) {
    for (const char* folder : {"nobase", "brokenbase"}) {
        LoadedPainter painter(ModulePath(folder));
        ASSERT_TRUE(painter.Ready());
        auto shown = painter.boxes.Messages();
        ASSERT_EQ(shown.size(), 1u) << folder;
        EXPECT_EQ(shown[0].caption, "Debug");
        EXPECT_NE(shown[0].text.find("Base.dl is not found."), std::string::npos) << shown[0].text;
        Painting p;
        const auto before = p.Pixels();
        EXPECT_EQ(painter.entry(&p.param), 0);
        EXPECT_EQ(p.Pixels(), before);
        EXPECT_EQ(painter.boxes.Messages().size(), 1u) << "reported once, at load";
    }
}
