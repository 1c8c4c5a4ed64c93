// The weights that round a line's corners: for three points A, B, C of a
// line, W0[s] A + W1[s] B + W2[s] C for s = 0 .. 99 runs a smooth arc from
// the middle of AB toward the middle of BC. W0 falls from 1/2 to 0, W2[s] =
// W0[100 - s], W1 = 1 - W0 - W2 peaks at sqrt(2)/2 at s = 50. The table
// meets every row known of it: those the skill-1 tracer gives (s = 0, 10 ..
// 50) and those act's pictures were drawn with (s = 1, 25, 75, 99). act
// still computes its own by a formula that meets the same rows to six
// places; moving it onto this table moves a few pixels of its stored
// renderings, so that waits for a look at them.
#pragma once

namespace canvora::engine {

inline constexpr int kArcSteps = 100;

struct ArcWeight {
    double w0, w1, w2;
};

// The weights at step s (0 .. 99; outside, the nearest step).
ArcWeight ArcWeightAt(int s);

}  // namespace canvora::engine
