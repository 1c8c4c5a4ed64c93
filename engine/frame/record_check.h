// What both painter generations require of the caller's record before a run:
// a cancel word, a 24-bit picture with sides, an output size. The canvas is
// 24-bit and the copies in and out keep the depth: any other picture would be
// misread row by row.
#pragma once

#include "records/ka_param.h"

namespace canvora::engine {

// Raises -2 (bad parameters) unless the record can be painted.
void CheckPaintRecord(const KaParam& record);

}  // namespace canvora::engine
