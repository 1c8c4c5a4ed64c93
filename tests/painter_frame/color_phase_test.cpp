// The Color phase in a painter object built in this program against the
// stand-in base, with the neutral colour map and a probe profile embedded.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine2/color/color_corrector.h"
#include "engine2/expert_base.h"
#include "imaging/testing/test_pictures.h"
#include "platform/message_recorder.h"
#include "platform/program_folder.h"

namespace {

using canvora::engine::ColorMap;
using canvora::engine::NeutralColorMap;

constexpr std::uint32_t kProgress = 0x464;

// One step: the Color phase with its target and apply flag, watched.
class ColorProbe : public canvora::engine2::ExpertBase {
public:
    // The apply flag is only kept here. Step hands it to Color, so one class serves the runs that
    // change the canvas and the one that does not.
    ColorProbe(const char* name, int apply)
        : ExpertBase(canvora::platform::JoinPath(canvora::platform::ProgramFolder(), "standin")), apply_(apply) {
        SetProgram(name, 1);
    }
    // Everything the tests check is copied into fields around the Color call, because the run goes
    // on after Step and releases the corrector. Step returns 0 whatever Color gave, so tests read
    // result and not the value of Exe.
    int Step() override {
        percent = 25;
        before = canvora::imaging::testing::PixelBytes(*context.Front());
        // Reports sent before this point are subtracted, so reportsDuring counts those of Color
        // alone.
        reportsBefore = reports;
        result = Color(60, apply_);
        reportsDuring = reports - reportsBefore;
        // Taken at once, since a later report of the run would overwrite lastReported.
        reportedDuring = lastReported;
        percentAfter = percent;
        after = canvora::imaging::testing::PixelBytes(*context.Front());
        hadCorrector = context.colorCorrector != nullptr;
        if (hadCorrector) map = context.colorCorrector->Map();
        return 0;
    }
    // The endpoint's callback is a plain function, so the probe comes back as self, the pointer
    // Record puts first in window.
    static std::intptr_t Send(void* self, std::uint32_t, std::uintptr_t, std::intptr_t percent) {
        auto* probe = static_cast<ColorProbe*>(self);
        ++probe->reports;
        probe->lastReported = static_cast<int>(percent);
        return 0;
    }

    std::vector<std::uint8_t> before, after;
    int result = -1, reports = 0, reportsBefore = 0, reportsDuring = 0, percentAfter = -1;
    int lastReported = -1, reportedDuring = -1;
    bool hadCorrector = false;
    ColorMap map;

private:
    int apply_;
};

// The param points into this object's own members, so a Record must stay in place and outlive the
// Exe call. The probe is declared before it and lives longer still.
struct Record {
    Image image{VMEM_VIRTUAL};
    int cancel = 0;
    KaParam param{};
    canvora::platform::WindowEndpoint window{};

    explicit Record(ColorProbe& probe) {
        canvora::imaging::testing::MakePicture(image, 48, 40, 24, [](int x, int y, std::uint8_t* p) {
            // The ramps stay within a byte: 5 * 47 = 235 and 6 * 39 = 234, so no value wraps.
            p[0] = static_cast<std::uint8_t>(5 * x), p[1] = static_cast<std::uint8_t>(6 * y), p[2] = 150;
        });
        window = {&probe, &ColorProbe::Send, nullptr};
        param.hwnd = &window;
        param.flags = kKaSendProgress;
        param.message = kProgress;
        param.outWidth = param.outHeight = 100;
        param.image = &image;
        param.cancel = &cancel;
        param.Script = "ImageID=5,Color=50,Touch=50";
    }
};

// Takes three bytes per pixel without row padding. A pixel of 0, 0, 255 fails because its channels
// differ. An empty vector passes, so the caller first checks that Color returned 1.
bool OnlyBlackAndWhite(const std::vector<std::uint8_t>& pixels) {
    for (std::size_t i = 0; i < pixels.size(); i += 3) {
        const int v = pixels[i];
        if ((v != 0 && v != 255) || pixels[i + 1] != v || pixels[i + 2] != v) return false;
    }
    return true;
}

TEST(ColorPhase, OnlyApplyingMovesTheCanvasAndThePercent) {
    struct Case {
        int apply;
        int percent;  // after the phase, from 25 toward its target 60
        int reports;
    };
    // Without apply the percent stays at the 25 set in Step and nothing is reported; with it, one
    // report carries the target, 60.
    for (const Case& c : {Case{0, 25, 0}, Case{1, 60, 1}}) {
        ColorProbe probe("BlackWhiteProbe", c.apply);
        Record r(probe);
        probe.Exe(&r.param);
        EXPECT_EQ(probe.result, 1) << c.apply;
        EXPECT_EQ(probe.percentAfter, c.percent) << c.apply;
        EXPECT_EQ(probe.reportsDuring, c.reports) << c.apply;
        if (c.apply) {
            EXPECT_EQ(probe.reportedDuring, 60);
            EXPECT_TRUE(OnlyBlackAndWhite(probe.after)) << "the profile asks for black and white everywhere";
        } else {
            EXPECT_EQ(probe.after, probe.before) << "configured only";
        }
        ASSERT_TRUE(probe.hadCorrector) << "Setup makes the run's corrector";
        EXPECT_EQ(probe.map, NeutralColorMap()) << "the module's own map was loaded";
        EXPECT_EQ(probe.Context().colorCorrector, nullptr) << "Clear releases it";
    }
}

TEST(ColorPhase, GroundMode2TakesTheMaterialColourEvenWithoutATexture) {
    // The stand-in base's record: tile size 0, ground white. The profile's own
    // ground colour is blue, and the ground curves give full strength.
    ColorProbe probe("GroundProbe", 1);
    Record r(probe);
    probe.Exe(&r.param);
    ASSERT_EQ(probe.result, 1);
    for (std::size_t i = 0; i < probe.after.size(); ++i) ASSERT_EQ(probe.after[i], 255) << i;
}

TEST(ColorPhase, ACancelDuringTheCorrectionStopsTheRun) {
    canvora::platform::MessageRecorder boxes;
    ColorProbe probe("BlackWhiteProbe", 1);
    Record r(probe);
    // The word is set before Exe, yet the run still reaches Color: result and percentAfter start
    // at -1, so the 0 and 25 expected below can only have been stored by Step.
    r.cancel = 1;
    probe.Exe(&r.param);
    EXPECT_EQ(probe.result, 0);
    EXPECT_EQ(probe.percentAfter, 25);
}

}  // namespace
