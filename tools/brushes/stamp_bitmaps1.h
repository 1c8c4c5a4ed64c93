// The brush bitmaps of the skill-1 stamping painters, one set each (Kelvo's
// pens, Jembre's flat brushes and glaze, Dravet's markers, Quenby's
// pastels). Each is drawn by a brush maker at eight times its size and
// reduced by block means, so a bitmap of a few pixels keeps the soft fall-off
// of its edges; generate_bitmaps1 writes them beside the knives and threads.
#pragma once

#include <vector>

#include "tools/brushes/brush_bitmaps1.h"

namespace canvora::tools {

const std::vector<BrushBitmap1>& StampBitmaps1();

// planes reduced by block means of factor x factor pixels: the shape less
// the hole as the weight, the texture 128 where absent.
BrushPlanes ReducedPlanes(const BrushPlanes& planes, int factor);

}  // namespace canvora::tools
