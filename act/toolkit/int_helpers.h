// Small integer helpers of act's tools, defined for every input.
#pragma once

#include <cstdint>

namespace canvora::act {

// The nearest integer, halves rounded up (2.5 gives 3, -2.5 gives -2),
// limited to the int range; not-a-number gives 0.
int RoundHalfUp(double v);

// value << shift, or value >> -shift (arithmetic) for a negative shift, as a
// 32-bit machine word: the left shift wraps, and shifting 32 or more places
// gives 0 to the left and the sign (0 or -1) to the right.
int ShiftBy(int value, int shift);

}  // namespace canvora::act
