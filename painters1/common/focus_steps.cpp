/*
 * Fills the focus plane in one of two ways: AnalysedFocusIn analyses the canvas and collects focus
 * points on the way, while MappedFocus builds a map from the label plane. Both work within a
 * FocusRange and take their curve and smoothing from the profile at the Focus slider. The order
 * inside the analysis matters: the points are searched before user areas, bonus, smoothing and
 * curve change the values. Both return 0 when a progress report or a call they depend on refuses.
 */
#include "painters1/common/focus_steps.h"

#include <algorithm>
#include <cmath>

#include "engine1/analysis/focus_map.h"
#include "engine1/profile/interpolate_slider.h"

namespace canvora::painters1 {

namespace {

// The part counts match the Advance calls of the fullest run: five with user areas, six with the
// bonus, two for the map. A new report needs its count raised.
constexpr int kAnalysedParts = 5;
constexpr int kBonusParts = 6;
constexpr int kMappedParts = 2;
// The centred bonus stays this far below the top of the range.
constexpr int kBonusBelowHigh = 20;

}  // namespace

FocusRange FocusRangeAt(int focus, bool userFocus, double lowAtTen) {
    FocusRange range;
    range.low = std::max(0, engine1::TruncatedSlider(lowAtTen, 0, 0, focus));
    // With user areas the analysis is held lower while their cap rises, so that marked areas can
    // stand out above it. At slider 10 both are 200; the last anchors part them to 150 and 255.
    range.high = std::min(255, userFocus ? engine1::TruncatedSlider(200, 200, 150, focus) : engine1::TruncatedSlider(250, 255, 255, focus));
    range.cap = userFocus ? std::min(255, engine1::TruncatedSlider(200, 255, 255, focus)) : 255;
    return range;
}

int AnalysedFocus(engine1::ExpertBase1& painter, engine1::FocusPoints& points,
                  const engine::RecordKeys<FocusShape>& shapeKeys, bool centredBonus, int target) {
    const engine1::PaintContext1& context = painter.Context();
    const FocusRange range = FocusRangeAt(context.Focus, context.userFocusCount > 0, 10);
    return AnalysedFocusIn(painter, points, shapeKeys, centredBonus, range, target);
}

int AnalysedFocusIn(engine1::ExpertBase1& painter, engine1::FocusPoints& points,
                    const engine::RecordKeys<FocusShape>& shapeKeys, bool centredBonus, const FocusRange& range,
                    int target) {
    engine1::PaintContext1& context = painter.Context();
    const bool user = context.userFocusCount > 0;
    const FocusShape shape = painter.Read(shapeKeys, context.Focus);
    const FocusPointSearch search = painter.Read(kFocusPoints, context.Deform);

    engine1::AbstractFocus focus(context.canvas, context.focusPlane, context.AbstDib);
    engine1::ProgressSpan progress(painter, target, centredBonus ? kBonusParts : kAnalysedParts);
    // MakeFocus stands first so that it runs in both modes; behind the bonus test it would be
    // skipped whenever the bonus is on.
    if (!focus.MakeFocus(range.low, range.high) && !centredBonus) return 0;
    if (!progress.Advance()) return 0;
    focus.SearchFocusPoint(&points, search.number, search.scale, search.minFocus, search.minLevel, search.bottom,
                           context.userFocus, context.userFocusCount);
    if (!progress.Advance()) return 0;
    if (user && !focus.User(context.userFocus, context.userFocusCount, range.cap)) return 0;
    if (centredBonus) focus.Ellipse(shape.ellipse.table.data(), range.high - kBonusBelowHigh);
    if ((user || centredBonus) && !progress.Advance()) return 0;
    focus.Smooth(shape.smooth);
    if (!progress.Advance()) return 0;
    focus.Correct(shape.correct.table.data());
    if (!progress.Advance()) return 0;
    focus.CopyIntoRealFocus();
    if (centredBonus && !progress.Advance()) return 0;
    progress.Finish();
    return 1;
}

int MappedFocus(engine1::ExpertBase1& painter, const engine::RecordKeys<FocusShape>& shapeKeys, int target) {
    engine1::PaintContext1& context = painter.Context();
    engine1::FocusMap map(context.focusPlane, context.labelPlane, context.palette, context.paletteCount);
    const FocusShape shape = painter.Read(shapeKeys, context.Focus);
    const bool user = context.userFocusCount > 0;
    const FocusRange range = FocusRangeAt(context.Focus, user, 50);
    engine1::ProgressSpan progress(painter, target, kMappedParts);
    // Here the curve goes in with the making of the map, before user areas and smoothing; the
    // analysis applies it after them.
    if (!map.Make(range.low, range.high, shape.correct.table.data())) return 0;
    if (!progress.Advance()) return 0;
    if (user && !map.User(context.userFocus, context.userFocusCount, range.cap)) return 0;
    if (!map.Smooth(shape.smooth)) return 0;
    if (!progress.Advance()) return 0;
    progress.Finish();
    return 1;
}

}  // namespace canvora::painters1
