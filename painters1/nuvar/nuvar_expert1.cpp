/*
 * Merges the canvas's regions round by round, then outlines them and writes them back with
 * corrected lightness and chroma. Regions makes the object that RegionPaint goes on with, so the
 * two must run in that order with no Clear between them. Merging reads labels as 7 bits, so the
 * 255 border labels may only come after the last round.
 */
#include "painters1/nuvar/nuvar_expert1.h"

#include <array>

#include "engine1/quantizer/low_quantizer.h"
#include "painters1/common/input_conditioning.h"
#include "support/debug_message.h"
#include "support/ka_failure.h"

namespace canvora::painters1 {

void NuvarExpert1::Clear() {
    PainterExpert1::Clear();
    regions.reset();
}

int NuvarExpert1::GateIn(int target) { return WyrestGateIn(*this, target); }

namespace {
constexpr int kMergeRounds = 20;
}  // namespace

int NuvarExpert1::Regions(int target) {
    engine1::PaintContext1& c = Context();
    regions = std::make_unique<NuvarRegions>(c);
    if (!regions->Valid()) support::RaiseFailure(support::kOutOfMemory);
    engine1::ProgressSpan progress(*this, target, 2);
    // The count 4 passed below has to match the length of these three tables.
    static constexpr int kFocusBelow[] = {64, 128, 192, 256}, kColours[] = {30, 30, 30, 30}, kMerge[] = {1, 1, 1, 1};
    if (!regions->Layers(4, kFocusBelow, kColours, kMerge, true)) return 0;
    if (!progress.Advance()) return 0;

    const MergeCurves curves = NuvarMergeCurves(c.Touch);
    // A round that merges nothing ends the loop early, as the next would find the same labels; 20
    // is only the upper bound.
    for (int round = 0; round < kMergeRounds; ++round) {
        if (!regions->PaintAndMerge(curves.merge.table.data(), curves.dark.table.data(), curves.vivid.table.data()))
            break;
    }
    if (!progress.Advance()) return 0;
    progress.Finish();
    return 1;
}

int NuvarExpert1::RegionPaint(int target) {
    if (!regions) {
        support::DebugMessage("RegionPaint: no regions were made");
        return 0;
    }
    engine1::PaintContext1& c = Context();
    engine1::LowQuantizer quantizer(c.canvas, c.labelPlane);
    if (!quantizer.Valid()) support::RaiseFailure(support::kOutOfMemory);
    engine1::ProgressSpan progress(*this, target, 4);
    const int passes = NuvarFilterPasses(c.Touch);
    quantizer.ModeFilter(passes);
    if (!progress.Advance()) return 0;
    quantizer.ModeFilterBelow(passes, c.focusPlane, 192);
    if (!progress.Advance()) return 0;

    // A table of 255 gives n * 255 / 255 = n passes at any focus, so outlines are equally wide in
    // sharp and soft parts. With n = 3, the border pixels are marked and then widened twice.
    std::array<std::uint8_t, 256> everywhere;
    everywhere.fill(255);
    regions->GrowBorders(NuvarBorderPasses(c.canvas->width, c.canvas->height, c.dpi, c.Touch), 100, everywhere.data());
    regions->PaintRegions();
    if (!progress.Advance()) return 0;

    const engine::CurveTable light = NuvarLightCurve(c.Color), chroma = NuvarChromaCurve(c.Color);
    // Reads the work image and writes the canvas, so it must follow the painting and the borders.
    regions->RemapLightCroma(light.table.data(), chroma.table.data());
    if (!progress.Advance()) return 0;
    progress.Finish();
    return 1;
}

}  // namespace canvora::painters1
