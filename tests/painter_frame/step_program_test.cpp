// The frame that runs a painter's program table: tags, targets, arguments,
// flips, the step counter and "Bad Call". The painter is built in this
// program against the stand-in base.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine2/step_program.h"
#include "imaging/testing/test_pictures.h"
#include "platform/message_recorder.h"
#include "platform/program_folder.h"
#include "support/ka_failure.h"

using canvora::engine2::CanvasAfter;
using canvora::engine2::kKeepTag;

namespace {

// What a phase saw when it started.
struct Seen {
    int step;
    std::string tag;
    int front;
    int percent;
    int target;
    std::string argument;
};

class ProgramProbe : public canvora::engine2::StepProgram<ProgramProbe> {
public:
    ProgramProbe() : StepProgram(canvora::platform::JoinPath(canvora::platform::ProgramFolder(), "standin"), "Probe") {}

    static std::span<const Row> Program() {
        static constexpr Row steps[] = {
            {"First", 20, &ProgramProbe::Plain, CanvasAfter::Flip},
            {kKeepTag, 40, &ProgramProbe::Named, "PEN1"},
            {"Third", 60, &ProgramProbe::Numbered, 7, CanvasAfter::Flip},
            {kKeepTag, 100, &ProgramProbe::Plain},
        };
        return steps;
    }

    int Steps() const { return stepCount; }
    void CallSteps(int steps) { stepCount = steps; }
    void SetCounter(int k) { stepIndex = k; }

    std::vector<Seen> seen;
    int stopAt = -1;   // this step returns 0
    int raiseAt = -1;  // this step raises -7

private:
    int Plain(int target) { return Note(target, ""); }
    int Named(int target, const char* name) {
        // Leaves the percent where it was, as a phase that only configures.
        seen.push_back({stepIndex, context.tag, context.front, percent, target, name});
        return Outcome();
    }
    int Numbered(int target, int number) { return Note(target, std::to_string(number)); }

    int Note(int target, const std::string& argument) {
        seen.push_back({stepIndex, context.tag, context.front, percent, target, argument});
        percent = target;
        return Outcome();
    }
    int Outcome() {
        const int step = static_cast<int>(seen.size()) - 1;
        if (step == raiseAt) canvora::support::RaiseFailure(-7);
        return step == stopAt ? 0 : 1;
    }
};

struct Record {
    Image image{VMEM_VIRTUAL};
    int cancel = 0;
    KaParam param{};
    Record() {
        canvora::imaging::testing::CreatePicture(image, 40, 30, 24);
        param.outWidth = 400;
        param.outHeight = 300;
        param.image = &image;
        param.cancel = &cancel;
        param.Script = "ImageID=3";
    }
};

}  // namespace

TEST(StepProgram, RunsEachRowWithItsTagTargetArgumentAndFlip) {
    canvora::platform::MessageRecorder boxes;
    ProgramProbe probe;
    EXPECT_EQ(probe.Steps(), 4) << "one step per row";
    EXPECT_EQ(probe.PainterName(), "Probe");
    Record r;
    EXPECT_EQ(probe.Exe(&r.param), 1);
    EXPECT_TRUE(boxes.Messages().empty());
    ASSERT_EQ(probe.seen.size(), 4u);
    struct Expected {
        const char* tag;
        int front, percent, target;
        const char* argument;
    };
    // Rows without a tag keep the previous one; the canvas flips after rows 0 and 2;
    // a phase that leaves the percent alone hands its start to the next.
    const Expected expected[] = {
        {"First", 1, 0, 20, ""},
        {"First", 0, 20, 40, "PEN1"},
        {"Third", 0, 20, 60, "7"},
        {"Third", 1, 60, 100, ""},
    };
    for (int k = 0; k < 4; ++k) {
        const Seen& s = probe.seen[k];
        EXPECT_EQ(s.step, k);
        EXPECT_EQ(s.tag, expected[k].tag) << k;
        EXPECT_EQ(s.front, expected[k].front) << k;
        EXPECT_EQ(s.percent, expected[k].percent) << k;
        EXPECT_EQ(s.target, expected[k].target) << k;
        EXPECT_EQ(s.argument, expected[k].argument) << k;
    }
    EXPECT_EQ(probe.StepIndex(), 4) << "the number of steps after a completed run";
}

TEST(StepProgram, AStoppedStepStillAdvancesTheCounterButDoesNotFlip) {
    // Rows 0 and 2 flip: stopped at 0 nothing flipped, stopped at 2 only row 0's flip.
    const struct {
        int stop, front;
    } cases[] = {{0, 1}, {2, 0}};
    for (const auto& c : cases) {
        ProgramProbe probe;
        probe.stopAt = c.stop;
        Record r;
        EXPECT_EQ(probe.Exe(&r.param), 0) << c.stop;
        EXPECT_EQ(static_cast<int>(probe.seen.size()), c.stop + 1) << "no step after the stop";
        EXPECT_EQ(probe.StepIndex(), c.stop + 1);
        EXPECT_EQ(probe.Context().front, c.front) << c.stop;
    }
}

TEST(StepProgram, AFailureNamesItsStepAndTheTagARowKept) {
    canvora::platform::MessageRecorder boxes;
    ProgramProbe probe;
    probe.raiseAt = 1;
    Record r;
    EXPECT_EQ(probe.Exe(&r.param), 0);
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(boxes.Messages()[0].text, "Error <UnKnown> KAcode:-7 step:1 tag:First");
    EXPECT_EQ(boxes.Messages()[0].caption, "Probe");
}

TEST(StepProgram, ACounterOutsideTheTableIsABadCallThatStopsTheRun) {
    // Called directly with counters before and past the table.
    for (int k : {-2, -1, 4, 9}) {
        canvora::platform::MessageRecorder boxes;
        ProgramProbe probe;
        probe.SetCounter(k);
        EXPECT_EQ(probe.Step(), 0) << k;
        EXPECT_EQ(probe.StepIndex(), k + 1) << k;
        EXPECT_TRUE(probe.seen.empty());
        ASSERT_EQ(boxes.Messages().size(), 1u) << k;
        EXPECT_EQ(boxes.Messages()[0].caption, "Debug");
        EXPECT_EQ(boxes.Messages()[0].text, "Bad Call");
    }
    // A run that asks for more steps than the table holds ends at the first one past it.
    canvora::platform::MessageRecorder boxes;
    ProgramProbe probe;
    probe.CallSteps(6);
    Record r;
    const auto before = r.image.ToGlobal();
    EXPECT_EQ(probe.Exe(&r.param), 0);
    EXPECT_EQ(probe.seen.size(), 4u);
    EXPECT_EQ(probe.StepIndex(), 5);
    EXPECT_EQ(r.image.ToGlobal(), before) << "a stopped run leaves the picture alone";
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(boxes.Messages()[0].text, "Bad Call");
}
