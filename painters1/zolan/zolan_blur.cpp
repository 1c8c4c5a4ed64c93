/*
 * Blurs with strengths that vary by focus, then blends the blur into the canvas by focus as a
 * separate step. ZolanBlur has to run before ZolanDetail, and the work image must not be
 * overwritten in between: each step builds its own filter, so the images are all that passes from
 * one to the other.
 */
#include "painters1/zolan/zolan_blur.h"

#include "engine1/filters/gate_filter.h"
#include "support/ka_failure.h"

namespace canvora::painters1 {

namespace {

using engine::Into;
using engine::KeyKind;
using engine::ProfileKey;
using V = ZolanBlurValues;

// A factor beyond any picture's side only reaches the least size of the blur.
constexpr double kLargestShrink = 1 << 16;

// Each row ties a key to one field of the values. The tables are split by step, so a field outside
// the table being read keeps its default: ZolanBlur must not rely on wight, nor ZolanDetail on the
// others.
constexpr ProfileKey kBlurRows[] = {
    {"HiScale", KeyKind::Whole, 3, kLargestShrink, 3, Into<&V::shrinkG>, "shrink factor of the first blur"},
    {"LowScale", KeyKind::Whole, 3, kLargestShrink, 3, Into<&V::shrinkH>, "shrink factor of the second blur"},
    {"Length", KeyKind::Curve, Into<&V::length>, "share of the second blur by focus"},
    {"Distance", KeyKind::Curve, Into<&V::distance>, "pull toward the centre by focus, in 256ths of the way"},
    {"Balance", KeyKind::Curve, Into<&V::balance>, "share of the pulled sample by focus"}};
constexpr ProfileKey kDetailRows[] = {
    {"Wight", KeyKind::Curve, Into<&V::wight>, "share of the blur blended into the canvas by focus"}};

// A filter over the canvas and the work image, which Setup made alike.
engine1::GateFilter FilterOf(engine1::PaintContext1& c) {
    // The filter is built on the context's own two images, so its results remain after it is
    // destroyed at the end of the step.
    engine1::GateFilter filter(c.canvas, c.work);
    if (!filter.Valid()) support::RaiseFailure(support::kOutOfMemory);
    return filter;
}

}  // namespace

// Both key sets name the record "Blur", so the two steps take their settings from one place.
const engine::RecordKeys<ZolanBlurValues> kZolanBlurKeys{"Blur", kBlurRows};
const engine::RecordKeys<ZolanBlurValues> kZolanDetailKeys{"Blur", kDetailRows};

int ZolanBlur(engine1::ExpertBase1& painter, int target) {
    engine1::PaintContext1& c = painter.Context();
    const ZolanBlurValues v = painter.Read(kZolanBlurKeys, c.Touch);
    engine1::ProgressSpan progress(painter, target, 1);
    engine1::GateFilter filter = FilterOf(c);
    filter.MultiBlur(c.focusPlane, v.shrinkG, v.shrinkH, v.length.table.data(), v.distance.table.data(),
                     v.balance.table.data(), true);
    // The blur is complete by the time progress is asked, so a cancel here stops the steps that
    // follow but does not undo it.
    if (!progress.Advance()) return 0;
    progress.Finish();
    return 1;
}

int ZolanDetail(engine1::ExpertBase1& painter, int target) {
    engine1::PaintContext1& c = painter.Context();
    const ZolanBlurValues v = painter.Read(kZolanDetailKeys, c.Touch);
    engine1::ProgressSpan progress(painter, target, 1);
    engine1::GateFilter filter = FilterOf(c);
    // The table is indexed by focus, which lets the share of the blur differ between sharp and
    // unimportant areas.
    filter.MaskedBlend(c.focusPlane, v.wight.table.data(), false);
    if (!progress.Advance()) return 0;
    progress.Finish();
    return 1;
}

}  // namespace canvora::painters1
