// The Filter phase inside a painter object built against the stand-in base:
// what it reads from the profile, what it leaves alone, and the pass it runs.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/curves/byte_table.h"
#include "engine2/analysis/abstract.h"
#include "engine2/expert_base.h"
#include "engine2/filters/filter_pass.h"
#include "engine2/phases/filter_phase.h"
#include "imaging/testing/test_pictures.h"
#include "platform/program_folder.h"
#include "support/plain_number.h"

namespace {

using canvora::engine2::ExpertBase;
using canvora::engine2::FilterPassParams;
using canvora::imaging::testing::StoredRows;

// A painter whose one step is the caller's scenario, run after Setup on a
// 64 x 48 picture; the profile is the embedded one named by the probe.
class FilterProbe : public ExpertBase {
public:
    using Scenario = std::function<void(FilterProbe&)>;

    // The scenario is held by value, but the lambdas passed in capture the test's locals by
    // reference. That holds because Paint runs the probe to its end before it returns.
    FilterProbe(const char* profile, Scenario scenario)
        : ExpertBase(canvora::platform::JoinPath(canvora::platform::ProgramFolder(), "standin")),
          scenario_(std::move(scenario)) {
        SetProgram(profile, 1);
    }

    int Step() override {
        // A focus map that rises to the right and an edge map with a bright
        // column, so that focus, smoothing and sharpening all matter.
        Image* focus = abstract->FocusMap();
        // The loop below takes its bounds from the focus map and writes both maps, so the two must
        // have the same size, and the width must be above 1 for the division. At width 64, column
        // 31 gets 31 * 255 / 63 = 125 and column 63 gets 255; the bright edge columns are 4, 13,
        // 22 and so on.
        Image* edges = abstract->EdgeMap();
        for (int y = 0; y < focus->height; ++y)
            for (int x = 0; x < focus->width; ++x) {
                *focus->GetRow(y, x) = static_cast<std::uint8_t>(x * 255 / (focus->width - 1));
                *edges->GetRow(y, x) = x % 9 == 4 ? 220 : 10;
            }
        // A start below the scenarios' target of 40 makes the phase's move of the percent visible.
        percent = 20;
        scenario_(*this);
        // A failed ASSERT in a scenario leaves only that lambda, so the step still returns 1 and
        // gtest records the failure by itself.
        return 1;
    }

    int RunFilter(int target) { return Filter(target); }
    int PercentNow() const { return percent; }

private:
    Scenario scenario_;
};

// A noisy picture with blocks: the filter has something to change.
void Paint(FilterProbe::Scenario scenario, const char* profile, const std::string& script) {
    Image image;
    canvora::imaging::testing::CreatePicture(image, 64, 48, 24);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            std::uint8_t* p = image.GetRow(y, x);
            // The sums fit a byte: at most 7 * 30 + 22 = 232 here and 7 * 25 + 16 = 191 below. The
            // third channel jumps from 40 to 200 between columns 30 and 31, a hard edge beside the
            // fine noise.
            p[0] = static_cast<std::uint8_t>((x / 8) * 30 + (x * 7 + y * 13) % 23);
            p[1] = static_cast<std::uint8_t>((y / 6) * 25 + (x * 5 + y * 3) % 17);
            p[2] = static_cast<std::uint8_t>(x > 30 ? 200 : 40);
        }
    int cancel = 0;
    KaParam param{};
    param.outWidth = 640;
    param.outHeight = 480;
    param.image = &image;
    param.cancel = &cancel;
    // Only the pointer is stored; the caller's string lives until Paint returns.
    param.Script = script.c_str();
    FilterProbe probe(profile, std::move(scenario));
    ASSERT_EQ(probe.Exe(&param), 1) << profile << " " << script;
}

// Both ends of the curve are at the same level, which makes the table flat. Expected bytes thus
// come from the table class itself and not from a number rounded by hand.
std::array<std::uint8_t, 256> Constant(double level) {
    canvora::engine::ByteTable table;
    table.Logistic(0, 0, level, level);
    return table.Entries();
}

}  // namespace

TEST(FilterPhase, WithoutAFilterModeOnlyTheFocusPlaneIsMade) {
    struct Case {
        const char* profile;
        int touch;
    };
    // Missing, Touch 0 (mode 0) and Touch 10 (mode 0.4, truncated to 0).
    for (const Case c : {Case{"FilterOff", 50}, Case{"FilterModes", 0}, Case{"FilterModes", 10}}) {
        // The canvases are compared by their fixed names, A in front and B behind while front is
        // 1, so a flip could not hide a change. The percent must still reach the target although
        // no pass runs.
        Paint([&](FilterProbe& probe) {
            auto& context = probe.Context();
            const auto front = StoredRows(*context.canvasA);
            const auto back = StoredRows(*context.canvasB);
            ASSERT_EQ(probe.RunFilter(40), 1);
            EXPECT_EQ(context.front, 1) << c.profile << " touch " << c.touch;
            EXPECT_EQ(StoredRows(*context.canvasA), front) << "the front canvas is left alone";
            EXPECT_EQ(StoredRows(*context.canvasB), back);
            EXPECT_EQ(probe.PercentNow(), 40);
        }, c.profile, "ImageID=3,Touch=" + std::to_string(c.touch));
    }
}

TEST(FilterPhase, TheFocusCurveShapesTheFocusPlane) {
    // "FilterOff" maps every focus through a flat curve at 0.2 of 255.
    Paint([](FilterProbe& probe) {
        ASSERT_EQ(probe.RunFilter(40), 1);
        // One entry stands for the whole flat table. The focus map is a ramp from 0 to 255, so
        // equal samples across the plane show that the curve set the level.
        const std::uint8_t level = Constant(0.2)[0];
        Image& plane = *probe.Context().focusPlane;
        for (int y = 0; y < plane.height; y += 7)
            for (int x = 0; x < plane.width; x += 5) ASSERT_EQ(*plane.GetRow(y, x), level) << x << "," << y;
    }, "FilterOff", "ImageID=3");
}

TEST(FilterPhase, ReadsEveryValueOfThePass) {
    Paint([](FilterProbe& probe) {
        // The reader is called directly, without running a pass. The five curves have different
        // levels, 0.1 to 0.5, so two keys read in each other's place would show.
        const FilterPassParams p = canvora::engine2::ReadFilterPassParams(probe, 1);
        EXPECT_EQ(p.useHsv, 0);
        EXPECT_EQ(p.hueStep, 0);
        EXPECT_EQ(p.spot, 7);
        EXPECT_EQ(p.emsMinFocus, 100);
        EXPECT_EQ(p.emsMinDiff, 12);
        const int stroke = probe.Context().baseStrokeSize;
        // The product is truncated, not rounded: a stroke of 50 would give 2.5 and so 2.
        EXPECT_EQ(p.emsLength, static_cast<int>(stroke * 0.05)) << "in base stroke sizes, " << stroke;
        EXPECT_EQ(p.emsProtect, 30);
        EXPECT_EQ(p.emsNumVec, 5);
        EXPECT_EQ(p.smooth, Constant(0.1));
        EXPECT_EQ(p.sharp, Constant(0.2));
        EXPECT_EQ(p.edgeDetect, Constant(0.3));
        EXPECT_EQ(p.edgeCurve, Constant(0.4));
        // ASSERT rather than EXPECT, because the next line dereferences the optional.
        ASSERT_TRUE(p.emsContrast.has_value());
        EXPECT_EQ(*p.emsContrast, Constant(0.5));
    }, "FilterValues", "ImageID=3");
}

TEST(FilterPhase, ModesAndTheWalkSwitch) {
    struct Case {
        int mode, useHsv, hueStep;
    };
    // Even modes set useHsv and every mode here but 1 sets hueStep. Mode 5 is passed straight to
    // the reader, beyond the 4 that Touch 100 gives.
    const Case cases[] = {{1, 0, 0}, {2, 1, 1}, {3, 0, 1}, {4, 1, 1}, {5, 0, 1}};
    Paint([&](FilterProbe& probe) {
        for (const Case& c : cases) {
            const FilterPassParams p = canvora::engine2::ReadFilterPassParams(probe, c.mode);
            EXPECT_EQ(p.useHsv, c.useHsv) << "mode " << c.mode;
            EXPECT_EQ(p.hueStep, c.hueStep) << "mode " << c.mode;
            // A focus byte ends at 255, so a minimum of 256 is out of reach for every pixel.
            EXPECT_EQ(p.emsMinFocus, 256) << "no EmsLength: no walk";
            EXPECT_FALSE(p.emsContrast.has_value());
        }
    }, "FilterModes", "ImageID=3");
}

TEST(FilterPhase, ValuesAreLimitedToTheirKeysRanges) {
    Paint([](FilterProbe& probe) {
        const FilterPassParams p = canvora::engine2::ReadFilterPassParams(probe, 1);
        // The values expected here are the ends of the ranges, not what the profile holds.
        EXPECT_EQ(p.spot, 100);
        EXPECT_EQ(p.emsMinFocus, 0);
        EXPECT_EQ(p.emsLength, probe.Context().baseStrokeSize) << "EmsLength 1, a base stroke";
        EXPECT_EQ(p.emsProtect, 255);
        EXPECT_EQ(p.emsNumVec, 0);
        EXPECT_FALSE(p.emsContrast.has_value()) << "a contrast curve ending at 0 counts as none";
        // And the pass runs with them (FilterMode limited to 4).
        auto& context = probe.Context();
        // A front of 0 afterwards shows that the pass ran and flipped the canvases, even with
        // these extreme values.
        ASSERT_EQ(probe.RunFilter(40), 1);
        EXPECT_EQ(context.front, 0);
    }, "FilterExtreme", "ImageID=3");
}

TEST(FilterPhase, AFilterModeFiltersTheFrontIntoTheBackAndFlips) {
    // The mode rises by one for each 25 of Touch, in line with the 0.4 that Touch 10 gives in the
    // first test.
    for (int touch : {25, 50, 75, 100}) {  // modes 1 to 4
        Paint([&](FilterProbe& probe) {
            auto& context = probe.Context();
            const auto picture = StoredRows(*context.canvasA);
            ASSERT_EQ(probe.RunFilter(40), 1);
            EXPECT_EQ(context.front, 0) << "touch " << touch;
            EXPECT_EQ(probe.PercentNow(), 40);
            EXPECT_EQ(StoredRows(*context.canvasA), picture) << "the pass reads the front canvas";
            const auto filtered = StoredRows(*context.canvasB);
            EXPECT_NE(filtered, picture) << "touch " << touch;
            // The same pass by hand from the same front gives the same back.
            context.front = 1;
            // Repeats the phase's own way to the mode, reading the value at this touch and
            // truncating it; Touch 50 gives 2.
            const int mode = canvora::support::TruncateToInt(probe.GetValue(touch, "Low", "FilterMode"));
            // Canvas A was just shown to be unchanged and the focus plane is still the one
            // RunFilter made, so the input is the same. The back now starts with the earlier
            // result, so equal bytes also show that its old content does not matter.
            canvora::engine2::FilterPass(&context).Apply(canvora::engine2::ReadFilterPassParams(probe, mode));
            EXPECT_EQ(StoredRows(*context.canvasB), filtered) << "touch " << touch;
        }, "FilterModes", "ImageID=3,Touch=" + std::to_string(touch));
    }
}
