// The painters' own colour steps: the limits over the Color slider, the
// paper pulled in by focus, the profile hue shift, the border's ground and
// the whole-image colour tables.
#include <gtest/gtest.h>

#include "engine/color/color_models.h"
#include "painters1/common/colour_step.h"
#include "tests/painters1_steps/step_probe.h"
#include "records/material_data.h"

namespace canvora::painters1 {
namespace {

using testing::At;
using testing::FillPlane;
using testing::ProbeCall;
using testing::StepProbe;

TEST(ColourStep, WyrestLimitsFollowTheColorSlider) {
    struct Case {
        int color, chromaLimit, weightHigh;
    } cases[] = {{0, 8, 50}, {50, 16, 200}, {100, 40, 250}};
    for (const Case& c : cases) {
        const ColourLimits limits = LimitsAt(kWyrestColour, c.color);
        EXPECT_EQ(limits.chromaLimit, c.chromaLimit) << c.color;
        EXPECT_EQ(limits.weightHigh, c.weightHigh) << c.color;
    }
    EXPECT_EQ(LimitsAt(kCorvicColour, 50).chromaLimit, 32);
}

// Wyrest at Color 50: dull pixels of focus up to 200 turn black (dark) or
// white (light); at focus 201 they are mapped as they are.
TEST(ColourStep, WyrestForcesDullPixelsToBlackOrWhiteByFocus) {
    StepProbe probe;
    probe.prepare = [](engine1::PaintContext1& c) {
        FillPlane(c.focusPlane, [](int x, int) { return x < 16 ? 200 : 201; });
    };
    probe.step = [](StepProbe& p, int t) { return ColourStep(p, t, kWyrestColour); };
    ProbeCall call("Color=50", 32, 32, [](int, int y, std::uint8_t* p) {
        const int l = y < 16 ? 60 : 200;
        p[0] = std::uint8_t(l - 2), p[1] = std::uint8_t(l + 3), p[2] = std::uint8_t(l);
    });
    ASSERT_EQ(probe.Exe(&call.param), 1);
    auto sum = [&](int x, int y) { return At(probe.canvas, 32, x, y, 0) + At(probe.canvas, 32, x, y, 1) + At(probe.canvas, 32, x, y, 2); };
    EXPECT_LT(sum(4, 4), 60) << "dark and dull within the weights: black";
    EXPECT_GT(sum(4, 20), 700) << "light and dull within the weights: white";
    EXPECT_GT(sum(20, 4), 60) << "above weight 200: mapped as it is";
    EXPECT_LT(sum(20, 20), 700);
}

// Corvic: a pixel of focus 0 takes the paper colour exactly; the pull falls
// off with focus; without a material the paper is white.
TEST(ColourStep, CorvicPullsThePaperInWhereOutOfFocus) {
    MaterialData paper{};
    paper.red = 200, paper.green = 180, paper.blue = 150;
    for (const MaterialData* material : std::array<const MaterialData*, 2>{&paper, nullptr}) {
        StepProbe probe;
        probe.prepare = [&](engine1::PaintContext1& c) {
            c.materialData = material;
            FillPlane(c.focusPlane, [](int x, int) { return x < 16 ? 0 : 255; });
        };
        probe.step = [](StepProbe& p, int t) { return ColourStep(p, t, kCorvicColour); };
        ProbeCall call("Color=50", 32, 32, [](int x, int y, std::uint8_t* p) {
            p[0] = std::uint8_t(20 + x * 3), p[1] = std::uint8_t(90 + y), p[2] = std::uint8_t(160);
        });
        ASSERT_EQ(probe.Exe(&call.param), 1);
        const int expected[3] = {material ? 150 : 255, material ? 180 : 255, material ? 200 : 255};
        for (int k = 0; k < 3; ++k) EXPECT_EQ(At(probe.canvas, 32, 3, 7, k), expected[k]) << k;
        EXPECT_NE(At(probe.canvas, 32, 24, 7, 1), expected[1]) << "in focus: hardly pulled";
    }
}

// Simmo's profile at Color 50: entry 0 of "HueShift" is 0.4 x 255 = 102
// (a shift of -26), entry 255 rounds 0.5 x 255 to 128 (no shift).
TEST(ColourStep, SimmoShiftsTheBackgroundHueByMinus26) {
    StepProbe probe("SimmoProbe");
    int first = -1, last = -1;
    probe.step = [&](StepProbe& p, int t) {
        const ColourKeys keys = p.Read(kSimmoColourKeys, p.Context().Color);
        first = keys.hueShift.table[0], last = keys.hueShift.table[255];
        return ColourStep(p, t, kSimmoColour);
    };
    ProbeCall call("Color=50", 32, 32, [](int x, int, std::uint8_t* p) { p[0] = 30, p[1] = std::uint8_t(x * 8), p[2] = 200; });
    ASSERT_EQ(probe.Exe(&call.param), 1);
    EXPECT_EQ(first - 128, -26);
    EXPECT_EQ(last - 128, 0);
}

// Zolan's ground follows the border: a blue border gives a light blue of
// saturation 200 and lightness 250 at Color 50.
TEST(ColourStep, ABlueBorderGivesALightBlueGround) {
    auto picture = imaging::testing::NewPicture(40, 30, 24, [](int x, int y, std::uint8_t* p) {
        const bool border = x < 5 || y < 5 || x >= 35 || y >= 25;
        p[0] = border ? 200 : 40, p[1] = border ? 40 : 200, p[2] = border ? 20 : 90;
    });
    const std::array<int, 3> bgr = BorderGround(*picture, 200, 250);
    EXPECT_GT(bgr[0], bgr[1]);
    EXPECT_GT(bgr[0], bgr[2]);
    engine::ColorHcl c{bgr[2], bgr[1], bgr[0], 0, 0, 0};
    engine::RgbToHls(&c);
    EXPECT_NEAR(c.lightness, 250, 1);
    EXPECT_GT(bgr[2], 200) << "light";
}

// On 32 x 32 the bands sum 4 x 5 x 32 = 640 pixels, the 100 corner pixels
// twice: red corners of 255 give 200 x 255 / 640.
TEST(ColourStep, TheBorderMeanCountsTheCornersTwice) {
    auto picture = imaging::testing::NewPicture(32, 32, 24, [](int x, int y, std::uint8_t* p) {
        const bool corner = (x < 5 || x >= 27) && (y < 5 || y >= 27);
        p[0] = 0, p[1] = 0, p[2] = corner ? 255 : 0;
    });
    const std::array<int, 3> mean = BorderMean(*picture);
    EXPECT_EQ(mean[2], 200 * 255 / 640);
    EXPECT_EQ(mean[0], 0);
}

// No tables: every colour the model holds exactly comes back; a chroma
// table acts on chroma alone.
TEST(ColourStep, ColorTablesRemapOnlyWhatIsGiven) {
    auto paint = [](int x, int, std::uint8_t* p) {
        static const std::uint8_t colours[][3] = {{0, 0, 0}, {255, 255, 255}, {0, 0, 254}, {0, 254, 0}, {128, 128, 128}, {60, 100, 140}};
        for (int k = 0; k < 3; ++k) p[k] = colours[x % 6][k];
    };
    auto picture = imaging::testing::NewPicture(6, 1, 24, paint);
    const auto before = imaging::testing::PixelBytes(*picture);
    ApplyColorTables(picture.get(), nullptr, nullptr, nullptr);
    EXPECT_EQ(imaging::testing::PixelBytes(*picture), before);
    std::array<std::uint8_t, 256> none{};
    ApplyColorTables(picture.get(), nullptr, none.data(), nullptr);
    const auto grey = imaging::testing::PixelBytes(*picture);
    EXPECT_EQ(grey[15], 100) << "(60, 100, 140) keeps its mid lightness";
    EXPECT_EQ(grey[17], 100);
    EXPECT_EQ(grey[6], 127) << "red becomes the grey of its mid lightness";
    EXPECT_EQ(grey[8], 127);
}

}  // namespace
}  // namespace canvora::painters1
