// The skill-1 default steps in a run of this program: the colour mapping
// through the module's colour map, and a module whose map is missing or cut
// short, which ends the run at Color with a debug line and copies nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine1/step_program.h"
#include "imaging/testing/test_pictures.h"
#include "platform/message_recorder.h"
#include "platform/program_folder.h"
#include "support/debug_message.h"
#include "tests/painter_testing/host_call.h"

namespace {

// A 40-byte "CMP" resource: far too short to be a colour map.
const void* CutMap(const char* type, const char* name, std::size_t* size) {
    static const unsigned char bytes[40] = {};
    if (std::strcmp(type, "CMP") != 0 || std::strcmp(name, "ColorMap") != 0) return nullptr;
    *size = sizeof bytes;
    return bytes;
}
const void* NoResources(const char*, const char*, std::size_t*) { return nullptr; }

class DefaultSteps : public canvora::engine1::StepProgram<DefaultSteps> {
public:
    explicit DefaultSteps(canvora::platform::ResourceLookup lookup = nullptr)
        : StepProgram(canvora::platform::JoinPath(canvora::platform::ProgramFolder(), "standin"), "DefaultSteps") {
        if (lookup) resources = lookup;
    }
    static std::span<const Row> Program() {
        static constexpr Row steps[] = {
            {20, &DefaultSteps::GateIn}, {40, &DefaultSteps::Low},     {60, &DefaultSteps::Focus},
            {90, &DefaultSteps::Color},  {100, &DefaultSteps::Detail},
        };
        return steps;
    }
};

struct Record : canvora::tests::HostCall {
    explicit Record(const std::string& script = "ImageID=4,Color=50") : HostCall(script, 600, 400) {
        canvora::imaging::testing::MakePicture(image, 60, 40, 24, [](int x, int y, std::uint8_t* p) {
            p[0] = std::uint8_t(40 + x * 3);
            p[1] = std::uint8_t(90 + y * 2);
            p[2] = std::uint8_t(200 - x * 2);
        });
        param.AbstDib = &image;
    }
};

TEST(DefaultSteps1, ColorMapsTheCanvasThroughTheModulesMapAndDetailReportsNothing) {
    DefaultSteps painter;
    Record a, b;
    const auto before = a.Pixels();
    ASSERT_EQ(painter.Exe(&a.param), 1);
    EXPECT_NE(a.Pixels(), before);
    const std::vector<std::intptr_t> percents = a.window.Percents();
    ASSERT_GE(percents.size(), 5u);
    // The run's report after Focus at 60; Color: one part to 90 and the run's report after it;
    // Detail moves nothing, so the run's report after it stays at 90; the final report.
    EXPECT_EQ(std::vector<std::intptr_t>(percents.end() - 5, percents.end()),
              (std::vector<std::intptr_t>{60, 90, 90, 90, 100}))
        << testing::PrintToString(percents);
    ASSERT_EQ(painter.Exe(&b.param), 1);
    EXPECT_EQ(a.Pixels(), b.Pixels()) << "the same ImageID paints the same bytes";

    // The Color slider matches lightness and chroma the more the higher it is.
    Record pale("ImageID=4,Color=0"), strong("ImageID=4,Color=100");
    ASSERT_EQ(painter.Exe(&pale.param), 1);
    ASSERT_EQ(painter.Exe(&strong.param), 1);
    EXPECT_NE(pale.Pixels(), strong.Pixels());
}

// A cancel seen by any report before the copy, Color's included, stops the
// run with 0 at that report and copies nothing.
TEST(DefaultSteps1, ACancelAtEveryReportCopiesNothing) {
    DefaultSteps painter;
    Record whole;
    ASSERT_EQ(painter.Exe(&whole.param), 1);
    const std::size_t reports = whole.window.reports.size();
    for (std::size_t at = 0; at + 1 < reports; ++at) {
        Record r;
        r.window.cancelAt = at;
        const auto before = r.Pixels();
        EXPECT_EQ(painter.Exe(&r.param), 0) << at;
        EXPECT_EQ(r.Pixels(), before) << at;
        EXPECT_EQ(r.window.reports.size(), at + 2) << at;
    }
}

TEST(DefaultSteps1, AModuleWithoutAUsableMapStopsAtColorWithADebugLine) {
    canvora::support::SetDebugMessages(true);
    for (auto lookup : {&NoResources, &CutMap}) {
        canvora::platform::MessageRecorder boxes;
        DefaultSteps painter(lookup);
        Record r;
        const auto before = r.Pixels();
        EXPECT_EQ(painter.Exe(&r.param), 0);
        EXPECT_EQ(r.Pixels(), before) << "nothing is copied";
        const auto messages = boxes.Messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].text.find("DefaultSteps"), std::string::npos) << messages[0].text;
        EXPECT_NE(messages[0].text.find("ColorMap"), std::string::npos) << messages[0].text;
        EXPECT_EQ(r.window.Percents().back(), 100) << "the final report still goes";
        EXPECT_LT(r.window.Percents().end()[-2], 90) << "Color reported nothing";
    }
}

// GateIn on images its filter refuses (2 x 2, which the frame never makes):
// the step fails with a debug line rather than report a conditioned canvas.
class TinyGateIn : public canvora::engine1::StepProgram<TinyGateIn> {
public:
    TinyGateIn()
        : StepProgram(canvora::platform::JoinPath(canvora::platform::ProgramFolder(), "standin"), "TinyGateIn") {}
    static std::span<const Row> Program() {
        static constexpr Row steps[] = {{20, &TinyGateIn::OnTinyImages}};
        return steps;
    }
    int result = -1;

private:
    int OnTinyImages(int target) {
        const auto tiny = [] { return canvora::imaging::testing::NewPicture(2, 2, 24, [](int, int, std::uint8_t* p) { *p = 9; }); };
        const auto canvas = tiny(), work = tiny();
        Image* const kept[2] = {context.canvas, context.work};
        context.canvas = canvas.get(), context.work = work.get();
        result = GateIn(target);
        context.canvas = kept[0], context.work = kept[1];
        return result;
    }
};

TEST(DefaultSteps1, GateInFailsWithADebugLineWhenItsFilterRefusesTheImages) {
    canvora::support::SetDebugMessages(true);
    canvora::platform::MessageRecorder boxes;
    TinyGateIn painter;
    Record r;
    EXPECT_EQ(painter.Exe(&r.param), 0);
    EXPECT_EQ(painter.result, 0);
    const auto messages = boxes.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "TinyGateIn: GateIn could not condition the canvas");
}

}  // namespace
