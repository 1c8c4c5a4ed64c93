// The knife and thread passes: brush scales, the pass keys' bounds, the
// bitmap a pass takes, a palette without colours and a missing bitmap.
#include <gtest/gtest.h>

#include <climits>

#include "painters1/common/brush_steps.h"
#include "platform/message_recorder.h"
#include "support/debug_message.h"
#include "tests/painters1_steps/step_probe.h"

namespace canvora::painters1 {
namespace {

using testing::FillPlane;
using testing::ProbeCall;
using testing::StepProbe;

TEST(BrushSteps, BrushScales) {
    struct Case {
        const char* name;
        double scale, expected, tolerance;
    } cases[] = {
        {"400 x 300 at 72 dpi", ProfileBrushScale(400, 300, 72, 1), 0.797, 0.001},
        {"3000 x 2000 at 400 dpi: the cap", ProfileBrushScale(3000, 2000, 400, 1), 4, 0},
        {"500 dpi counts as 400", ProfileBrushScale(3000, 2000, 500, 1), 4, 0},
        {"1 dpi: raised to 0.2", ProfileBrushScale(400, 300, 1, 1), 0.2, 0},
        {"0 dpi counts as 1", ProfileBrushScale(400, 300, 0, 1), 0.2, 0},
        {"100 x 100 at 400 dpi, Scale 0.5", ProfileBrushScale(100, 100, 400, 0.5), 1.592, 0.001},
        {"Ornaly: diagonal 1000 at 300 dpi, k 1: the diagonal's cap", OrnalyKnifeScale(1000, 300, 1), 2, 0},
        {"Ornaly: diagonal 100 at 72 dpi, k 1.25: raised to k / 3", OrnalyKnifeScale(100, 72, 1.25), 1.25 / 3, 1e-12},
        {"Ornaly: texture power at k 1.25, pass 2", OrnalyTexturePower(2, 1.25), 0.875, 1e-12},
        {"Ornaly: texture power lowered to 1", OrnalyTexturePower(2, 1.5), 1, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.scale, c.expected, c.tolerance) << c.name;
}

TEST(BrushSteps, APassBeyondTheTableTakesTheSmallestBitmap) {
    struct Case {
        const BrushRecipe& recipe;
        int pass;
        std::string bitmap;
    } cases[] = {
        {kSimmoBrushes, 1, "KNIFE6"}, {kSimmoBrushes, 6, "KNIFE1"}, {kSimmoBrushes, 7, "KNIFE1"},
        {kHarlixBrushes, 0, "KNIFE1"}, {kBrisaBrushes, 1, "STRING5"}, {kBrisaBrushes, 5, "STRING2"},
    };
    for (const Case& c : cases) EXPECT_EQ(PassBitmap(c.recipe, c.pass), c.bitmap) << c.pass;
}

// Bounds of the pass keys: focus keys to 0..256, weight to 1, texture power
// to 0; the colour jitter at the Color slider truncated toward zero.
TEST(BrushSteps, PassKeysKeepTheirBounds) {
    StepProbe probe("BrushProbe");
    BrushPassKeys pass;
    BrushColourKeys at50, at90;
    probe.step = [&](StepProbe& p, int) {
        pass = p.Read(kBrushPassKeys, 50, 1);
        at50 = p.Read(kBrushColourKeys, 50, 1);
        at90 = p.Read(kBrushColourKeys, 90, 1);
        return 1;
    };
    ProbeCall call("Touch=50", 32, 32, [](int, int, std::uint8_t* p) { p[0] = p[1] = p[2] = 90; });
    ASSERT_EQ(probe.Exe(&call.param), 1);
    EXPECT_EQ(pass.noiseF, 256);
    EXPECT_EQ(pass.minF, 256);
    EXPECT_EQ(pass.maxF, 256);
    EXPECT_EQ(pass.wight, 1);
    EXPECT_EQ(pass.texPow, 0);
    EXPECT_EQ(at50.randRGB, 12);
    EXPECT_EQ(at90.randRGB, -3);
    EXPECT_EQ(at50.randH, -3);
}

// A pass over a palette of no colours strokes nothing and still reaches its
// target; over one colour it strokes.
TEST(BrushSteps, APaletteOfNoColoursPaintsNothingButAdvances) {
    for (const int colours : {0, 1}) {
        StepProbe probe("BrushProbe");
        std::vector<std::uint8_t> before, after;
        probe.step = [&](StepProbe& p, int t) {
            engine1::PaintContext1& c = p.Context();
            c.paletteCount = colours;
            c.dpi = 72;
            FillPlane(c.labelPlane, [](int, int) { return 0; });
            FillPlane(c.focusPlane, [](int, int) { return 128; });
            c.work->Fill(0, 0, 0);
            before = imaging::testing::PixelBytes(*c.work);
            const int result = ProfileBrush(p, 2, t, kSimmoBrushes);
            after = imaging::testing::PixelBytes(*c.work);
            return result;
        };
        ProbeCall call("Touch=50", 64, 64, [](int, int, std::uint8_t* p) { p[0] = p[1] = p[2] = 180; });
        ASSERT_EQ(probe.Exe(&call.param), 1) << colours;
        EXPECT_EQ(probe.result, 1) << colours;
        EXPECT_EQ(probe.percentAfter, 90) << colours;
        if (colours == 0) {
            EXPECT_EQ(after, before);
        } else {
            EXPECT_NE(after, before);
        }
    }
}

// A bitmap the module lacks: a profile pass ends the run with the engine's
// box and a line naming the pass; an Ornaly pass only paints nothing.
TEST(BrushSteps, AMissingBitmapEndsAProfilePassWithADebugLine) {
    support::SetDebugMessages(true);
    static constexpr const char* kMissing[] = {"NOSUCH"};
    static const BrushRecipe missing{kMissing, false, true, &kBrushBackKeys};
    platform::MessageRecorder boxes;
    StepProbe probe("BrushProbe");
    probe.step = [&](StepProbe& p, int t) { return ProfileBrush(p, 1, t, missing); };
    ProbeCall call("Touch=50", 32, 32, [](int, int, std::uint8_t* p) { p[0] = p[1] = p[2] = 90; });
    EXPECT_EQ(probe.Exe(&call.param), 0);
    EXPECT_EQ(probe.result, 0);
    const auto messages = boxes.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "Load Brush from RC : NOSUCH Hins=1");
    EXPECT_NE(messages[1].text.find("Brush1 cannot load its brush NOSUCH"), std::string::npos) << messages[1].text;
}

// Ornaly's knives and closing pass run over the module's knives at any pass
// number; a pass number past 6 is the closing pass.
TEST(BrushSteps, OrnalyPassesPaintAndReachTheirTargets) {
    for (const int pass : {0, 5, 6, 9}) {
        StepProbe probe("BrushProbe");
        std::vector<std::uint8_t> before;
        probe.step = [&](StepProbe& p, int t) {
            engine1::PaintContext1& c = p.Context();
            c.paletteCount = 1;
            c.dpi = 300;
            FillPlane(c.labelPlane, [](int, int) { return 0; });
            FillPlane(c.focusPlane, [](int, int) { return 200; });
            c.work->Fill(0, 0, 0);
            before = imaging::testing::PixelBytes(*c.canvas);
            return OrnalyBrush(p, pass, t);
        };
        ProbeCall call("Touch=50", 64, 64, [](int x, int, std::uint8_t* p) { p[0] = p[1] = p[2] = std::uint8_t(150 + x); });
        ASSERT_EQ(probe.Exe(&call.param), 1) << pass;
        EXPECT_EQ(probe.result, 1) << pass;
        EXPECT_EQ(probe.percentAfter, 90) << pass;
        // The closing pass writes the work image (strokes or black) to the canvas.
        if (pass >= 6) {
            EXPECT_NE(probe.canvas, before) << pass;
        }
    }
}

}  // namespace
}  // namespace canvora::painters1
