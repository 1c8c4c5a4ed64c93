// The shared Trace phase and the Draw steps of the painters that trace early
// and draw late, on a painter object built against the stand-in base: a
// picture with one luminance edge gets one line along it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine2/trace/tracing_expert.h"
#include "imaging/testing/test_pictures.h"
#include "platform/program_folder.h"

namespace {

using canvora::engine2::TraceWidth;
using canvora::engine2::TracingExpert;
using canvora::imaging::testing::ByteAt;

// Runs Setup, then one step that calls the phases under test.
class TraceProbe : public TracingExpert {
public:
    TraceProbe(const char* profile, std::function<void(TraceProbe&)> step)
        : TracingExpert(canvora::platform::JoinPath(canvora::platform::ProgramFolder(), "standin")),
          step_(std::move(step)) {
        SetProgram(profile, 1);
        traceStyle = {TraceWidth::ThickMiddle, -0.5, 0.0};
    }
    int Step() override {
        step_(*this);
        return 0;
    }
    int Front() const { return context.front; }
    const Image* FrontCanvas() const { return context.Front(); }

private:
    std::function<void(TraceProbe&)> step_;
};

// A 96 x 64 picture dark left of column 48 and light from it on.
struct Record {
    Image image{VMEM_VIRTUAL};
    int cancel = 0;
    KaParam param{};
    std::string script = "ImageID=5";
    Record() {
        canvora::imaging::testing::MakePicture(image, 96, 64, 24, [](int x, int, std::uint8_t* p) {
            p[0] = p[1] = p[2] = x < 48 ? 60 : 200;
        });
        param.outWidth = 96;
        param.outHeight = 64;
        param.image = &image;
        param.cancel = &cancel;
        param.Script = script.c_str();
    }
};

struct Outcome {
    int traced = -1, drawn = -1, percent = -1;
    int leftOfEdge = -1, rightOfEdge = -1, farLeft = -1, farRight = -1;  // green of row 32 after drawing
};

Outcome TraceAndDraw(const char* profile, bool cancelAfterTrace = false) {
    Outcome o;
    Record r;
    TraceProbe probe(profile, [&](TraceProbe& p) {
        o.traced = p.Trace(40);
        if (cancelAfterTrace) r.cancel = 1;
        o.drawn = p.DrawLines(90);
        o.percent = p.Percent();
        const Image* front = p.FrontCanvas();
        o.leftOfEdge = ByteAt(*front, 47, 32, 1);
        o.rightOfEdge = ByteAt(*front, 48, 32, 1);
        o.farLeft = ByteAt(*front, 10, 32, 1);
        o.farRight = ByteAt(*front, 85, 32, 1);
    });
    probe.Exe(&r.param);
    return o;
}

TEST(TracePhase, TheEdgeIsTracedThenDrawnDarkOrLit) {
    const Outcome dark = TraceAndDraw("TraceProbe");
    EXPECT_EQ(dark.traced, 1);
    EXPECT_EQ(dark.drawn, 1);
    EXPECT_EQ(dark.percent, 90);
    EXPECT_LT(std::min(dark.leftOfEdge, dark.rightOfEdge), 40) << "a black line along the edge";
    EXPECT_EQ(dark.farLeft, 60);
    EXPECT_EQ(dark.farRight, 200);

    const Outcome lit = TraceAndDraw("TraceLit");
    EXPECT_GT(std::max(lit.leftOfEdge, lit.rightOfEdge), 200) << "the line lifts the value instead";
    EXPECT_EQ(lit.farLeft, 60);
}

TEST(TracePhase, ACancelDuringTheRunStopsAtTheNextReport) {
    const Outcome o = TraceAndDraw("TraceProbe", true);
    EXPECT_EQ(o.traced, 1);
    EXPECT_EQ(o.drawn, 0);
}

}  // namespace
