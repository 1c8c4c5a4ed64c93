// The block KaLaunch passes to Entry of main or of a painter module: a
// KaParam followed by the selection rectangle (display rows, top-down).
#pragma once

#include "records/ka_param.h"

struct PaintBlock {
    KaParam param;
    int left;
    int top;
    int right;
    int bottom;
};
