// The weights that round a run of control points into a smooth curve: the
// point at step k (0..99) between the midpoints M0 = (P0 + P1) / 2 and
// M1 = (P1 + P2) / 2 is B0[k] P0 + B1[k] P1 + B2[k] P2.
//
// The rule: with t = k / 100 and p = log2(2 + sqrt 2),
//   B0 = (1 - t)^p / 2,  B2 = t^p / 2,  B1 = 1 - B0 - B2.
// p = 2 would be the quadratic B-spline; this p makes the middle weight
// 1/sqrt 2, so a right-angled corner with equal legs is rounded like a
// circular arc touching both legs at their midpoints. The rule meets every
// row the picture files were drawn with (k = 0, 1, 10, 25, 50, 75, 99 to six
// places), is smooth in k, symmetric (B0[k] = B2[100 - k]), monotone (B0
// falls, B2 rises, B1 rises to k = 50 and falls after) and sums to 1.
#pragma once

namespace canvora::act {

struct CurveWeight {
    double b0, b1, b2;
};

inline constexpr int kCurveSteps = 100;

// The weights of step k, 0 <= k < 100 (k outside is held to that range).
const CurveWeight& CurveWeightAt(int k);

}  // namespace canvora::act
