// The skill-2 test painter through its module boundary, beyond the frame's
// rules that frame_rules_test.cpp holds for both generations: what its
// phases paint and report, and two modules loaded at once.
#include <gtest/gtest.h>

#include <string>

#include "imaging/image.h"
#include "imaging/testing/test_pictures.h"
#include "platform/loaded_module.h"
#include "records/ka_param.h"
#include "tests/painter_testing/host_call.h"
#include "tests/painter_testing/loaded_painter.h"

using canvora::platform::LoadedModule;
using canvora::tests::EntryFn;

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

class Skill2Module : public canvora::tests::PainterModuleTest {
protected:
    Skill2Module() : PainterModuleTest(ModulePath("standin")) {}
};

}  // namespace

TEST_F(Skill2Module, TheFrontCanvasReachesThePictureAfterBothPhases) {
    Painting p;
    EXPECT_EQ(entry(&p.param), 1);
    // Inverted, then red warmed: blue of pixel (3, 0) was 15.
    const std::uint8_t* row = p.image.GetRow(0);
    EXPECT_EQ(row[3 * 3 + 0], 255 - 15);
    EXPECT_EQ(row[3 * 3 + 2], (255 - 100) + (255 - (255 - 100)) / 8);
    p.image.Release();
    ASSERT_FALSE(p.window.reports.empty());
    EXPECT_EQ(p.window.reports.front().percent, 5) << "first part of the first phase";
}

TEST_F(Skill2Module, AConstantSmallPictureComesBackConstantThroughTheCanvases) {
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

TEST_F(Skill2Module, TwoModulesLoadedAtOnceKeepSeparatePainters) {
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
