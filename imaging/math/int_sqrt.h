// Integer square root for table builders that must give the same cells on
// every machine (no floating point in the result).
#pragma once

namespace canvora::imaging {

// The floor of the square root of a; 0 for 0 and for negative values. A first
// guess by doubling g while halving a copy of a, then Newton steps while they
// still lower the guess.
int IntSqrt(int a);

}  // namespace canvora::imaging
