// Wyrest's Ground as a step: flat regions and no shadow without a material,
// the grain with one, and a cancel after the first third leaving the canvas
// as it was.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "painters1/wyrest/wyrest_ground.h"
#include "tests/painters1_steps/step_probe.h"

namespace canvora::painters1 {
namespace {

using testing::ProbeCall;
using testing::StepProbe;

// Left half grey 60 (focus 40), right half grey 200 (focus 220).
void TwoHalves(int x, int, std::uint8_t* p) { p[0] = p[1] = p[2] = static_cast<std::uint8_t>(x < 32 ? 60 : 200); }

// The constructor does the whole run, so a test only reads the members afterwards. The callbacks
// capture this and the material points into tile, so a GroundRun has to stay where it was built: a
// copy would still refer to the first object's data.
struct GroundRun {
    std::array<std::uint8_t, 16> tile{};
    MaterialData material{};
    StepProbe probe{"BrushProbe"};
    ProbeCall call{"Touch=50 Base=50", 64, 48, TwoHalves};
    std::vector<std::uint8_t> before, after;  // the canvas around the step

    GroundRun(bool withMaterial, bool cancel) {
        // Sixteen bytes for a 4 x 4 tile, alternating 90 and 250, the same values as lowLevel and
        // highLevel; midLevel 170 lies halfway between them.
        for (std::size_t i = 0; i < tile.size(); ++i) tile[i] = static_cast<std::uint8_t>(i % 2 ? 250 : 90);
        material.tileSize = 4;
        material.lowLevel = 90;
        material.midLevel = 170;
        material.highLevel = 250;
        material.noiseShift = 31;
        material.tilePixels = tile.data();
        probe.prepare = [this, withMaterial, cancel](engine1::PaintContext1& c) {
            c.materialData = withMaterial ? &material : nullptr;
            testing::FillPlane(c.focusPlane, [](int x, int) { return x < 32 ? 40 : 220; });
            // Raised inside prepare, once the run is under way, so it is the step under test that
            // meets the cancel.
            if (cancel) call.cancel = 1;
            before = imaging::testing::PixelBytes(*c.canvas);
        };
        // The canvas is copied as soon as the step returns, whatever its result; probe.canvas is
        // filled by the probe's second row and would not show the step's own effect by itself.
        probe.step = [this](StepProbe& p, int target) {
            const int result = WyrestGround(p, target);
            after = imaging::testing::PixelBytes(*p.Context().canvas);
            return result;
        };
        // The return value is left to the tests, which read probe.result; that stays -1 if the
        // step was not reached.
        probe.Exe(&call.param);
    }
    std::set<int> Greens() const {
        std::set<int> g;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) g.insert(testing::At(probe.canvas, 64, x, y, 1));
        return g;
    }
};

TEST(WyrestGround, WithoutAMaterialTheRegionsStayFlatAndUnshaded) {
    GroundRun run(false, false);
    EXPECT_EQ(run.probe.result, 1);
    // 90 is the target of the probe's first row, so the step has to bring the progress up to its
    // full share.
    EXPECT_EQ(run.probe.percentAfter, 90);
    EXPECT_EQ(run.Greens(), (std::set<int>{60, 200}));
}

TEST(WyrestGround, AMaterialLaysItsGrainOnTheRegions) {
    GroundRun run(true, false);
    EXPECT_EQ(run.probe.result, 1);
    EXPECT_GT(run.Greens().size(), 2u);
}

TEST(WyrestGround, ACancelAfterTheFirstThirdLeavesTheCanvas) {
    GroundRun run(true, true);
    EXPECT_EQ(run.probe.result, 0);
    // Two empty vectors would compare equal, so a run that did not reach prepare must not pass as
    // an untouched canvas.
    ASSERT_FALSE(run.before.empty());
    EXPECT_EQ(run.after, run.before);
}

}  // namespace
}  // namespace canvora::painters1
