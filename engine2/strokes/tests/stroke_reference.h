// A plain painting of one pass, written from the rules one pixel at a time
// with no attempt at speed, to hold the renderer's fast path to byte for
// byte. It takes the brush as the renderer prepared it (lines, stamp bytes,
// wave tables, grid: checked on their own) and redoes everything else.
#pragma once

#include "engine2/strokes/stroke_renderer.h"

namespace canvora::engine2::testing {

// Paints the pass that renderer was prepared for onto back, reading front,
// the context's focus plane and region map, with pass, curves and regions
// as they were given to Prepare.
void ReferencePaint(const StrokeRenderer& renderer, const PaintContext& context, const StrokePass& pass,
                    const StrokeCurves& curves, const RegionColors& regions, const Image& front, Image& back);

}  // namespace canvora::engine2::testing
