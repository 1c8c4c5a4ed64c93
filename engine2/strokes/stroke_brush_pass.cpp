// The brush passes of StrokeExpert: the pass parameters of section
// "Brush<pass>" into the run's stroke renderer, then the strokes.
#include "engine2/palette/low_palette.h"
#include "engine2/strokes/brush_keys.h"
#include "engine2/strokes/stroke_expert.h"
#include "support/debug_message.h"

namespace canvora::engine2 {
namespace {

// A curve whose first and last entries are both 0 counts as none where a
// pass may go without it.
const LevelTable* TableOrNone(const engine::CurveTable& curve) {
    return curve.table[0] == 0 && curve.table[255] == 0 ? nullptr : &curve.table;
}

}  // namespace

int StrokeExpert::Brush(int target, const char* name) {
    const int pass = ++passCounter;
    if (pass > numberOfPasses) {
        canvora::support::DebugMessage("Bad Stroke Call");
        return 0;
    }
    StrokeRenderer& strokes = Strokes();
    StrokeSources& sources = strokes.sources;
    sources.resources = &CanvoraFindResource;
    sources.brushName = name ? name : "";
    sources.front = context.Front();
    sources.back = context.Back();
    // A painter that never built the mask has no regions to give border strokes.
    const LowPalette* palette = Regions().Palette();
    sources.regions = palette ? RegionColors{palette->NumberOfLow(), palette->DistanceTbl(), context.palette}
                              : RegionColors{};

    StrokePass& p = strokes.pass;
    p = Read(kBrushKeys, context.Touch, pass);
    // Only a weight strictly between none and full sets the background apart.
    if (p.escWight >= 1 && p.escWight <= 255) {
        p.escapeIndex = Regions().BackgroundIndex();
    } else {
        p.escWight = 256;
        p.escapeIndex = context.paletteCount;
    }

    // The tables live on this frame until the strokes are painted.
    const BrushCurves curves = Read(kBrushCurveKeys, context.Touch, pass);
    StrokeCurves& c = strokes.curves;
    c = StrokeCurves{};
    if (p.twistMode != 0) {
        c.twistStep = TableOrNone(curves.twistStep);
        c.twistLength = TableOrNone(curves.twistLength);
        c.twistEdge = TableOrNone(curves.twistEdge);
    } else {
        c.minVariance = &curves.minVariance.table;
        c.maxVariance = &curves.maxVariance.table;
        c.skipProb = &curves.skipProb.table;
        c.peripheralProb = TableOrNone(curves.peripheralProb);
    }
    c.texture = TableOrNone(curves.texture);
    c.contrast = TableOrNone(curves.contrast);

    Stroke();
    // The tables are gone with this frame.
    c = StrokeCurves{};
    percent = target;
    Progress();
    if (pass == numberOfPasses) context.Flip();
    return 1;
}

void StrokeExpert::Stroke() {
    StrokeRenderer& strokes = Strokes();
    if (strokes.Prepare()) strokes.Paint();
}

}  // namespace canvora::engine2
