// The skill-1 painters' brush bitmaps, by set and resource name, with the
// recipe that makes each at the size its pass loads. A set is a folder of
// resources/brushes1/ that painters embed whole ("knife": Simmo, Harlix and
// Ornaly; "string": Brisa). The generator writes them all; a test holds the
// committed files to it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/brushes/brush_planes.h"

namespace canvora::tools {

struct BrushBitmap1 {
    std::string set;   // "knife"
    std::string name;  // "KNIFE1"
    std::function<BrushPlanes()> make;
};

const std::vector<BrushBitmap1>& BrushBitmaps1();

// The planes as the module embeds them: lines kept whole (whole_lines.h),
// then a 24-bit bitmap with red the weight and green the texture.
std::vector<std::uint8_t> BrushBitmapBytes(BrushPlanes planes);

}  // namespace canvora::tools
