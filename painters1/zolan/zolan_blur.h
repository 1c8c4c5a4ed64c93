// Zolan's soft focus in two steps read from the profile section "Blur" at the
// Touch slider: Blur puts a two-scale blur, pulled toward the picture's
// centre, into the work image; Detail blends it back into the canvas by
// focus, so what is in focus stays sharper than the background.
#pragma once

#include "engine/curves/curve_table.h"
#include "engine/profile/profile_key.h"
#include "engine1/expert_base1.h"

namespace canvora::painters1 {

struct ZolanBlurValues {
    int shrinkG = 3;  // "HiScale": the first, finer blur
    int shrinkH = 3;  // "LowScale": the second, wider blur
    engine::CurveTable length;    // share of the wider blur, by focus
    engine::CurveTable distance;  // pull toward the centre, in 256ths, by focus
    engine::CurveTable balance;   // share of the pulled sample, by focus
    engine::CurveTable wight;     // Detail: share of the blur in the canvas, by focus
};

extern const engine::RecordKeys<ZolanBlurValues> kZolanBlurKeys;
extern const engine::RecordKeys<ZolanBlurValues> kZolanDetailKeys;

// The steps: 1 done, 0 cancelled.
int ZolanBlur(engine1::ExpertBase1& painter, int target);
int ZolanDetail(engine1::ExpertBase1& painter, int target);

}  // namespace canvora::painters1
