// The weights that round a traced line's corners: for three points A, B, C
// of a line, W0[s] A + W1[s] B + W2[s] C for s = 0 .. 99 runs a smooth arc
// from the middle of AB toward the middle of BC. W0 falls from 1/2 to 0,
// W2[s] = W0[100 - s], W1 = 1 - W0 - W2 peaks at sqrt(2)/2 at s = 50.
#pragma once

namespace canvora::engine1 {

inline constexpr int kArcSteps = 100;

struct ArcWeight {
    double w0, w1, w2;
};

// The weights at step s (0 .. 99; outside, the nearest step).
ArcWeight ArcWeightAt(int s);

}  // namespace canvora::engine1
