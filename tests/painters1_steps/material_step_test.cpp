// The GateOut steps: the "Wight" tables of the built-in family over the Base
// slider, the texture only with a material, Zolan's chroma without one and
// Ornaly's background-only shading.
#include <gtest/gtest.h>

#include "engine1/passes/material_overlay.h"
#include "engine1/regions/ground_painter.h"
#include "painters1/common/material_step.h"
#include "tests/painter_frame/test_texture.h"
#include "tests/painters1_steps/step_probe.h"

namespace canvora::painters1 {
namespace {

using testing::At;
using testing::FillPlane;
using testing::ProbeCall;
using testing::StepProbe;

TEST(WightGateOut, TablesFollowTheBaseSlider) {
    struct Case {
        const char* name;
        const WightRecipe& recipe;
        int base, first, last;
    } cases[] = {
        {"Corvic flat", kCorvicWight, 50, 127, 127},
        {"Jembre falls to 0", kJembreWight, 50, 76, 0},
        {"Corvic at Base 0, a quarter slope below 10", kCorvicWight, 0, 12, 12},  // 0.05 x 255
        {"Corvic at Base 100, 1.1 held to 255", kCorvicWight, 100, 255, 255},
    };
    for (const Case& c : cases) {
        const engine::CurveTable wight = BuiltInWight(c.recipe, c.base);
        EXPECT_EQ(wight.table[0], c.first) << c.name;
        EXPECT_EQ(wight.table[255], c.last) << c.name;
        // Ends alone would not show the shape between them, so the middle entry must be their
        // whole-number mean: a fall from 76 to 0 passes 38, and a flat table keeps its one value.
        EXPECT_EQ(wight.table[128], c.first == c.last ? c.first : (c.first + c.last) / 2) << c.name;
    }
    // The byte table is too coarse to pin the slope down, since anything from about 0.047 to just
    // under 0.051 is stored as 12; the unscaled value is compared as well.
    EXPECT_DOUBLE_EQ(BuiltInWight(kCorvicWight, 0).values[2], 0.05);
}

// The family: nothing without a material (percent unchanged), the texture with one.
TEST(WightGateOut, TexturesOnlyWithAMaterial) {
    canvora::testing::TestTexture texture;
    for (const MaterialData* material : std::array<const MaterialData*, 2>{nullptr, &texture.record}) {
        StepProbe probe;
        ProbeCall call("Base=50", 48, 32, [](int x, int y, std::uint8_t* p) { p[0] = std::uint8_t(60 + x), p[1] = std::uint8_t(90 + y), p[2] = 150; });
        probe.prepare = [&](engine1::PaintContext1& c) {
            c.materialData = material;
            // Focus climbs from 0 to 235 over the 48 columns, so it stays within a byte and the
            // step meets many focus levels.
            FillPlane(c.focusPlane, [](int x, int) { return x * 5; });
        };
        std::vector<std::uint8_t> before;
        probe.step = [&](StepProbe& p, int t) {
            // Copied on entry to the step rather than from the caller's picture, so that only what
            // the step itself does counts as a change.
            before = imaging::testing::PixelBytes(*p.Context().canvas);
            return WightGateOut(p, t, kCorvicWight);
        };
        ASSERT_EQ(probe.Exe(&call.param), 1);
        EXPECT_EQ(probe.result, 1);
        if (!material) {
            EXPECT_EQ(probe.canvas, before);
            // Without a material the step returns 1 before reporting progress, so the percent is
            // compared with its value on entry and not with the target of 90.
            EXPECT_EQ(probe.percentAfter, probe.percentBefore);
        } else {
            EXPECT_NE(probe.canvas, before);
            EXPECT_EQ(probe.percentAfter, 90);
        }
    }
}

// Zolan without a material still lifts middle chroma and ends at its target.
TEST(ZolanGateOut, RemapsChromaWithoutAMaterial) {
    StepProbe probe("ZolanProbe");
    probe.step = [](StepProbe& p, int t) { return ZolanGateOut(p, t); };
    // Chroma 100 around mid lightness 128.
    ProbeCall call("Color=50", 32, 32, [](int, int, std::uint8_t* p) { p[0] = 78, p[1] = 120, p[2] = 178; });
    ASSERT_EQ(probe.Exe(&call.param), 1);
    EXPECT_EQ(probe.percentAfter, 90);
    // Blue starts lowest and red highest, so their difference is the chroma. The picture is one
    // colour and starts at 178 - 78 = 100; a step that did nothing would fail the strict
    // comparison below.
    const int chroma = At(probe.canvas, 32, 5, 5, 2) - At(probe.canvas, 32, 5, 5, 0);
    EXPECT_GT(chroma, 100);
}

// Ornaly: only the ground's background label is shaded; without a ground
// object the step still succeeds and touches nothing.
TEST(OrnalyGateOut, ShadesOnlyTheBackgroundOfItsGround) {
    canvora::testing::TestTexture texture;
    for (bool withGround : {false, true}) {
        StepProbe probe;
        std::unique_ptr<engine1::GroundPainter> ground;
        std::vector<std::uint8_t> before;
        probe.step = [&](StepProbe& p, int t) {
            engine1::PaintContext1& c = p.Context();
            // Both passes get the texture, so the untouched canvas of the first one comes from the
            // absent ground and not from an absent material.
            c.materialData = &texture.record;
            // Label 3 out of focus (the background), label 7 at 200, where
            // Base 10's straight-line weight still gives 5.
            c.paletteCount = 8;
            FillPlane(c.focusPlane, [](int x, int) { return x < 24 ? 0 : 200; });
            FillPlane(c.labelPlane, [](int x, int) { return x < 24 ? 3 : 7; });
            // The ground is built only once the palette count and both planes are set, because its
            // label statistics must describe these two labels for label 3 to come out as the
            // background.
            if (withGround) {
                ground = std::make_unique<engine1::GroundPainter>(c);
                ground->LabelStats();
            }
            before = imaging::testing::PixelBytes(*c.canvas);
            return OrnalyGateOut(p, t, ground.get());
        };
        ProbeCall call("Base=10", 48, 32, [](int x, int y, std::uint8_t* p) { p[0] = std::uint8_t(60 + x), p[1] = std::uint8_t(90 + y), p[2] = 150; });
        ASSERT_EQ(probe.Exe(&call.param), 1);
        EXPECT_EQ(probe.result, 1);
        if (!withGround) {
            EXPECT_EQ(probe.canvas, before);
            // The first pass made no ground, and the checks below dereference it.
            continue;
        }
        ASSERT_EQ(ground->BackgroundLabel(), 3);
        const int changedX = 5, keptX = 40;
        // The flags start opposite ways: one differing byte in column 5 is enough for changed,
        // while a single differing byte in column 40 clears kept. Both columns lie well away from
        // the label border at 24.
        bool changed = false, kept = true;
        for (int y = 0; y < 32; ++y)
            for (int k = 0; k < 3; ++k) {
                const std::size_t a = (static_cast<std::size_t>(y) * 48 + changedX) * 3 + k, b = (static_cast<std::size_t>(y) * 48 + keptX) * 3 + k;
                changed = changed || probe.canvas[a] != before[a];
                kept = kept && probe.canvas[b] == before[b];
            }
        EXPECT_TRUE(changed);
        EXPECT_TRUE(kept);
    }
}

// The straight line at Base 10 starts at 0.1 x 255, cut to 25. At Base 50 the start is about 127,
// and a straight line would still hold about 112 at focus 30, so a value under 10 there proves the
// bend.
TEST(OrnalyGateOut, WightIsAStraightLineAtBase10And90) {
    for (int base : {10, 90}) EXPECT_EQ(OrnalyWight(base).values[0], 0) << base;
    EXPECT_EQ(OrnalyWight(10).table[0], 25);
    const engine::CurveTable steep = OrnalyWight(50);
    EXPECT_DOUBLE_EQ(steep.values[0], 0.2);
    EXPECT_NEAR(steep.table[0], 127, 1);
    EXPECT_LT(steep.table[30], 10) << "steep near focus 0";
}

}  // namespace
}  // namespace canvora::painters1
