// A custom page layout of columns x rows blocks filled by the picture, with
// even spacing and the grid centred: the tests' usual layout.
#pragma once

#include "launcher/core/page_layout.h"

namespace canvora::launcher::testing {

inline PageLayoutChoice Grid(int columns, int rows, int blockW, int blockH, int spacing) {
    PageLayoutChoice c;
    c.sizeMode = BlockSize::kCustom;
    c.placement = Placement::kFill;
    c.blockWidthMm = blockW;
    c.blockHeightMm = blockH;
    c.repeat = true;
    c.columns = columns;
    c.rows = rows;
    c.spacingXMm = c.spacingYMm = spacing;
    return c;
}

}  // namespace canvora::launcher::testing
