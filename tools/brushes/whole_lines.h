// The skill-1 brush engine packs the kept pixels of each brush line (a row
// of a brush taller than wide, else a column) into one run, so a gap in a
// line would shift the paint after it. A line's weights raised to their
// single-peaked envelope keep every threshold's pixels in one run: the
// engine's weight cut at any "Wight" and any scale keeps each line whole.
#pragma once

#include "tools/brushes/brush_planes.h"

namespace canvora::tools {

// Raises each line of planes.shape, from both ends toward its heaviest
// pixel, to the heaviest weight met so far (holes filled, peak kept).
void KeepLinesWhole(BrushPlanes& planes);

// Whether every line's pixels heavier than threshold are one run.
bool LinesAreWhole(const BrushPlanes& planes, int threshold);

}  // namespace canvora::tools
