// The skill-1 test painter through its module boundary, beyond the frame's
// rules that frame_rules_test.cpp holds for both generations: a report after
// every sub-step and step, the seed of its noise, and the engine's default
// steps at work.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "imaging/image.h"
#include "imaging/testing/test_pictures.h"
#include "records/ka_param.h"
#include "tests/painter_testing/host_call.h"
#include "tests/painter_testing/loaded_painter.h"


namespace {

std::string ModulePath(const char* folder) { return canvora::tests::InProgramFolder(folder, "TestPainter1.ka1"); }

// A skill-1 host call: the picture is its own analysis picture.
struct Painting : canvora::tests::HostCall {
    explicit Painting(std::string text = "ImageID=5,Material=0,OutSize=1,Base=70,Touch=60,Color=40",
                      int w = 70, int h = 50)
        : HostCall(std::move(text), 700, 500) {
        canvora::imaging::testing::MakePicture(image, w, h, 24, [](int x, int y, std::uint8_t* p) {
            p[0] = std::uint8_t(x * 3);
            p[1] = std::uint8_t(y * 5);
            p[2] = std::uint8_t(60 + (x ^ y));
        });
        param.AbstDib = &image;
        param.result = 77;
    }
};

class Skill1Module : public canvora::tests::PainterModuleTest {
protected:
    Skill1Module() : PainterModuleTest(ModulePath("standin")) {}
};

}  // namespace

// Each step moves the percent to its target in equal parts with a report
// after each; the run reports after every step and once more at the end.
TEST_F(Skill1Module, PaintsWithAReportAfterEverySubStepAndStep) {
    Painting p;
    const auto before = p.Pixels();
    EXPECT_EQ(entry(&p.param), 1);
    EXPECT_EQ(p.param.result, 77) << "the caller's record is never written";
    EXPECT_TRUE(boxes.Messages().empty());
    EXPECT_NE(p.Pixels(), before);
    EXPECT_EQ(p.image.width, 70);
    // The stand-in base's material has no texture, so GateOut has nothing to do.
    const std::vector<std::intptr_t> expected{2, 4, 6, 8,          // GateIn: 3 parts toward 8
                                              12, 16, 16,          // Low: 2 toward 16
                                              18, 20, 24,          // Focus: 3 toward 24, no user points
                                              28, 32, 36, 36,      // Form: 3 toward 36
                                              48, 48,              // Color: 1 toward 48
                                              48,                  // Detail: nothing to do
                                              50, 52, 54, 56, 58,  // Tone: 4 toward 58
                                              62, 66, 70, 70,      // Ground: 3 toward 70
                                              75, 80, 80,          // Jitter 1: 2 toward 80
                                              84, 88, 88,          // Jitter 2: 2 toward 88
                                              88,                  // GateOut: no material texture
                                              100};                // the final report
    EXPECT_EQ(p.window.Percents(), expected);
    for (std::size_t i = 0; i < p.window.reports.size(); ++i)
        EXPECT_EQ(p.window.reports[i].wParam, p.window.reports[i].percent < 100 ? 1u : 0u) << i;
}

// ImageID seeds the ground noise, ImageID 0 too (the same bytes for the same
// ImageID: frame_rules_test.cpp).
TEST_F(Skill1Module, AnotherImageIDPaintsOtherNoise) {
    auto paint = [&](const std::string& script) {
        Painting p(script);
        EXPECT_EQ(entry(&p.param), 1) << script;
        return p.Pixels();
    };
    EXPECT_NE(paint("ImageID=0,Base=90"), paint("ImageID=5,Base=90"));
    EXPECT_NE(paint("ImageID=0,Base=90"), paint("ImageID=1,Base=90"));
}

// The engine's default steps run inside the painter: the focus plane they
// make keeps the test painter's ground noise off a red disc on grey, the
// subject, while the grey around it takes the noise.
TEST_F(Skill1Module, TheDefaultStepsFindTheSubjectTheGroundStaysOff) {
    Painting p("ImageID=9,Material=0,OutSize=1,Base=90,Touch=0,Color=50", 120, 90);
    canvora::imaging::testing::PaintPixels(p.image, [](int x, int y, std::uint8_t* px) {
        const bool disc = (x - 75) * (x - 75) + (y - 40) * (y - 40) < 25 * 25;
        px[0] = disc ? 30 : 128;
        px[1] = disc ? 30 : 128;
        px[2] = disc ? 220 : 128;
    });
    ASSERT_EQ(entry(&p.param), 1);
    // The spread of the green channel inside the disc and well outside it.
    int discLow = 255, discHigh = 0, groundLow = 255, groundHigh = 0;
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x) {
            const int d2 = (x - 75) * (x - 75) + (y - 40) * (y - 40);
            const int g = canvora::imaging::testing::ByteAt(p.image, x, y, 1);
            if (d2 < 15 * 15) discLow = std::min(discLow, g), discHigh = std::max(discHigh, g);
            if (d2 > 40 * 40) groundLow = std::min(groundLow, g), groundHigh = std::max(groundHigh, g);
        }
    EXPECT_LE(discHigh - discLow, 4) << "the subject keeps its colour";
    EXPECT_GE(groundHigh - groundLow, 20) << "the background takes the ground noise";
}
