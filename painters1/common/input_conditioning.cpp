/*
 * Runs a table of filter passes over the painter's canvas and work images as one step. A single
 * GateFilter serves the whole table, so each pass picks up what the previous one wrote to either
 * image. ConditionCanvas owns the loop, the progress and the early exits; RunPass turns one row
 * into one filter call. The entry points below it fill InputValues from profile keys or a local
 * table, or leave them at their defaults, and pass on their rows.
 */
#include "painters1/common/input_conditioning.h"

#include <algorithm>

#include "engine/curves/byte_table.h"
#include "engine1/filters/gate_filter.h"
#include "support/debug_message.h"
#include "support/ka_failure.h"

namespace canvora::painters1 {

namespace {

// The pass's own answer: 1 when done, 0 when it refused the images.
int RunPass(engine1::GateFilter& filter, const InputPass& pass, const InputValues& values) {
    // A filter call without a result counts as done. A kind outside the enum reaches the final 0
    // and is treated as a refusal.
    switch (pass.kind) {
        case InputPassKind::RangeSmooth: filter.RangeSmooth(values.gate.length, values.gate.cd, pass.toWork); return 1;
        case InputPassKind::Sharpen: return filter.Sharpen(pass.strength, pass.toWork);
        case InputPassKind::HueSmooth: filter.HueSmooth(values.gate.hueScale, pass.toWork); return 1;
        case InputPassKind::DirectionalSmooth: return filter.DirectionalSmooth(pass.toWork);
        case InputPassKind::MinVarianceSmooth: return filter.MinVarianceSmooth(pass.toWork);
        case InputPassKind::AdaptiveSmooth: filter.AdaptiveSmooth(values.weights, pass.toWork); return 1;
    }
    return 0;
}

constexpr InputPass kWyrestPasses[] = {
    {InputPassKind::AdaptiveSmooth, true},
    {InputPassKind::AdaptiveSmooth, false},
};
constexpr InputPass kWedgePasses[] = {
    {InputPassKind::MinVarianceSmooth, true},
    {InputPassKind::Sharpen, false, 7},
};

}  // namespace

int ConditionCanvas(engine1::ExpertBase1& painter, std::span<const InputPass> passes, const InputValues& values,
                    int target) {
    engine1::PaintContext1& context = painter.Context();
    engine1::GateFilter filter(context.canvas, context.work);
    if (!filter.Valid()) support::RaiseFailure(support::kOutOfMemory);
    engine1::ProgressSpan progress(painter, target, static_cast<int>(passes.size()));
    for (const InputPass& pass : passes) {
        // HueSmooth works in place: on the canvas when the row says toWork.
        if (!RunPass(filter, pass, values)) {
            // The position comes from the row's address inside the span, so the loop variable must
            // stay a reference; the third row gives 2 + 1 = 3.
            support::DebugMessage("%s: GateIn pass %d was refused", painter.PainterName().c_str(),
                                  static_cast<int>(&pass - passes.data()) + 1);
            return 0;
        }
        if (!progress.Advance()) return 0;
    }
    progress.Finish();
    return 1;
}

// Integer division: length 120 on a 4000 x 3000 canvas gives min(120, 100, 75) = 75, and a side
// under 40 pixels gives 0.
int RangeWindow(int length, int width, int height) { return std::min({length, width / 40, height / 40}); }

int ProfileGateIn(engine1::ExpertBase1& painter, const engine::RecordKeys<GateInValues>& keys,
                  std::span<const InputPass> passes, int target) {
    const engine1::PaintContext1& context = painter.Context();
    InputValues values;
    values.gate = painter.Read(keys, context.Touch);
    values.gate.length = RangeWindow(values.gate.length, context.canvasWidth, context.canvasHeight);
    return ConditionCanvas(painter, passes, values, target);
}

int WyrestGateIn(engine1::ExpertBase1& painter, int target) {
    // The table stays a named local because values.weights points into it until ConditionCanvas
    // returns.
    const engine::ByteTable weights = engine::LogisticTable(0.05, 0.5, 1, 0);
    InputValues values;
    values.weights = weights.Entries().data();
    return ConditionCanvas(painter, kWyrestPasses, values, target);
}

int WedgeGateIn(engine1::ExpertBase1& painter, int target) { return ConditionCanvas(painter, kWedgePasses, {}, target); }

}  // namespace canvora::painters1
