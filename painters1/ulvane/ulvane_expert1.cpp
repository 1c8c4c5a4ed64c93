/*
 * Bleeds the canvas in five BackRun passes and then draws the region borders with Line. Pass 0
 * turns Touch, the material, the diagonal and the dpi into rings, loop counts and weights kept in
 * members; passes 1 to 4 reuse them, each taking the next slice of loops. Line shares none of that
 * state and builds its curves and pen width afresh.
 */
#include "painters1/ulvane/ulvane_expert1.h"

#include <algorithm>
#include <cmath>

#include "engine/planes/image_plane.h"
#include "engine1/profile/curve_records.h"
#include "engine1/profile/interpolate_slider.h"
#include "painters1/ulvane/border_lines.h"
#include "records/material_data.h"
#include "support/debug_message.h"

namespace canvora::painters1 {

namespace {

// Has to match the BackRun rows in Program: the last pass is the one that frees the rings.
constexpr int kPasses = 5;
constexpr int kLargestRing = 50;

}  // namespace

// The tables loops and weights may keep old values, because pass 0 rewrites both before they are
// used.
void UlvaneExpert1::Clear() {
    PainterExpert1::Clear();
    ring = {};
    loopShare = 0;
}

// A pass number outside 0..4 is logged and paints nothing, yet still counts as a finished step.
int UlvaneExpert1::BackRun(int target, int pass) {
    engine1::PaintContext1& c = Context();
    if (pass < 0 || pass >= kPasses) {
        support::DebugMessage("entryNum:%d", pass);
    } else {
        if (pass == 0) {
            loopShare = engine1::TruncatedSlider(2, 3, 4, c.Touch);
            double reach = engine1::InterpolateSlider(0.7, 1.0, 1.4, c.Touch), low = engine1::InterpolateSlider(0.0, 0.1, 0.1, c.Touch),
                   high = engine1::InterpolateSlider(0.2, 0.3, 0.4, c.Touch);
            if (c.materialData) {
                // The material's length percentage scales the loops, reach and strength.
                const int k = std::clamp(c.materialData->lengthPercent, 0, 1000);
                // Whole-number division: 150 percent of a share of 3 gives 450 / 100 = 4, and 30
                // percent gives 0, which leaves every pass an empty loop range.
                loopShare = k * loopShare / 100;
                reach *= k * 0.01, low *= k * 0.01, high *= k * 0.01;
            }
            weights = engine1::BuiltInLogistic("Back-Run Wight / Focus", {0.03, 0.4, high, low});
            const engine::CurveTable loopCurve = engine1::BuiltInLogistic("Back-Run Loops / Focus", {0.03, 0.9, 1.0, 0.0});
            // Multiplying before dividing keeps the fraction: a curve value of 128 with a share of
            // 3 gives 128 * 3 * 5 / 255 = 7 loops out of 15.
            for (int i = 0; i < 256; ++i) loops[std::size_t(i)] = loopCurve.table[i] * loopShare * kPasses / 255;
            const double radius = std::pow(c.diagonal, 0.3) * std::clamp(c.dpi, 1, 400) * reach * 0.008;
            // A diagonal of 1000 at 100 dpi and reach 1 gives 7.94 * 100 * 0.008 = 6.35, so radius
            // 6. The cap of 1e6 comes before the cast because a double too large for int has no
            // defined conversion.
            ring = BackRunRings(std::clamp(static_cast<int>(std::min(radius, 1e6)), 1, kLargestRing));
        }
        // A pass after a run whose pass 0 never came has no rings: it bleeds nothing.
        BleedBack(engine::PlaneOf(c.canvas), engine::PlaneOf(c.focusPlane), ring, loopShare * pass,
                  loopShare * (pass + 1) - 1, loops, weights.table.data());
        if (pass == kPasses - 1) ring = {};
    }
    engine1::ProgressSpan progress(*this, target, 1);
    if (!progress.Advance()) return 0;
    progress.Finish();
    return 1;
}

int UlvaneExpert1::Line(int target) {
    engine1::PaintContext1& c = Context();
    const engine::CurveTable strong = engine1::BuiltInLogistic("Line Strong", {0.06, 0.3, 0.0, engine1::InterpolateSlider(0.6, 0.8, 1, c.Touch)});
    const engine::CurveTable fail = engine1::BuiltInLogistic("Line Fail / Focus", {0.04, 1.0, 0.0, 0.3});
    // The same diagonal at 300 dpi gives a pen of about 2.98; at 100 dpi it would be 0.99 and is
    // raised to 1.
    const double pen = std::clamp(std::pow(c.diagonal, 0.3) * std::clamp(c.dpi, 1, 400) * 0.00125, 1.0, 6.0);
    engine1::ProgressSpan progress(*this, target, 2);
    DrawBorderLines(engine::PlaneOf(c.canvas), engine::PlaneOf(c.labelPlane), engine::PlaneOf(c.focusPlane), c.palette,
                    strong.table.data(), fail.table.data(), pen);
    if (!progress.Advance()) return 0;
    progress.Finish();
    return 1;
}

}  // namespace canvora::painters1
