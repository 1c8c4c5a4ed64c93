/*
 * Computes floor roots in integers, descending from a power of two never below the result; 15 goes
 * 4, 3.
 */
#include "imaging/math/int_sqrt.h"

namespace canvora::imaging {

int IntSqrt(int a) {
    if (a <= 0) return 0;
    int guess = 1;
    int half = a;
    while (guess < half) {
        guess *= 2;
        half /= 2;
    }
    for (;;) {
        const int next = (guess + a / guess) / 2;
        if (next >= guess) return guess;
        guess = next;
    }
}

}  // namespace canvora::imaging
