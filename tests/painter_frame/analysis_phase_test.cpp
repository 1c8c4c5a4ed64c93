// The analysis phase through a painting run: the probe painter analyses the
// picture and then paints what the analysis left (focus plane in blue, edges
// in green, the sampled colour's red), so two runs can be compared byte for
// byte. Built in this program against the stand-in base, and against the
// real base where the user's focus loops must be decoded.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "base/focus_text.h"
#include "engine/planes/image_plane.h"
#include "engine1/analysis/focus_regions.h"
#include "engine2/analysis/abstract.h"
#include "engine2/step_program.h"
#include "host/layout/focus_editor.h"
#include "imaging/testing/test_pictures.h"
#include "platform/message_recorder.h"
#include "platform/program_folder.h"

namespace {

using canvora::engine2::CanvasAfter;
using canvora::engine2::PaintContext;

class FocusProbe : public canvora::engine2::StepProgram<FocusProbe> {
public:
    explicit FocusProbe(const char* folder)
        : StepProgram(canvora::platform::JoinPath(canvora::platform::ProgramFolder(), folder), "FocusProbe") {}

    static std::span<const Row> Program() {
        static constexpr Row steps[] = {
            {"Abstract", 20, &FocusProbe::Abstract},
            {"Paint", 100, &FocusProbe::PaintAnalysis, CanvasAfter::Flip},
        };
        return steps;
    }

    PaintContext seen;  // the context as the analysis left it

private:
    int PaintAnalysis(int target) {
        seen = context;
        std::uint8_t identity[256];
        for (int i = 0; i < 256; ++i) identity[i] = static_cast<std::uint8_t>(i);
        abstract->CopyIntoRealFocus(identity);
        Image* out = context.Back();
        for (int y = 0; y < out->height; ++y) {
            const std::uint8_t* focus = context.focusPlane->GetRow(y);
            std::uint8_t* p = out->GetRow(y);
            for (int x = 0; x < out->width; ++x, p += 3) {
                int r = 0;
                abstract->SampleColor(x, y, &r, nullptr, nullptr);
                p[0] = focus[x];
                p[1] = static_cast<std::uint8_t>(abstract->SampleEdge(x, y));
                p[2] = static_cast<std::uint8_t>(r);
            }
        }
        percent = target;
        return 1;
    }
};

constexpr int kW = 240, kH = 160;

// A red disc of radius 40 in the middle of a grey picture, or the grey alone.
void DrawPicture(Image& image, bool disc) {
    canvora::imaging::testing::MakePicture(image, kW, kH, 24, [disc](int x, int y, std::uint8_t* p) {
        const bool inside = disc && std::hypot(x - kW / 2, y - kH / 2) < 40;
        p[0] = inside ? 30 : 128, p[1] = inside ? 30 : 128, p[2] = inside ? 220 : 128;
    });
}

struct Painting {
    Image image{VMEM_VIRTUAL};
    int cancel = 0;
    KaParam param{};
    std::string script;
    std::vector<int> percents;
    canvora::platform::WindowEndpoint window{this, &Send, nullptr};

    Painting(bool disc, std::string text = "ImageID=3,Focus=50") : script(std::move(text)) {
        DrawPicture(image, disc);
        param.outWidth = kW;
        param.outHeight = kH;
        param.image = &image;
        param.cancel = &cancel;
        param.Script = script.c_str();
        param.hwnd = &window;
        param.message = 0x464;
        param.flags = kKaSendProgress;
    }
    static std::intptr_t Send(void* self, std::uint32_t, std::uintptr_t, std::intptr_t percent) {
        static_cast<Painting*>(self)->percents.push_back(static_cast<int>(percent));
        return 0;
    }
    void UseCache(std::vector<std::uint8_t>& cache, std::uint32_t flags, std::uint32_t bytes) {
        param.cache = cache.data();
        param.cacheBytes = bytes;
        param.flags |= flags;
    }
    // Paints with a fresh probe painter; the painted bytes.
    std::vector<std::uint8_t> PaintWith(FocusProbe& probe) {
        EXPECT_EQ(probe.Exe(&param), 1);
        return image.ToGlobal();
    }
    int At(int channel, int x, int yFromTop) { return image.GetRow(kH - 1 - yFromTop, x)[channel]; }
};

// One channel of a painted picture.
std::vector<std::uint8_t> Channel(Painting& run, int channel) {
    std::vector<std::uint8_t> out;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) out.push_back(run.image.GetRow(y, x)[channel]);
    return out;
}

constexpr int kFocus = 0, kEdge = 1, kRed = 2;

TEST(AnalysisPhase, ARedDiscOnGreyIsTheSubject) {
    FocusProbe probe("standin");
    Painting run(true);
    run.PaintWith(probe);
    EXPECT_GE(run.At(kFocus, kW / 2, kH / 2), 200) << "the disc";
    for (const auto& [x, y] : {std::pair{0, 0}, {kW - 1, 0}, {0, kH - 1}, {kW - 1, kH - 1}})
        EXPECT_LE(run.At(kFocus, x, y), 60) << "corner " << x << "," << y;
    // Automatic focus points (FpNum 4 in the probe's profile) on the disc, in
    // analysis pixels (400 x 266).
    const PaintContext& c = probe.seen;
    ASSERT_GE(c.focusCount, 1);
    EXPECT_LE(c.focusCount, 4);
    EXPECT_LT(std::hypot(c.focusX[0] - 200, c.focusY[0] - 133), 67) << c.focusX[0] << "," << c.focusY[0];
    EXPECT_GE(c.focusStrength[0], 100);
    // Five parts of 4 percent up to the phase's target of 20.
    ASSERT_GE(run.percents.size(), 5u);
    EXPECT_EQ(std::vector<int>(run.percents.begin(), run.percents.begin() + 5), (std::vector<int>{4, 8, 12, 16, 20}));
}

TEST(AnalysisPhase, ACachedRunPaintsTheSameBytes) {
    std::vector<std::uint8_t> cache(489600, 0);
    canvora::platform::MessageRecorder boxes;

    Painting made(true);
    made.UseCache(cache, kKaStoreAnalysis, 489600);
    FocusProbe first("standin");
    const auto painted = made.PaintWith(first);
    ASSERT_NE(cache, std::vector<std::uint8_t>(489600, 0)) << "the analysis was stored";
    const std::vector<std::uint8_t> stored = cache;

    Painting loaded(true);
    loaded.UseCache(cache, kKaLoadAnalysis, 489600);
    FocusProbe second("standin");
    EXPECT_EQ(loaded.PaintWith(second), painted) << "a loaded analysis paints like the one that was stored";

    // The maps come from the cache, not from the picture: a plain grey
    // picture loaded with both flags paints the disc's focus and edges, and
    // the cache is not written again. Its colours are its own.
    Painting grey(false);
    grey.UseCache(cache, kKaLoadAnalysis | kKaStoreAnalysis, 489600);
    FocusProbe third("standin");
    grey.PaintWith(third);
    EXPECT_EQ(Channel(grey, kFocus), Channel(made, kFocus));
    EXPECT_EQ(Channel(grey, kEdge), Channel(made, kEdge));
    EXPECT_NE(Channel(grey, kRed), Channel(made, kRed));
    EXPECT_EQ(third.seen.focusCount, first.seen.focusCount);
    EXPECT_EQ(cache, stored);
    EXPECT_TRUE(boxes.Messages().empty());
}

TEST(AnalysisPhase, ACacheTheLoadRefusesIsAnalysedAfresh) {
    std::vector<std::uint8_t> cache(489600, 0);
    Painting plain(false);
    FocusProbe first("standin");
    const auto analysed = plain.PaintWith(first);

    canvora::platform::MessageRecorder boxes;
    Painting shortCache(false);
    shortCache.UseCache(cache, kKaLoadAnalysis, 1000);
    FocusProbe second("standin");
    EXPECT_EQ(shortCache.PaintWith(second), analysed);
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(boxes.Messages()[0].text, "out of buffer / Cache Abstract");
}

TEST(AnalysisPhase, ACancelDuringTheAnalysisStopsTheRun) {
    FocusProbe probe("standin");
    Painting run(true);
    struct Canceller {
        Painting* run;
        static std::intptr_t Send(void* self, std::uint32_t, std::uintptr_t, std::intptr_t percent) {
            Painting& r = *static_cast<Canceller*>(self)->run;
            r.percents.push_back(static_cast<int>(percent));
            if (percent >= 8) r.cancel = 1;
            return 0;
        }
    } canceller{&run};
    canvora::platform::WindowEndpoint window{&canceller, &Canceller::Send, nullptr};
    run.param.hwnd = &window;
    const auto before = run.image.ToGlobal();
    EXPECT_EQ(probe.Exe(&run.param), 0);
    EXPECT_EQ(run.image.ToGlobal(), before);
    EXPECT_EQ(run.percents.front(), 4);
    EXPECT_EQ(probe.StepIndex(), 1) << "stopped in the analysis step";
}

// The focus-loop text the host writes: fields of five characters.
std::string FocusLoop(int x1, int y1, int x2, int y2, double ratio) {
    char text[128];
    std::snprintf(text, sizeof text, "Focus Loop: %-5d%-5d%-5d%-5d%-5d%-5d%-5d%-5d", 1, kW, kH, x1, y1, x2, y2,
                  static_cast<int>(ratio * 10000));
    return text;
}

// A loop as main's focus editor makes it: a circle of radius 30 drawn round
// (60, 40 from the top) of a preview frame showing the whole picture over an
// analysis copy of 400 x 266, fitted, and written by base as text.
std::string EditorLoop() {
    canvora::host::FocusEditor editor;
    editor.SetFrame({10, 10, kW, kH, 400, 266});
    std::vector<canvora::host::FocusPoint> stroke;
    for (int i = 0; i < 90; ++i) {
        const double t = 2 * std::numbers::pi * i / 90;
        stroke.push_back({10 + 60 + static_cast<int>(std::lround(30 * std::cos(t))),
                          10 + 40 + static_cast<int>(std::lround(30 * std::sin(t)))});
    }
    const FocusSpot spot = editor.FitLoop(stroke, stroke.front());
    char text[canvora::base::kFocusTextBufferSize];
    EXPECT_EQ(canvora::base::EncodeFocusText(1, 400, 266, &spot, text, sizeof text), 0);
    return text;
}

// The row order the editor, base and both engines agree on: a loop drawn
// near the top of the picture raises the focus near the top of the painting.
TEST(AnalysisPhase, UserFocusLoopsLandWhereTheUserPutThem) {
    // Skill 2, through a painting run decoded by the real base.
    FocusProbe probe("withbase");
    const std::string loop = EditorLoop();
    Painting run(false, "ImageID=3,FocusLoop=\"" + loop + "\"");
    run.PaintWith(probe);
    const int inside = run.At(kFocus, 60, 40);
    const int mirrored = run.At(kFocus, 60, kH - 1 - 40);
    EXPECT_GE(inside, 200) << "near the centre of the loop";
    EXPECT_LE(mirrored, 30) << "upside down it would land here";
    EXPECT_LE(run.At(kFocus, kW - 1 - 60, 40), 30);
    // The loop is the one focus point: no automatic search, strength 255,
    // in analysis pixels (400 x 266) with rows counted from the bottom.
    const PaintContext& c = probe.seen;
    ASSERT_EQ(c.userFocusCount, 1);
    ASSERT_EQ(c.focusCount, 1);
    EXPECT_NEAR(c.focusX[0], 60 * 400 / kW, 3);
    EXPECT_NEAR(c.focusY[0], (kH - 1 - 40) * 266 / kH, 3);
    EXPECT_EQ(c.focusStrength[0], 255);

    // Skill 1: the same text, decoded onto the canvas as the frame decodes
    // it for both engines, raises the stored rows near the top.
    FocusSpot spots[kMaxFocusSpots] = {};
    int count = 0;
    canvora::base::DecodeFocusText(&count, kW, kH, spots, loop.c_str());
    ASSERT_EQ(count, 1);
    Image plane{VMEM_VIRTUAL};
    canvora::imaging::testing::MakePicture(plane, kW, kH, 8, [](int, int, std::uint8_t* p) { p[0] = 100; });
    canvora::engine1::RaiseFocusEllipses(canvora::engine::PlaneOf(&plane), spots, count, 255);
    EXPECT_GT(plane.GetRow(kH - 1 - 40, 60)[0], 200) << "near the centre of the loop";
    EXPECT_EQ(plane.GetRow(40, 60)[0], 100) << "upside down it would land here";
}

TEST(AnalysisPhase, ANegativeLoopCountMeansNoLoops) {
    // The count field of a focus-loop text is passed back as written.
    FocusProbe probe("withbase");
    std::string text = FocusLoop(30, 40, 90, 40, 1.0);
    text.replace(12, 5, "-3   ");
    Painting run(true, "ImageID=3,FocusLoop=\"" + text + "\"");
    run.PaintWith(probe);
    EXPECT_EQ(probe.seen.userFocusCount, 0);
    EXPECT_GE(probe.seen.focusCount, 1) << "the automatic points instead";
    EXPECT_LE(probe.seen.focusCount, 4);
}

}  // namespace
