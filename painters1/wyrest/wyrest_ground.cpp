/*
 * Derives the ground's settings from the Touch and Base sliders and drives a ShadedGroundPainter
 * with them. WyrestGround finds the regions, paints them, shades their borders and copies the
 * result over, asking after each of three stages whether to go on. Painting and shading happen in
 * the work image, so a cancel before the copy keeps them off the canvas.
 */
#include "painters1/wyrest/wyrest_ground.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine1/profile/interpolate_slider.h"
#include "painters1/wyrest/shaded_ground_painter.h"
#include "painters1/wyrest/wyrest_expert1.h"
#include "support/ka_failure.h"

namespace canvora::painters1 {

namespace {

constexpr int kLevels = 3;
// Exclusive upper bounds in rising order; the last, 256, lies above every 8-bit focus value, so no
// pixel is left without a level.
constexpr int kFocusBelow[kLevels] = {100, 180, 256};
constexpr int kLongestShadow = 20;

}  // namespace

WyrestGroundValues WyrestGroundAt(int touch, int base) {
    using engine1::TruncatedSlider;
    WyrestGroundValues v;
    v.colours = {TruncatedSlider(6, 6, 3, touch), TruncatedSlider(8, 6, 4, touch), TruncatedSlider(10, 8, 5, touch)};
    v.merges = {TruncatedSlider(10, 20, 20, touch), TruncatedSlider(5, 10, 20, touch), 5};
    v.weight = std::min(TruncatedSlider(90, 180, 240, base), 255);
    v.edgeStrength = std::max(TruncatedSlider(40, 80, 160, base), 0);
    v.edgeFactor = engine1::InterpolateSlider(0.003, 0.004, 0.005, base);
    return v;
}

// A diagonal of 1000 with factor 0.004 gives 7.94 * 0.4 = 3.18, so 3 pixels. The cap is applied
// before the cast, which keeps a huge result within int.
int WyrestShadowLength(int diagonal, double factor) {
    const double n = std::trunc(std::pow(std::max(diagonal, 0), 0.3) * factor * 100);
    // NaN or a negative factor: the shortest shadow.
    if (!(n >= 1)) return 1;
    return static_cast<int>(std::min(n, double{kLongestShadow}));
}

int WyrestGround(engine1::ExpertBase1& painter, int target) {
    engine1::PaintContext1& c = painter.Context();
    auto ground = std::make_unique<ShadedGroundPainter>(c);
    // Checked before any other use, since a ground without its buffers can't be painted.
    if (!ground->Valid()) support::RaiseFailure(support::kOutOfMemory);
    const WyrestGroundValues v = WyrestGroundAt(c.Touch, c.Base);
    ground->SetShading(v.weight, 2, 0, -4, 4);
    engine1::ProgressSpan progress(painter, target, 3);

    // A refusal leaves the labels as far as they got: the regions found are painted.
    ground->Layers(kLevels, kFocusBelow, v.colours.data(), v.merges.data(), true);
    ground->LabelStats();
    if (!progress.Advance()) return 0;

    ground->PaintRegions();
    if (!progress.Advance()) return 0;

    if (ground->TileSize() > 0) {
        const int n = WyrestShadowLength(c.diagonal, v.edgeFactor);
        // A level range of 128 at strength 80 gives 10240, so lightness falls by 40 and chroma
        // rises by 20. A material with more contrast thus gets deeper shadows, and a flat ground
        // gets none.
        const int a = (ground->HighLevel() - ground->LowLevel()) * v.edgeStrength;
        ground->DarkenEdges(n, a / -256, a / 512);
    }
    ground->CopyWork();
    if (!progress.Advance()) return 0;
    progress.Finish();
    return 1;
}

int WyrestExpert1::Ground(int target) { return WyrestGround(*this, target); }

}  // namespace canvora::painters1
