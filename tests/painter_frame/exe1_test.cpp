// The skill-1 run loop in this program: when the canvas reaches the caller's
// picture, what a cancel does at the edges of the loop, a program that calls
// past its end.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "engine1/expert_base1.h"
#include "engine1/step_program.h"
#include "imaging/testing/test_pictures.h"
#include "platform/message_recorder.h"
#include "platform/program_folder.h"
#include "records/ka_param.h"
#include "tests/painter_testing/host_call.h"

using canvora::imaging::testing::CreatePicture;
using canvora::platform::JoinPath;
using canvora::platform::ProgramFolder;

namespace {

std::string StandIn() { return JoinPath(ProgramFolder(), "standin"); }

// Paints the whole canvas one colour in Setup and then runs no steps.
class NoSteps : public canvora::engine1::ExpertBase1 {
public:
    NoSteps() : ExpertBase1(StandIn()) { SetProgram("undefined", 0); }
    int Setup() override {
        const int r = ExpertBase1::Setup();
        EXPECT_EQ(context.canvas->Fill(200, 100, 50), 1);
        return r;
    }
};

// Two steps that paint a colour each; the second can set the caller's cancel
// word after its own last report, and the program can claim a third step.
class TwoSteps : public canvora::engine1::StepProgram<TwoSteps> {
public:
    TwoSteps() : StepProgram(StandIn(), "undefined") {}
    static std::span<const Row> Program() {
        static constexpr Row steps[] = {{50, &TwoSteps::Paint}, {100, &TwoSteps::Paint, 2}};
        return steps;
    }
    void ClaimSteps(int n) { SetProgram("undefined", n); }
    bool cancelAtEnd = false;

private:
    int Paint(int target) { return Paint(target, 1); }
    int Paint(int target, int pass) {
        canvora::engine1::ProgressSpan progress(*this, target, 2);
        context.canvas->Fill(pass * 100, 0, 0);
        if (!progress.Advance() || !progress.Advance()) return 0;
        progress.Finish();
        if (pass == 2 && cancelAtEnd) std::atomic_ref<int>(*context.cancel).store(1);
        return 1;
    }
};

// The caller's record: a 40 x 30 picture in one colour.
struct Record : canvora::tests::HostCall {
    Record() : HostCall("ImageID=2", 400, 300) {
        CreatePicture(image, 40, 30, 24);
        image.Fill(1, 2, 3);
    }
};

}  // namespace

TEST(Exe1, AProgramWithoutStepsCopiesTheCanvasAtOnce) {
    NoSteps painter;
    Record r;
    EXPECT_EQ(painter.Exe(&r.param), 1);
    const std::uint8_t* p = r.image.GetRow(7, 9);
    EXPECT_EQ(p[0], 50);
    EXPECT_EQ(p[2], 200);
    r.image.Release();
    EXPECT_EQ(r.window.Percents(), std::vector<std::intptr_t>{100});
}

// A cancel that no report of the loop saw (here: set before a program
// without steps) still leaves the caller's picture alone and returns 0.
TEST(Exe1, ACancelAfterTheLastReportCopiesNothing) {
    canvora::platform::MessageRecorder boxes;
    NoSteps painter;
    Record r;
    r.cancel = 1;
    const auto before = r.Pixels();
    EXPECT_EQ(painter.Exe(&r.param), 0);
    EXPECT_EQ(r.Pixels(), before);
    EXPECT_EQ(r.window.Percents(), std::vector<std::intptr_t>{100}) << "the final report still goes";
    EXPECT_TRUE(boxes.Messages().empty());
}

TEST(Exe1, ACancelSetByTheLastStepEndsTheRunWithoutACopy) {
    TwoSteps painter;
    painter.cancelAtEnd = true;
    Record r;
    const auto before = r.Pixels();
    EXPECT_EQ(painter.Exe(&r.param), 0);
    EXPECT_EQ(r.Pixels(), before);
    const std::vector<std::intptr_t> expected{25, 50, 50, 75, 100, 100, 100};
    EXPECT_EQ(r.window.Percents(), expected);

    Record again;
    painter.cancelAtEnd = false;
    EXPECT_EQ(painter.Exe(&again.param), 1);
    EXPECT_EQ(again.image.GetRow(0)[2], 200);
    again.image.Release();
}

TEST(Exe1, AStepPastTheProgramIsABadCallThatEndsTheRun) {
    canvora::platform::MessageRecorder boxes;
    TwoSteps painter;
    painter.ClaimSteps(3);
    Record r;
    const auto before = r.Pixels();
    EXPECT_EQ(painter.Exe(&r.param), 0);
    EXPECT_EQ(r.Pixels(), before);
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(boxes.Messages()[0].caption, "Debug");
    EXPECT_EQ(boxes.Messages()[0].text, "Bad Call");
    EXPECT_EQ(painter.StepIndex(), 3) << "the index advances past the bad call";
}
