// The brush passes of the brush painters' base: which section each pass
// reads, what the renderer is given, when the canvas flips, and the passes
// that cannot paint. The painters are built in this program against the
// stand-in base, with generated brushes as their resources.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine2/step_program.h"
#include "engine2/strokes/stroke_expert.h"
#include "imaging/testing/test_pictures.h"
#include "platform/message_recorder.h"
#include "platform/program_folder.h"

using canvora::engine2::kKeepTag;
using canvora::engine2::StrokeCurves;
using canvora::engine2::StrokePass;
using canvora::imaging::testing::PixelBytes;

namespace {

std::string StandIn() { return canvora::platform::JoinPath(canvora::platform::ProgramFolder(), "standin"); }

// What a brush pass gave the renderer, seen from Stroke.
struct PassSeen {
    StrokePass pass;
    StrokeCurves curves;
    std::string brush;
    int front = -1;          // the front flag during the pass
    bool painted = false;    // the back canvas changed
    bool withRegions = false;
};

// A brush painter whose Stroke records each pass before painting it.
template <typename Self>
class BrushProbe : public canvora::engine2::StepProgram<Self, canvora::engine2::StrokeExpert> {
public:
    // passes below 0 keeps the number the program's Brush rows give.
    BrushProbe(const char* profile, int passes) : canvora::engine2::StepProgram<Self, canvora::engine2::StrokeExpert>(StandIn(), profile) {
        if (passes >= 0) this->numberOfPasses = passes;
    }

    std::vector<PassSeen> seen;
    std::vector<std::uint8_t> underlay;  // the back canvas before the first pass
    int lowColors = 0;
    int background = -1;

    void Stroke() override {
        PassSeen s;
        s.pass = this->Renderer()->pass;
        s.curves = this->Renderer()->curves;
        s.brush = this->Renderer()->sources.brushName;
        s.front = this->context.front;
        s.withRegions = this->Renderer()->sources.regions.count > 0;
        if (seen.empty()) underlay = PixelBytes(*this->context.Back());
        const auto before = PixelBytes(*this->context.Back());
        canvora::engine2::StrokeExpert::Stroke();
        s.painted = PixelBytes(*this->context.Back()) != before;
        seen.push_back(s);
        lowColors = this->context.paletteCount;
        background = this->RegionMask()->BackgroundIndex();
    }
};

// Kelvo's way: three passes, the second and third with one brush.
class ThreePasses : public BrushProbe<ThreePasses> {
public:
    explicit ThreePasses(int passes = -1) : BrushProbe("BrushProbe", passes) {}
    static std::span<const Row> Program() {
        static constexpr Row steps[] = {
            {"Abstract", 30, &ThreePasses::Abstract},
            {kKeepTag, 50, &ThreePasses::Mask},
            {kKeepTag, 60, &ThreePasses::PrepareCanvas},
            {kKeepTag, 70, &ThreePasses::Brush, "PEN3"},
            {kKeepTag, 80, &ThreePasses::Brush, "PEN4"},
            {kKeepTag, 100, &ThreePasses::Brush, "PEN4"},
        };
        return steps;
    }
};

// A painter without the Mask step, so without a palette, and border strokes.
class NoMask : public BrushProbe<NoMask> {
public:
    explicit NoMask(const char* profile) : BrushProbe(profile, -1) {}
    static std::span<const Row> Program() {
        static constexpr Row steps[] = {
            {"Abstract", 50, &NoMask::Abstract},
            {kKeepTag, 100, &NoMask::Brush, "PEN4"},
        };
        return steps;
    }
};

struct Record {
    Image image{VMEM_VIRTUAL};
    int cancel = 0;
    KaParam param{};
    std::string script = "ImageID=5";
    // Warm blocks over a cool ramp: regions with borders for the strokes.
    Record() {
        canvora::imaging::testing::MakePicture(image, 120, 90, 24, [](int x, int y, std::uint8_t* p) {
            const bool block = (x / 30 + y / 30) % 2 == 0;
            p[0] = static_cast<std::uint8_t>(block ? 40 : 120 + x);
            p[1] = static_cast<std::uint8_t>(block ? 90 + y : 140);
            p[2] = static_cast<std::uint8_t>(block ? 220 : 60);
        });
        param.outWidth = 120;
        param.outHeight = 90;
        param.image = &image;
        param.cancel = &cancel;
        param.Script = script.c_str();
    }
};

TEST(StrokeBrushPass, PassesReadTheirSectionsInCallOrderAndTheCanvasFlipsAfterTheLast) {
    canvora::platform::MessageRecorder boxes;
    ThreePasses probe;
    Record r;
    ASSERT_EQ(probe.Exe(&r.param), 1);
    for (const auto& box : boxes.Messages()) ADD_FAILURE() << box.caption << ": " << box.text;
    ASSERT_EQ(probe.seen.size(), 3u);
    // "Brush1", "Brush2", "Brush3" by call, whatever brush each call names.
    const double scales[] = {0.3, 0.2, 0.1};
    const char* brushes[] = {"PEN3", "PEN4", "PEN4"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(probe.seen[i].pass.scale, scales[i]) << "pass " << i + 1;
        EXPECT_EQ(probe.seen[i].brush, brushes[i]);
        EXPECT_EQ(probe.seen[i].front, 1) << "every pass reads the same front canvas";
        EXPECT_TRUE(probe.seen[i].painted) << "pass " << i + 1;
        EXPECT_TRUE(probe.seen[i].withRegions);
    }
    EXPECT_EQ(probe.Context().front, 0) << "the last pass flipped the canvas";
    // The strokes are in the painting: it differs from the region underlay.
    const auto result = PixelBytes(r.image);
    ASSERT_EQ(result.size(), probe.underlay.size());
    std::size_t changed = 0;
    for (std::size_t i = 0; i < result.size(); ++i) changed += result[i] != probe.underlay[i];
    EXPECT_GT(changed, result.size() / 4);
}

TEST(StrokeBrushPass, ProfileValuesAreHeldToTheirRangesAndTheEscapeRegionFollowsEscWight) {
    canvora::platform::MessageRecorder boxes;
    ThreePasses probe;
    Record r;
    ASSERT_EQ(probe.Exe(&r.param), 1);
    ASSERT_EQ(probe.seen.size(), 3u);
    const StrokePass& first = probe.seen[0].pass;
    const StrokePass& second = probe.seen[1].pass;
    const StrokePass& third = probe.seen[2].pass;
    // EscWight 0 and 256: no escape, the index no region has.
    EXPECT_EQ(first.escWight, 256);
    EXPECT_EQ(first.escapeIndex, probe.lowColors);
    EXPECT_EQ(third.escWight, 256);
    EXPECT_EQ(third.escapeIndex, probe.lowColors);
    // EscWight 100: the mask's background region.
    EXPECT_EQ(second.escWight, 100);
    EXPECT_EQ(second.escapeIndex, probe.background);
    // Wight 3, AddH 999, AddL -300, DitherDiv 0, NoiseF 999, MaxF 300, TexPow -2.
    EXPECT_EQ(third.wight, 1.0);
    EXPECT_EQ(third.addH, 252);
    EXPECT_EQ(third.addL, -255);
    EXPECT_EQ(third.ditherDiv, 1);
    EXPECT_EQ(third.noiseF, 256);
    EXPECT_EQ(third.maxF, 255);
    EXPECT_EQ(third.texPow, 0.0);
    EXPECT_EQ(third.twistMode, 3);
    EXPECT_EQ(third.twistDiff, 6);
    // Grid passes get their variance and skip tables always, the other
    // curves only when the profile gives them.
    EXPECT_NE(probe.seen[0].curves.maxVariance, nullptr);
    EXPECT_NE(probe.seen[0].curves.minVariance, nullptr);
    EXPECT_NE(probe.seen[0].curves.skipProb, nullptr);
    EXPECT_EQ(probe.seen[0].curves.texture, nullptr);
    EXPECT_EQ(probe.seen[0].curves.peripheralProb, nullptr);
    EXPECT_NE(probe.seen[1].curves.texture, nullptr);
    EXPECT_EQ(probe.seen[1].curves.contrast, nullptr) << "a curve of zeros counts as none";
    // Border passes get the twist curves and no grid tables.
    EXPECT_EQ(probe.seen[2].curves.maxVariance, nullptr);
    EXPECT_NE(probe.seen[2].curves.twistLength, nullptr);
    EXPECT_EQ(probe.seen[2].curves.twistEdge, nullptr);
}

TEST(StrokeBrushPass, ThePassesAreTheBrushRowsOfTheProgram) {
    EXPECT_EQ(ThreePasses().NumberOfPasses(), 3);
    EXPECT_EQ(NoMask("NoMaskBorders").NumberOfPasses(), 1);
    const auto& reads = ThreePasses::ProfileReads().reads;
    std::vector<std::string> sections;
    for (const auto& read : reads) sections.push_back(read.section);
    EXPECT_EQ(sections, (std::vector<std::string>{"Abstract", "Mask", "Brush1", "Brush1", "Brush2", "Brush2", "Brush3",
                                                  "Brush3"}))
        << "the values and the curves of each pass";
}

TEST(StrokeBrushPass, ABrushCallBeyondThePassesShowsBadStrokeCallAndStopsTheRun) {
    canvora::platform::MessageRecorder boxes;
    ThreePasses probe(2);
    Record r;
    const auto before = PixelBytes(r.image);
    EXPECT_EQ(probe.Exe(&r.param), 0);
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(boxes.Messages()[0].text, "Bad Stroke Call");
    EXPECT_EQ(probe.seen.size(), 2u);
    EXPECT_EQ(PixelBytes(r.image), before) << "a stopped run leaves the caller's picture";
}

TEST(StrokeBrushPass, AProgramWithFewerBrushStepsThanPassesIsReported) {
    canvora::platform::MessageRecorder boxes;
    ThreePasses probe(4);
    Record r;
    EXPECT_EQ(probe.Exe(&r.param), 1);
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(boxes.Messages()[0].text, "Brush passes 3 of 4") << "the strokes stayed on the back canvas";
    ThreePasses exact(3);
    EXPECT_EQ(exact.Exe(&r.param), 1);
    EXPECT_EQ(boxes.Messages().size(), 1u) << "a count that matches says nothing";
}

TEST(StrokeBrushPass, BorderStrokesOfAPainterWithoutMaskPaintNothing) {
    canvora::platform::MessageRecorder boxes;
    NoMask probe("NoMaskBorders");
    Record r;
    EXPECT_EQ(probe.Exe(&r.param), 1);
    EXPECT_TRUE(boxes.Messages().empty());
    ASSERT_EQ(probe.seen.size(), 1u);
    EXPECT_NE(probe.seen[0].pass.twistMode, 0);
    EXPECT_FALSE(probe.seen[0].withRegions);
    EXPECT_FALSE(probe.seen[0].painted);
}

TEST(StrokeBrushPass, AMissingBrushShowsBrushLoadErrorAndTheRunGoesOn) {
    canvora::platform::MessageRecorder boxes;
    NoMask probe("NoMaskGrid");
    Record r;
    EXPECT_EQ(probe.Exe(&r.param), 1);
    EXPECT_TRUE(boxes.Messages().empty()) << "PEN4 is there";

    class MissingBrush : public BrushProbe<MissingBrush> {
    public:
        MissingBrush() : BrushProbe("NoMaskGrid", 1) {}
        static std::span<const Row> Program() {
            static constexpr Row steps[] = {{kKeepTag, 100, &MissingBrush::Brush, "NOSUCHBRUSH"}};
            return steps;
        }
    };
    MissingBrush missing;
    Record again;
    EXPECT_EQ(missing.Exe(&again.param), 1);
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(boxes.Messages()[0].text, "Brush Load Error");
    ASSERT_EQ(missing.seen.size(), 1u);
    EXPECT_FALSE(missing.seen[0].painted);
}

}  // namespace
