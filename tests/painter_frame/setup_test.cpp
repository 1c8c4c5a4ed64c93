// What Setup makes of a record: sizes, stroke size, script values, seeds.
// The painter object is built in this program against the stand-in base.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/random/random_seed.h"
#include "engine2/expert_base.h"
#include "platform/message_recorder.h"
#include "platform/program_folder.h"
#include "tests/painter_frame/setup_record.h"
#include "imaging/testing/test_pictures.h"

using canvora::imaging::testing::CreatePicture;

namespace {

// Runs Setup only and keeps what it made.
class SetupProbe : public canvora::engine2::ExpertBase {
public:
    SetupProbe() : ExpertBase(canvora::platform::JoinPath(canvora::platform::ProgramFolder(), "standin")) {
        SetProgram("SetupProbe", 1);
    }
    // Reads the canvas size and the analysis pixel while the run is still going, then returns 0 so
    // that no painting follows and Exe ends.
    int Step() override {
        seen = context;
        canvasWidth = context.canvasA->width;
        canvasHeight = context.canvasA->height;
        const std::uint8_t* first = context.analysisImage->GetRow(0);
        // One pixel is enough, because the test that looks at it fills its pictures with a single
        // colour.
        analysisPixel = {first[0], first[1], first[2]};
        firstRandom = canvora::engine::RandomNext();
        return 0;
    }
    canvora::engine2::PaintContext seen;
    int canvasWidth = 0, canvasHeight = 0, firstRandom = 0;
    std::array<int, 3> analysisPixel{};  // B, G, R of the analysis picture's first pixel
};

using Record = SetupRecord;

// Changes the generator the painter also uses, so it is called only once the probe has kept its
// own first number.
int FirstRandomAfterSeed(int seed) {
    canvora::engine::SetRandomSeed(seed);
    return canvora::engine::RandomNext();
}

}  // namespace

TEST(Setup, BaseStrokeSizeFollowsTheOutputAndTheScaleSlider) {
    struct Case { std::uint32_t outW, outH; int scale, expected; };
    // At scale 50 the expected size follows the shorter output side s, after it is limited to 32
    // and up: 600 gives 600, while the sides below 400 here fit 200 + s*s/800, so 200 gives 250,
    // 300 gives 312 and 32 gives 201. Scale 100 doubles the size and scale 0 halves it. Doubling
    // the largest int stays at the largest int instead of overflowing.
    const Case cases[] = {
        {300, 200, 50, 250}, {300, 200, 100, 500}, {300, 200, 0, 125},
        {32, 32, 50, 201},   {800, 600, 50, 600},  {16, 900, 50, 201},
        // Output sides beyond the int range read as the largest int.
        {0xFFFFFFFFu, 0xFFFFFFFFu, 100, INT_MAX}, {0xFFFFFFFFu, 0x80000000u, 0, INT_MAX / 2},
        {0x80000000u, 300, 50, 312},
    };
    for (const Case& c : cases) {
        SetupProbe probe;
        Record r(64, 48, c.outW, c.outH, "ImageID=3,Scale=" + std::to_string(c.scale));
        probe.Exe(&r.param);
        EXPECT_EQ(probe.seen.baseStrokeSize, c.expected) << c.outW << "x" << c.outH << " scale " << c.scale;
        // Compared in 64 bits because the record's sides are unsigned: 0xFFFFFFFF read as an int
        // would be -1 and clamp to 32, not to the largest int.
        EXPECT_EQ(probe.seen.outputWidth, std::clamp<std::int64_t>(c.outW, 32, INT_MAX));
        EXPECT_EQ(probe.seen.outputHeight, std::clamp<std::int64_t>(c.outH, 32, INT_MAX));
    }
}

TEST(Setup, CanvasAndAnalysisSizes) {
    struct Case { int w, h, canvasW, canvasH, analysisW, analysisH; };
    // The longer canvas side becomes 400 and the other follows in proportion, but not below 32:
    // 32x1000 would give 12.8x400 and becomes 32x400. Small pictures are enlarged too, so 10x10 is
    // first raised to 32x32 and then analysed at 400x400.
    const Case cases[] = {
        {1000, 500, 1000, 500, 400, 200},
        {30, 1000, 32, 1000, 32, 400},
        {10, 10, 32, 32, 400, 400},
        {400, 400, 400, 400, 400, 400},
    };
    for (const Case& c : cases) {
        SetupProbe probe;
        Record r(c.w, c.h, 100, 100, "ImageID=3");
        probe.Exe(&r.param);
        EXPECT_EQ(probe.canvasWidth, c.canvasW) << c.w << "x" << c.h;
        EXPECT_EQ(probe.canvasHeight, c.canvasH);
        EXPECT_EQ(probe.seen.analysisWidth, c.analysisW);
        EXPECT_EQ(probe.seen.analysisHeight, c.analysisH);
        // The diagonal belongs to the canvas, not the source, and is cut rather than rounded:
        // 32x1000 gives 1000.51 and so 1000.
        EXPECT_EQ(probe.seen.diagonal, static_cast<int>(std::sqrt(double(c.canvasW) * c.canvasW +
                                                                 double(c.canvasH) * c.canvasH)));
    }
}

TEST(Setup, TheHostsAnalysisCopyIsUsedOnlyWhenItFitsTheCache) {
    // The source is blue, the host's copy red: the analysis picture shows
    // which one it was made from.
    struct Case {
        int w, h, bits;  // the host's copy (w 0: never created)
        int analysisW, analysisH;
        bool fromCopy;
        // The one message box expected, or null when the run must stay silent.
        const char* box;
    };
    // The source is 1000x600, so its own analysis size is 400x240. A copy that fits is taken at
    // its own size, even a smaller one such as 200x120. The 8-bit copy is passed over without a
    // message.
    const Case cases[] = {
        {200, 120, 24, 200, 120, true, nullptr},
        {400, 240, 24, 400, 240, true, nullptr},
        // Larger than the cache holds: reduced to the analysis size.
        {500, 300, 24, 400, 240, true, "Error: const size 500 300"},
        {2000, 1200, 24, 400, 240, true, "Error: const size 2000 1200"},
        // Empty or not a 24-bit picture: made from the source instead.
        {0, 0, 24, 400, 240, false, "Error: const size 0 0"},
        {200, 120, 8, 400, 240, false, nullptr},
    };
    for (const Case& c : cases) {
        canvora::platform::MessageRecorder boxes;
        SetupProbe probe;
        Record r(1000, 600, 100, 100, "ImageID=3");
        ASSERT_TRUE(r.image.Fill(0, 0, 255));
        // With w 0 the picture is left uncreated, yet AbstDib still points to it below: the case
        // is an empty picture, not a null pointer.
        if (c.w > 0) {
            CreatePicture(r.reduced, c.w, c.h, c.bits);
            // The 8-bit copy needs no colour, since its case expects the blue of the source.
            if (c.bits == 24) {
                ASSERT_TRUE(r.reduced.Fill(255, 0, 0));
            }
        }
        r.param.AbstDib = &r.reduced;
        probe.Exe(&r.param);
        EXPECT_EQ(probe.seen.analysisWidth, c.analysisW) << c.w << "x" << c.h;
        EXPECT_EQ(probe.seen.analysisHeight, c.analysisH) << c.w << "x" << c.h;
        // Pixels are stored B, G, R while Fill takes R, G, B, so red reads as 0, 0, 255 here. The
        // outer parentheses keep the macro from splitting its argument at the commas inside the
        // braces.
        EXPECT_EQ(probe.analysisPixel, (c.fromCopy ? std::array<int, 3>{0, 0, 255} : std::array<int, 3>{255, 0, 0}))
            << c.w << "x" << c.h;
        if (c.box) {
            ASSERT_EQ(boxes.Messages().size(), 1u) << c.w << "x" << c.h;
            EXPECT_EQ(boxes.Messages()[0].text, c.box);
        } else {
            EXPECT_TRUE(boxes.Messages().empty()) << c.w << "x" << c.h;
        }
    }
}

TEST(Setup, ScriptValuesAreClampedAndSeedTheRandomNumbers) {
    struct Case {
        const char* script;
        // A function per case, because each script is checked on different fields.
        std::function<void(const canvora::engine2::PaintContext&)> check;
        int seed;
    };
    // Values beyond a range go to its nearest end: Scale 150 to 100, Material 25 to 19, Touch -5
    // to 0. Blanks inside a value are dropped, so "1 2 " reads as 12, and a semicolon works like a
    // comma.
    const Case cases[] = {
        {"Scale=150,Material=25,Touch=-5", [](const canvora::engine2::PaintContext& c) {
             EXPECT_EQ(c.Scale, 100);
             EXPECT_EQ(c.Material, 19);
             EXPECT_EQ(c.Touch, 0);
             EXPECT_EQ(c.ImageID, 777);
         }, 777},
        {"ImageID=42, Base=1 2 ,Color=70;Deform=9,Focus=100", [](const canvora::engine2::PaintContext& c) {
             EXPECT_EQ(c.ImageID, 42);
             EXPECT_EQ(c.Base, 12);
             EXPECT_EQ(c.Color, 70);
             EXPECT_EQ(c.Deform, 9);
             EXPECT_EQ(c.Focus, 100);
             EXPECT_EQ(c.Scale, 50);
         }, 42},
    };
    for (const Case& c : cases) {
        SetupProbe probe;
        Record r(64, 48, 100, 100, c.script);
        probe.Exe(&r.param);
        c.check(probe.seen);
        // The seed is the ImageID in use, including the 777 that a script without ImageID gets.
        EXPECT_EQ(probe.firstRandom, FirstRandomAfterSeed(c.seed)) << c.script;
    }
}

TEST(Setup, NoScriptKeepsTheDefaultsAndSaysSo) {
    canvora::platform::MessageRecorder boxes;
    SetupProbe probe;
    Record r(64, 48, 100, 100, "");
    // A null script gives ImageID 1, not the 777 of a script that merely leaves it out. The run
    // still reaches its step, after one message.
    r.param.Script = nullptr;
    probe.Exe(&r.param);
    EXPECT_EQ(probe.seen.ImageID, 1);
    EXPECT_EQ(probe.seen.Scale, 50);
    EXPECT_EQ(probe.firstRandom, FirstRandomAfterSeed(1));
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(boxes.Messages()[0].text, "KaParam->Script == NULL");
    EXPECT_NE(probe.seen.materialData, nullptr) << "the material is always asked for";
}

namespace {
// Replaces the Step of SetupProbe, so the fields kept there, such as seen, stay unfilled; only the
// profile values below are meaningful.
class ProfileProbe : public SetupProbe {
public:
    // Runs after the constructor of SetupProbe and so replaces the program name set there.
    ProfileProbe() { SetProgram("Probe", 1); }
    int Step() override {
        for (int slider : {0, 25, 50, 75, 100}) values.push_back(GetValue(slider, "Stroke", "Width"));
        plain = GetValue(10, "Stroke", "Length");
        missing = GetValue(50, "Stroke", "Nothing");
        clamped = GetClamped(100, "Stroke", "Width", 0, 15);
        return 0;
    }
    std::vector<double> values;
    // They start at -1, which no check expects, so a step that did not run cannot pass, not even
    // for the missing key, whose value is 0.
    double plain = -1, missing = -1, clamped = -1;
};
}  // namespace

TEST(Setup, ProfileValuesFollowTheSliderAnchors) {
    ProfileProbe probe;
    Record r(64, 48, 100, 100, "ImageID=3");
    probe.Exe(&r.param);
    // The numbers fit anchors of 2, 10 and 20 at 0, 50 and 100 with straight lines between: 25
    // gives (2 + 10) / 2 = 6 and 75 gives (10 + 20) / 2 = 15.
    EXPECT_EQ(probe.values, (std::vector<double>{2, 6, 10, 15, 20}));
    EXPECT_EQ(probe.plain, 7.5);
    EXPECT_EQ(probe.missing, 0);
    // Width at 100 is 20, above the upper limit of 15 passed to GetClamped.
    EXPECT_EQ(probe.clamped, 15);
}
