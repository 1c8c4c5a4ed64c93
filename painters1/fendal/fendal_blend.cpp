/*
 * Reduces the canvas to a small palette and uses the label plane to decide which pixels are
 * averaged together. The quantizer labels the pixels, the pixel loop rewrites those labels by
 * focus level, the mode filter cleans them, and the region blender reads them to blend the canvas
 * in place. The order is fixed because each stage works on the labels left by the one before. Each
 * of the four stages ends in a progress check that can cancel the step with 0.
 */
#include "painters1/fendal/fendal_blend.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/curves/curve_table.h"
#include "engine/planes/image_plane.h"
#include "engine1/profile/curve_records.h"
#include "engine1/profile/interpolate_slider.h"
#include "engine1/quantizer/low_quantizer.h"
#include "painters1/fendal/region_blender.h"
#include "support/ka_failure.h"

namespace canvora::painters1 {

namespace {

constexpr int kFreshColors = 64;
constexpr int kMergeDistance = 10;
// The mode filter runs below each of these focus values in turn: a pixel
// in the background gets four times the passes of one in focus.
constexpr int kFilterBelow[] = {256, 200, 100, 50};

}  // namespace

std::array<int, 4> FendalColourCounts(int touch) {
    return {engine1::TruncatedSlider(32, 12, 12, touch, 0.5, 0.2), engine1::TruncatedSlider(32, 16, 12, touch, 0.5, 0.2),
            engine1::TruncatedSlider(48, 24, 12, touch, 0.5, 0.2), engine1::TruncatedSlider(48, 32, 12, touch, 0.5, 0.2)};
}

int FendalFilterPasses(int touch) { return engine1::TruncatedSlider(1, 2, 3, touch); }

int FendalFocusLevel(int focus) { return focus <= 9 ? 0 : focus <= 49 ? 1 : focus <= 199 ? 2 : 3; }

int FendalBlend(engine1::ExpertBase1& painter, int target) {
    engine1::PaintContext1& c = painter.Context();
    engine1::LowQuantizer quantizer(c.canvas, c.labelPlane);
    RegionBlender blender(c.canvas, c.focusPlane, c.labelPlane);
    // The blender is also invalid when the planes differ in size or depth, so passing this check
    // lets the pixel loop below index focus and labels with the same coordinates.
    if (!quantizer.Valid() || !blender.Valid()) support::RaiseFailure(support::kOutOfMemory);
    const std::array<int, 4> counts = FendalColourCounts(c.Touch);
    engine1::ProgressSpan progress(painter, target, 4);

    if (!quantizer.Quantize(kFreshColors, 0) || !quantizer.MapPixels())
        support::RaiseFailure(support::kOutOfMemory);
    c.paletteCount = std::clamp(quantizer.Count(), 0, engine1::kMaxLowColors);
    std::copy_n(quantizer.Palette(), c.paletteCount, c.palette);
    if (!progress.Advance()) return 0;

    std::array<std::array<std::uint8_t, engine1::kMaxLowColors>, 4> merged{};
    for (int t = 0; t < 4; ++t) {
        quantizer.MergeColors(counts[t], kMergeDistance, nullptr);
        // Each level's map is copied out before the next MergeColors call, so the pixel loop can
        // choose among all four.
        std::copy_n(quantizer.MergeMap(), engine1::kMaxLowColors, merged[t].begin());
    }
    const engine::ImagePlane focus = engine::PlaneOf(c.focusPlane), labels = engine::PlaneOf(c.labelPlane);
    for (int y = 0; y < labels.height; ++y) {
        const std::uint8_t* f = focus.Row(y);
        std::uint8_t* label = labels.Row(y);
        for (int x = 0; x < labels.width; ++x) {
            // Focus 120 is level 2, so a label merged to 5 becomes 2 x 64 + 5 = 133; the largest
            // result, 3 x 64 + 63 = 255, still fits the byte. The same colour at two levels gets
            // two labels, which keeps their pixels in separate patches unless the mode filter
            // relabels them.
            const int t = FendalFocusLevel(f[x]);
            // A merged index names one of the 64 fresh colours: the level stays in the top bits.
            label[x] = static_cast<std::uint8_t>(t * kFreshColors + (merged[t][label[x]] & (kFreshColors - 1)));
        }
    }
    if (!progress.Advance()) return 0;

    const int passes = FendalFilterPasses(c.Touch);
    // 256 exceeds every byte value, so the first round covers all pixels. Focus 30 lies below all
    // four limits, focus 60 below three, and focus 220 below the first alone.
    for (int threshold : kFilterBelow) quantizer.ModeFilterBelow(passes, c.focusPlane, threshold);
    if (!progress.Advance()) return 0;

    const engine::CurveTable blend =
        engine1::BuiltInLogistic("Blend Low and Real / Focus", {0.02, 1.0, engine1::InterpolateSlider(0.9, 1, 1, c.Touch),
                                                    engine1::InterpolateSlider(0.1, 0.3, 0.5, c.Touch)});
    blender.Run(blend.table.data());
    if (!progress.Advance()) return 0;
    progress.Finish();
    return 1;
}

}  // namespace canvora::painters1
