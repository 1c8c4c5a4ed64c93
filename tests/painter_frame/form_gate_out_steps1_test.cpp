// The skill-1 default Form and GateOut steps in the whole default program:
// the Deform slider's cardioid over the canvas and both planes, the material
// texture by the Base slider, repeatable bytes and cancel at every report.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/curves/curve_table.h"
#include "engine1/step_program.h"
#include "imaging/testing/test_pictures.h"
#include "platform/program_folder.h"
#include "tests/painter_testing/host_call.h"

namespace {

using canvora::imaging::testing::PixelBytes;

// GateIn to GateOut with looks at the working images around Form and
// GateOut; a material of the test's own can stand in for base's (whose
// stand-in has no texture).
class FullDefaultSteps : public canvora::engine1::StepProgram<FullDefaultSteps> {
public:
    FullDefaultSteps()
        : StepProgram(canvora::platform::JoinPath(canvora::platform::ProgramFolder(), "standin"), "FullDefaultSteps") {}
    static std::span<const Row> Program() {
        static constexpr Row steps[] = {
            {15, &FullDefaultSteps::GateIn},  {30, &FullDefaultSteps::Low},       {45, &FullDefaultSteps::Focus},
            {45, &FullDefaultSteps::Look, 0}, {60, &FullDefaultSteps::Form},      {60, &FullDefaultSteps::Look, 1},
            {80, &FullDefaultSteps::Color},   {85, &FullDefaultSteps::Detail},    {85, &FullDefaultSteps::Look, 2},
            {100, &FullDefaultSteps::GateOut}, {100, &FullDefaultSteps::Look, 3},
        };
        return steps;
    }

    struct Planes {
        std::vector<std::uint8_t> canvas, labels, focus;
        bool operator==(const Planes&) const = default;
    };
    std::array<Planes, 4> looks;
    const MaterialData* material = nullptr;

private:
    int Look(int, int at) {
        looks[static_cast<std::size_t>(at)] = {PixelBytes(*context.canvas), PixelBytes(*context.labelPlane),
                                               PixelBytes(*context.focusPlane)};
        if (at == 2 && material) context.materialData = material;
        return 1;
    }
};

struct Record : canvora::tests::HostCall {
    explicit Record(const std::string& script) : HostCall(script, 480, 320) {
        canvora::imaging::testing::MakePicture(image, 96, 64, 24, [](int x, int y, std::uint8_t* p) {
            const bool disc = (x - 48) * (x - 48) + (y - 32) * (y - 32) < 400;
            p[0] = std::uint8_t(disc ? 40 : 150 + x / 2);
            p[1] = std::uint8_t(disc ? 60 + y : 120 + y);
            p[2] = std::uint8_t(disc ? 210 - x : 90);
        });
        param.AbstDib = &image;
    }
};

// A 16 x 16 tile of stripes, 80 above and below the middle level.
struct Stripes {
    std::array<std::uint8_t, 256> tile{};
    MaterialData data{};
    Stripes() {
        for (int i = 0; i < 256; ++i) tile[static_cast<std::size_t>(i)] = (i % 16) / 4 % 2 ? 208 : 48;
        data.tileSize = 16;
        data.lowLevel = 48;
        data.midLevel = 128;
        data.highLevel = 208;
        data.noiseFalloff = 60;
        data.noiseShift = 9;
        data.tilePixels = tile.data();
    }
};

TEST(DefaultFormStep, TheCardioidAmplitudeFollowsTheDeformSlider) {
    using canvora::engine1::ExpertBase1;
    EXPECT_DOUBLE_EQ(ExpertBase1::CardioidAmplitude(100), 0.09);
    EXPECT_DOUBLE_EQ(ExpertBase1::CardioidAmplitude(50), 0.03);
    EXPECT_DOUBLE_EQ(ExpertBase1::CardioidAmplitude(5), 0);
    EXPECT_DOUBLE_EQ(ExpertBase1::CardioidAmplitude(0), 0);
}

// Deform 0 skips the step: the pictures and the percent stay; above it the
// canvas and both planes are bent.
TEST(DefaultFormStep, BendsTheCanvasAndBothPlanesUnlessDeformIsZero) {
    FullDefaultSteps still, bent;
    Record a("ImageID=4,Deform=0"), b("ImageID=4,Deform=100");
    ASSERT_EQ(still.Exe(&a.param), 1);
    ASSERT_EQ(bent.Exe(&b.param), 1);
    EXPECT_EQ(still.looks[0], still.looks[1]);
    EXPECT_EQ(bent.looks[0].canvas.size(), bent.looks[1].canvas.size());
    EXPECT_NE(bent.looks[0].canvas, bent.looks[1].canvas);
    EXPECT_NE(bent.looks[0].labels, bent.looks[1].labels);
    EXPECT_NE(bent.looks[0].focus, bent.looks[1].focus);
    // Form's three reports at 50, 55, 60 are missing at Deform 0.
    const auto skipped = a.window.Percents(), run = b.window.Percents();
    EXPECT_EQ(run.size(), skipped.size() + 3) << testing::PrintToString(skipped);
    EXPECT_EQ(std::count(run.begin(), run.end(), 55), 1);
    EXPECT_EQ(std::count(skipped.begin(), skipped.end(), 55), 0);
}

// The Wight curve falls from low x 255 in the background to high x 255 in focus.
TEST(DefaultGateOutStep, TheWightCurveFollowsTheBaseSlider) {
    struct Case {
        int base;
        double low, high;
    } cases[] = {{0, 0.1, 0.0125}, {50, 0.4, 0.1}, {100, 0.8, 0.275}};
    for (const Case& c : cases) {
        canvora::engine::CurveTable wight;
        canvora::engine1::ExpertBase1::FillWightCurve(&wight, c.base);
        EXPECT_NEAR(wight.table[0], c.low * 255, 2) << c.base;
        EXPECT_NEAR(wight.table[255], c.high * 255, 2) << c.base;
        for (int i = 1; i < 256; ++i) ASSERT_LE(wight.table[i], wight.table[i - 1]) << c.base << " at " << i;
    }
}

// With a material the texture shows, most in the background; without one
// (tile size 0) GateOut changes nothing.
TEST(DefaultGateOutStep, LaysTheMaterialAndNothingWithoutOne) {
    Stripes stripes;
    FullDefaultSteps plain, textured;
    textured.material = &stripes.data;
    Record a("ImageID=4,Base=50"), b("ImageID=4,Base=50");
    ASSERT_EQ(plain.Exe(&a.param), 1);
    ASSERT_EQ(textured.Exe(&b.param), 1);
    EXPECT_EQ(plain.looks[2], plain.looks[3]);
    EXPECT_EQ(textured.looks[2].canvas, plain.looks[2].canvas);
    EXPECT_NE(textured.looks[3].canvas, textured.looks[2].canvas);
    EXPECT_NE(a.Pixels(), b.Pixels());
}

// The whole default program: the same ImageID paints the same bytes, and a
// cancel seen at any report before the copy returns 0 and copies nothing.
TEST(DefaultProgram1, RepeatsItsBytesAndCancelsAtEveryReport) {
    Stripes stripes;
    FullDefaultSteps painter;
    painter.material = &stripes.data;
    Record first("ImageID=9,Deform=80,Base=70"), second("ImageID=9,Deform=80,Base=70");
    ASSERT_EQ(painter.Exe(&first.param), 1);
    ASSERT_EQ(painter.Exe(&second.param), 1);
    EXPECT_EQ(first.Pixels(), second.Pixels());
    const std::size_t reports = first.window.reports.size();
    for (std::size_t at = 0; at + 1 < reports; ++at) {
        Record r("ImageID=9,Deform=80,Base=70");
        r.window.cancelAt = at;
        const auto before = r.Pixels();
        EXPECT_EQ(painter.Exe(&r.param), 0) << at;
        EXPECT_EQ(r.Pixels(), before) << at;
    }
}

}  // namespace
