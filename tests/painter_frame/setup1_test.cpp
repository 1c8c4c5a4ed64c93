// What the skill-1 Setup makes of a record (sizes, script values, the output
// size's resolution, the seed) and how its profile accessors read the
// anchors at 10, 50 and 90. The painter object is built in this program
// against the stand-in base or a copy of the real one.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "base/base_api.h"
#include "engine/curves/byte_table.h"
#include "engine/curves/curve_table.h"
#include "engine/random/random_seed.h"
#include "engine1/expert_base1.h"
#include "imaging/testing/test_pictures.h"
#include "platform/loaded_module.h"
#include "platform/message_recorder.h"
#include "platform/program_folder.h"
#include "tests/painter_frame/setup_record.h"

using canvora::imaging::testing::CreatePicture;
using canvora::platform::JoinPath;
using canvora::platform::ProgramFolder;

namespace {

// One profile value to read: the test fills in key and level before the run, Step reads them from
// the "Levels" section, and expected is only compared afterwards.
struct Reading {
    const char* key;
    int level;
    double expected;
};

// Runs Setup and one step that keeps what Setup made and reads the profile.
class SetupProbe1 : public canvora::engine1::ExpertBase1 {
public:
    // The folder, taken below the program folder, decides which base the painter works with:
    // "standin" gives fixed answers, "withbase" holds a copy of the real one.
    explicit SetupProbe1(const char* folder = "standin") : ExpertBase1(JoinPath(ProgramFolder(), folder)) {
        SetProgram("Probe1", 1);
    }
    // Everything worth checking is copied out while the run is still going, the canvas sizes as
    // plain ints, so that the tests need not follow the canvas pointer later. Returning 0 stops
    // the run, which is why Exe gives 0 in these tests even when Setup succeeded.
    int Step() override {
        seen = context;
        canvasWidth = context.canvas->width;
        canvasHeight = context.canvas->height;
        canvasDpi = context.canvas->dpi;
        // This has to be the first number drawn after Setup seeded the generator. Another draw
        // before it would shift the sequence and break the comparison with FirstRandomAfterSeed.
        firstRandom = canvora::engine::RandomNext();
        // Values are added in the order of readings, so both lists share an index. Tests that set
        // no readings get an empty list.
        for (const Reading& r : readings) values.push_back(GetValue(r.level, "Levels", r.key));
        clamped = GetClamped(0, "Levels", "Wide", -50, 50);
        // The order of these levels is the order of the gains array in the curve test; change both
        // together.
        for (int level : {0, 10, 50, 90, 100}) {
            canvora::engine::CurveTable curve;
            GetCurve(&curve, "Curve", "Rise", level, 3);
            curves.push_back(curve);
        }
        GetCurve(&missing, "Curve", "Absent", 50, 3);
        ++stepIndex;
        return 0;
    }

    // Must be set before Exe, since Step reads it during the run.
    std::vector<Reading> readings;
    std::vector<double> values;
    double clamped = 0;
    std::vector<canvora::engine::CurveTable> curves;
    canvora::engine::CurveTable missing;
    // Stays as constructed until Step runs, so a null canvas in it shows that the run ended before
    // the first step.
    canvora::engine1::PaintContext1 seen;
    int canvasWidth = 0, canvasHeight = 0, canvasDpi = 0, firstRandom = 0;
};

using Record = SetupRecord;

// Reseeds the same generator the painter draws from. The tests call it after Exe, when the probe
// has already saved its own number.
int FirstRandomAfterSeed(int seed) {
    canvora::engine::SetRandomSeed(seed);
    return canvora::engine::RandomNext();
}

}  // namespace

TEST(Setup1, ScriptValuesTheirRangesAndDefaults) {
    struct Case {
        const char* script;
        int imageID, touch, color, deform, focus, base;
    };
    // Sliders are limited to 0 to 100 (Base=150 gives 100, Focus=-3 gives 0) and stay at 50 when
    // not named. A negative ImageID becomes 0, while the largest int passes unchanged. A semicolon
    // separates entries just as a comma does.
    const Case cases[] = {
        {"", 1, 50, 50, 50, 50, 50},  // no script: ImageID 1
        {"Touch=5", 777, 5, 50, 50, 50, 50},  // a script without ImageID: 777
        {"ImageID=0,Color=100,Deform=0", 0, 50, 100, 0, 50, 50},
        {"ImageID=-4,Base=150,Focus=-3", 0, 50, 50, 50, 0, 100},
        {"ImageID=2147483647;Touch=77", 2147483647, 77, 50, 50, 50, 50},
    };
    for (const Case& c : cases) {
        SetupProbe1 probe;
        Record r(64, 48, 640, 480, c.script);
        EXPECT_EQ(probe.Exe(&r.param), 0) << "the probe's step stops the run";
        const auto& s = probe.seen;
        EXPECT_EQ(s.ImageID, c.imageID) << c.script;
        EXPECT_EQ(s.Touch, c.touch) << c.script;
        EXPECT_EQ(s.Color, c.color) << c.script;
        EXPECT_EQ(s.Deform, c.deform) << c.script;
        EXPECT_EQ(s.Focus, c.focus) << c.script;
        EXPECT_EQ(s.Base, c.base) << c.script;
        EXPECT_EQ(s.userFocusCount, 0);
        // The seed is the ImageID after limiting: the script with ImageID=-4 must give the same
        // first number as seed 0.
        EXPECT_EQ(probe.firstRandom, FirstRandomAfterSeed(c.imageID)) << "seeded with ImageID: " << c.script;
    }
    SetupProbe1 probe;
    Record none(64, 48, 640, 480, "");
    // The record's constructor always sets a script pointer, so null has to be put in afterwards.
    // It must give the same ImageID as the empty script.
    none.param.Script = nullptr;
    probe.Exe(&none.param);
    EXPECT_EQ(probe.seen.ImageID, 1);
}

TEST(Setup1, SidesBelow32AreRaisedAndTheSizesDerived) {
    SetupProbe1 probe;
    // Both picture sides and the output width are too small, but the output height is not, which
    // shows that each side is raised on its own: 10x900 becomes 32x900.
    Record r(20, 10, 10, 900, "ImageID=3");
    probe.Exe(&r.param);
    EXPECT_EQ(probe.canvasWidth, 32);
    EXPECT_EQ(probe.canvasHeight, 32);
    EXPECT_EQ(probe.seen.canvasWidth, 32);
    // Taken from the raised canvas: the root of 32*32 + 32*32 is 45.25, cut to 45. The original
    // 20x10 would give 22.
    EXPECT_EQ(probe.seen.diagonal, 45);
    EXPECT_EQ(probe.seen.shorterSide, 32);
    EXPECT_EQ(probe.seen.outputWidth, 32);
    EXPECT_EQ(probe.seen.outputHeight, 900);
    EXPECT_EQ(probe.seen.dpi, 96) << "the stand-in base's resolution";
    EXPECT_EQ(probe.canvasDpi, 96) << "stamped on the canvas";
    ASSERT_NE(probe.seen.materialData, nullptr);
    EXPECT_EQ(probe.seen.AbstDib, nullptr);
    // The canvas is a picture of its own, so raising its sides must not resize the one the host
    // handed over.
    EXPECT_EQ(r.image.width, 20) << "the caller's picture keeps its size";
}

// Base offers 13 output sizes: each can be asked for, and a larger index is
// the last of them (the sizes 11 and 12 were out of reach).
TEST(Setup1, OutSizeReachesEveryOutputSizeOfBase) {
    // The test opens the same base the probe will use and asks it directly for the expected
    // resolutions. The library is declared before the functions bound from it, so it outlives
    // them.
    canvora::platform::LoadedModule library(JoinPath(JoinPath(ProgramFolder(), "withbase"), kBaseFileName));
    ASSERT_TRUE(library.IsOpen()) << library.Error();
    BaseFunctions base;
    ASSERT_TRUE(BindBaseFunctions(library, base));
    const int sizes = base.GetNumberOfOutsize();
    // The asked indexes below are chosen around this count: 12 is the last valid one and 13 the
    // first beyond it.
    ASSERT_EQ(sizes, 13);
    Image sample(VMEM_VIRTUAL);
    CreatePicture(sample, 640, 480, 24);
    // Guards the test itself: if sizes 10 and 12 had the same resolution, the loop could not tell
    // a limit at 10 from the right one.
    EXPECT_NE(base.GetOutsizeDpi(12, &sample), base.GetOutsizeDpi(10, &sample));
    for (int asked : {0, 1, 2, 10, 11, 12, 13, 99, -5}) {
        SetupProbe1 probe("withbase");
        Record r(640, 480, 640, 480, "ImageID=1,OutSize=" + std::to_string(asked));
        probe.Exe(&r.param);
        // An index outside the range goes to the nearest end: 13 and 99 read as 12, -5 as 0.
        const int index = std::clamp(asked, 0, sizes - 1);
        EXPECT_EQ(probe.seen.dpi, base.GetOutsizeDpi(index, &sample)) << "OutSize=" << asked;
    }
}

TEST(Setup1, BadRecordsAreRefusedWithMinusTwoBeforeAnyStep) {
    // Each entry spoils one thing in a record that is otherwise good, so a refusal can only come
    // from that fault. The last two replace the 24-bit picture by one of another depth.
    const std::function<void(Record&)> faults[] = {
        [](Record& r) { r.param.image = nullptr; },
        [](Record& r) { r.param.cancel = nullptr; },
        [](Record& r) { r.param.outWidth = 0; },
        [](Record& r) { r.param.outHeight = 0; },
        [](Record& r) { CreatePicture(r.image, 5, 5, 8); },
        [](Record& r) { CreatePicture(r.image, 5, 5, 32); },
    };
    for (const auto& fault : faults) {
        canvora::platform::MessageRecorder boxes;
        SetupProbe1 probe;
        Record r(40, 30, 640, 480, "ImageID=3");
        fault(r);
        // Exe itself returns just 0, the same as for a stopped run; the code -2 shows only in the
        // message box.
        EXPECT_EQ(probe.Exe(&r.param), 0);
        ASSERT_EQ(boxes.Messages().size(), 1u);
        EXPECT_EQ(boxes.Messages()[0].text, "Error <UnKnown> KAcode:-2 step:-1");
        EXPECT_EQ(boxes.Messages()[0].caption, "KA5 (Skill 1)");
        EXPECT_EQ(probe.seen.canvas, nullptr) << "no step ran";
    }
    canvora::platform::MessageRecorder boxes;
    SetupProbe1 probe;
    EXPECT_EQ(probe.Exe(nullptr), 0);
    ASSERT_EQ(boxes.Messages().size(), 1u);
    // As in skill 2: no record, nothing prepared yet.
    EXPECT_EQ(boxes.Messages()[0].text, "Error <UnKnown> KAcode:-2 step:-2");
}

// 10, 50 and 90 give the profile's three values; below 10 and above 90 the
// value goes on by half the span per ten steps; a plain key wins.
TEST(Setup1, ProfileValuesFollowTheAnchorsAtTenFiftyNinety) {
    SetupProbe1 probe;
    // Anchored has 10, 20 and 40 at its anchors, with straight lines between them, so 30 gives 15.
    // Outside, the span is the whole distance from 10 to 90, here 30: level 0 gives 10 - 15 = -5,
    // level 5 gives 10 - 7.5 = 2.5 and level 100 gives 40 + 15 = 55.
    probe.readings = {
        {"Anchored", 10, 10},  {"Anchored", 50, 20}, {"Anchored", 90, 40}, {"Anchored", 30, 15},
        {"Anchored", 70, 30},  {"Anchored", 0, -5},  {"Anchored", 100, 55}, {"Anchored", 5, 2.5},
        {"Plain", 0, 7},       {"Plain", 50, 7},     {"Plain", 100, 7},    {"Absent", 90, 0},
        {"Wide", 50, 0},       {"Wide", 90, 100},
    };
    Record r(40, 30, 640, 480, "ImageID=3");
    probe.Exe(&r.param);
    // An assert, because the loop below indexes values by the size of readings and would run past
    // the end if the step had not run.
    ASSERT_EQ(probe.values.size(), probe.readings.size());
    for (std::size_t i = 0; i < probe.readings.size(); ++i)
        EXPECT_NEAR(probe.values[i], probe.readings[i].expected, 1e-9)
            << probe.readings[i].key << " at " << probe.readings[i].level;
    EXPECT_EQ(probe.clamped, -50) << "Wide at 0 is -200, limited to -50";
}

TEST(Setup1, ProfileCurvesAreBuiltFromTheirValuesAtTheLevel) {
    SetupProbe1 probe;
    Record r(40, 30, 640, 480, "ImageID=3");
    probe.Exe(&r.param);
    ASSERT_EQ(probe.curves.size(), 5u);
    // At 0 and 100 the gain goes on by half the span (0.04) beyond its ends.
    const double gains[] = {-0.01, 0.01, 0.02, 0.05, 0.07};  // at 0, 10, 50, 90, 100
    for (std::size_t i = 0; i < 5; ++i) {
        const auto& c = probe.curves[i];
        EXPECT_STREQ(c.name, "Rise");
        EXPECT_EQ(c.count, 4);
        EXPECT_EQ(c.kind, 3);
        // Only the first value changes with the level, and it is computed, hence the tolerance.
        // The others are the same at each level and compared exactly.
        EXPECT_NEAR(c.values[0], gains[i], 1e-12);
        EXPECT_EQ(c.values[1], 0.5);
        EXPECT_EQ(c.values[3], 1.0);
        EXPECT_EQ(c.steps[0], 0.01);
        EXPECT_EQ(c.minima[1], -1.0);
        EXPECT_EQ(c.maxima[3], 100.0);
        // The expected table is built from all four numbers, so it also covers the third one,
        // which has no check of its own above.
        const auto expected = canvora::engine::LogisticTable(gains[i], 0.5, 0, 1).Entries();
        EXPECT_EQ(c.table, expected) << "level index " << i;
    }
    // A curve the profile lacks reads four zeros: a logistic from 0 to 0.
    EXPECT_EQ(probe.missing.count, 4);
    // An assert rather than an expect, so a wrong table fails once and not up to 256 times.
    for (int i = 0; i < 256; ++i) ASSERT_EQ(probe.missing.table[i], 0);
}
