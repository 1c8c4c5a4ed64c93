// Every brush the brush painters carry, by painter and resource name, with
// the recipe that makes it. The generator writes them all; a test holds the
// committed files to it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/brushes/brush_planes.h"

namespace canvora::tools {

struct BrushEntry {
    std::string painter;  // the painter's folder name, lower case ("kelvo")
    std::string name;     // the resource name ("PEN1")
    std::function<BrushPlanes()> make;
};

const std::vector<BrushEntry>& BrushCatalog();

}  // namespace canvora::tools
