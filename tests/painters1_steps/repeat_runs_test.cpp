// A painting is the same bytes for the same picture, settings and ImageID,
// whatever the module painted before: the steps whose curves follow a slider
// (the GateOut "Wight" of Dravet and Ornaly, the random mesh's
// "Random / Focus", the colour step's paper) build them in each run, so a run
// at other sliders in between leaves nothing behind.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine1/regions/ground_painter.h"
#include "painters1/common/colour_step.h"
#include "painters1/common/form_step.h"
#include "painters1/common/material_step.h"
#include "tests/painter_frame/test_texture.h"
#include "tests/painters1_steps/step_probe.h"

namespace canvora::painters1 {
namespace {

using testing::FillPlane;
using testing::ProbeCall;
using testing::StepProbe;

TEST(RepeatRuns, ARunBetweenAtOtherSlidersLeavesNothingBehind) {
    canvora::testing::TestTexture texture;
    std::unique_ptr<engine1::GroundPainter> ground;
    struct Case {
        const char* name;
        const char* slider;
        std::function<int(StepProbe&, int)> step;
    };
    const Case cases[] = {
        {"Dravet GateOut", "Base", [](StepProbe& p, int t) { return WightGateOut(p, t, kDravetWight); }},
        {"Ornaly GateOut", "Base",
         [&](StepProbe& p, int t) {
             ground = std::make_unique<engine1::GroundPainter>(p.Context());
             ground->LabelStats();
             return OrnalyGateOut(p, t, ground.get());
         }},
        {"Wyrest Form", "Deform", [](StepProbe& p, int t) { return FormStep(p, t, kWyrestForm); }},
        {"Corvic Color", "Color", [](StepProbe& p, int t) { return ColourStep(p, t, kCorvicColour); }},
    };
    for (const Case& c : cases) {
        // One probe for the three runs: one module, painting on.
        StepProbe probe;
        probe.prepare = [&](engine1::PaintContext1& context) {
            context.materialData = &texture.record;
            context.paletteCount = 8;
            FillPlane(context.focusPlane, [](int x, int y) { return (x * 7 + y * 3) % 256; });
            FillPlane(context.labelPlane, [](int x, int) { return x < 24 ? 3 : 7; });
        };
        probe.step = c.step;
        std::vector<std::uint8_t> painted[3];
        const int sliders[3] = {30, 85, 30};
        for (int run = 0; run < 3; ++run) {
            const std::string script = "ImageID=9," + std::string(c.slider) + "=" + std::to_string(sliders[run]);
            ProbeCall call(script, 48, 40, [](int x, int y, std::uint8_t* p) {
                p[0] = std::uint8_t(40 + x * 3), p[1] = std::uint8_t(70 + y * 2), p[2] = std::uint8_t((x * y) % 200 + 30);
            });
            ASSERT_EQ(probe.Exe(&call.param), 1) << c.name << " run " << run;
            painted[run] = probe.canvas;
        }
        EXPECT_NE(painted[1], painted[0]) << c.name << ": the slider must matter for the check to mean anything";
        EXPECT_EQ(painted[2], painted[0]) << c.name;
    }
}

}  // namespace
}  // namespace canvora::painters1
