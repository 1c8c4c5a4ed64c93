// The ground and relief steps: the relief lengths, the ground's colour
// counts, Brisa's sheet without a material and the relief skipped with a
// debug line when no ground was kept.
#include <gtest/gtest.h>

#include "engine1/regions/ground_painter.h"
#include "painters1/common/ground_steps.h"
#include "platform/message_recorder.h"
#include "support/debug_message.h"
#include "tests/painters1_steps/step_probe.h"

namespace canvora::painters1 {
namespace {

using testing::ProbeCall;
using testing::StepProbe;

TEST(GroundSteps, ReliefLengths) {
    struct Case {
        const char* name;
        int length, expected;
    } cases[] = {
        {"Simmo 400 x 300 at 72 dpi", EmbossLength(kSimmoEmboss, 400, 300, 72, 50), 7},
        {"Simmo 3000 x 2000 at 400 dpi: the cap", EmbossLength(kSimmoEmboss, 3000, 2000, 400, 50), 50},
        {"Simmo beyond 400 dpi counts as 400", EmbossLength(kSimmoEmboss, 3000, 2000, 600, 50), 50},
        {"Harlix 1000 x 1000 at 72 dpi", EmbossLength(kHarlixEmboss, 1000, 1000, 72, 50), 3},
        {"Harlix 1000 x 1000 at 400 dpi", EmbossLength(kHarlixEmboss, 1000, 1000, 400, 50), 3},
        {"Brisa at dpi 0 (as 1): raised to 3", EmbossLength(kBrisaEmboss, 3000, 2000, 0, 50), 3},
        {"Brisa 3000 x 2000 at 400 dpi: its cap", EmbossLength(kBrisaEmboss, 3000, 2000, 400, 90), 20},
        {"Ornaly diagonal 3605 at Touch 90", ShapeLength(3605, 90), 8},
        {"Ornaly diagonal 40 at Touch 10", ShapeLength(40, 10), 3},
    };
    for (const Case& c : cases) EXPECT_EQ(c.length, c.expected) << c.name;
}

// A colour count of 0, below 0 or a fraction reads as at least 1, truncated.
TEST(GroundSteps, ColourCountsAreAtLeastOne) {
    StepProbe probe("BrushProbe");
    GroundKeys keys;
    probe.step = [&](StepProbe& p, int) {
        keys = p.Read(kGroundKeys, 50);
        return 1;
    };
    ProbeCall call("Touch=50", 32, 32, [](int, int, std::uint8_t* p) { p[0] = p[1] = p[2] = 90; });
    ASSERT_EQ(probe.Exe(&call.param), 1);
    EXPECT_EQ(keys.colors1, 1);
    EXPECT_EQ(keys.colors2, 1);
    EXPECT_EQ(keys.colors3, 2);
    EXPECT_EQ(keys.fmax2, 200);
}

// Without a material Brisa's ground turns white and the step still reaches
// its target; with one the sheet is not plain white.
TEST(GroundSteps, BrisaWithoutAMaterialPaintsAWhiteSheet) {
    StepProbe probe("BrushProbe");
    std::vector<std::uint8_t> work;
    probe.step = [&](StepProbe& p, int t) {
        p.Context().materialData = nullptr;
        const int result = BrisaGroundMaterial(p, t);
        work = imaging::testing::PixelBytes(*p.Context().work);
        return result;
    };
    ProbeCall call("Base=50", 32, 32, [](int x, int, std::uint8_t* p) { p[0] = p[1] = p[2] = std::uint8_t(x * 4); });
    ASSERT_EQ(probe.Exe(&call.param), 1);
    EXPECT_EQ(probe.result, 1);
    EXPECT_EQ(probe.percentAfter, 90);
    ASSERT_FALSE(work.empty());
    for (std::uint8_t v : work) ASSERT_EQ(v, 255);
}

// Emboss and Shape without the ground their Ground step keeps: nothing is
// lit, a debug line says so, and the run goes on to the step's target.
TEST(GroundSteps, ReliefWithoutAGroundSkipsWithADebugLine) {
    support::SetDebugMessages(true);
    struct Case {
        const char* step;
        int (*run)(StepProbe&, int);
    } cases[] = {
        {"Emboss", [](StepProbe& p, int t) { return ProfileEmboss(p, nullptr, t, kHarlixEmboss); }},
        {"Shape", [](StepProbe& p, int t) { return OrnalyShape(p, nullptr, t); }},
    };
    for (const Case& c : cases) {
        platform::MessageRecorder boxes;
        StepProbe probe("BrushProbe");
        std::vector<std::uint8_t> before;
        probe.step = [&](StepProbe& p, int t) {
            before = imaging::testing::PixelBytes(*p.Context().canvas);
            return c.run(p, t);
        };
        ProbeCall call("Touch=50", 32, 32, [](int x, int y, std::uint8_t* p) { p[0] = p[1] = p[2] = std::uint8_t(x * 4 + y); });
        ASSERT_EQ(probe.Exe(&call.param), 1) << c.step;
        EXPECT_EQ(probe.result, 1) << c.step;
        EXPECT_EQ(probe.percentAfter, 90) << c.step;
        EXPECT_EQ(probe.canvas, before) << c.step;
        const auto messages = boxes.Messages();
        ASSERT_EQ(messages.size(), 1u) << c.step;
        EXPECT_NE(messages[0].text.find(std::string(c.step) + " has no ground"), std::string::npos) << messages[0].text;
    }
}

// The relief on a kept ground changes the canvas along a focus border.
TEST(GroundSteps, ShapeLightsTheBordersOfTheKeptGround) {
    StepProbe probe("BrushProbe");
    std::unique_ptr<engine1::GroundPainter> ground;
    std::vector<std::uint8_t> before;
    probe.step = [&](StepProbe& p, int t) {
        engine1::PaintContext1& c = p.Context();
        testing::FillPlane(c.focusPlane, [](int x, int) { return x < 16 ? 20 : 230; });
        if (!OrnalyGround(p, ground, 80)) return 0;
        before = imaging::testing::PixelBytes(*c.canvas);
        return OrnalyShape(p, ground.get(), t);
    };
    ProbeCall call("Touch=50", 32, 32, [](int x, int, std::uint8_t* p) {
        p[0] = x < 16 ? 200 : 30, p[1] = 90, p[2] = x < 16 ? 40 : 210;
    });
    ASSERT_EQ(probe.Exe(&call.param), 1);
    EXPECT_EQ(probe.result, 1);
    ASSERT_TRUE(ground);
    EXPECT_NE(probe.canvas, before);
}

}  // namespace
}  // namespace canvora::painters1
