// The profile painters' focus steps. Simmo, Brisa and Zolan analyse the
// host's analysis picture (engine1/analysis/abstract_focus.h) and find the
// focus points their Form step zooms toward; Brisa and Zolan add a centred
// bonus along their "Ellipse" curve and go on when the analysis cannot
// spread its values (nothing is then in focus but the bonus). Harlix keeps
// the low-colour focus map with its own curve and smoothing.
#pragma once

#include "engine/profile/profile_key.h"
#include "engine1/analysis/abstract_focus.h"
#include "engine1/expert_base1.h"
#include "painters1/common/focus_keys.h"

namespace canvora::painters1 {

// The levels the focus values are spread over, and the cap of the user's
// areas, at the Focus slider; lowAtTen is the low end's anchor at slider 10
// (10 for the analysing painters, 50 for Harlix).
struct FocusRange {
    int low = 0;
    int high = 255;
    int cap = 255;
};
FocusRange FocusRangeAt(int focus, bool userFocus, double lowAtTen);

// Simmo's step (centredBonus false: a failed analysis ends the run) and
// Brisa's and Zolan's (true). points receives the focus points.
int AnalysedFocus(engine1::ExpertBase1& painter, engine1::FocusPoints& points,
                  const engine::RecordKeys<FocusShape>& shapeKeys, bool centredBonus, int target);
// The same over a range of the caller's (the step takes FocusRangeAt of
// its sliders, which is never empty); an empty range fails the analysis.
int AnalysedFocusIn(engine1::ExpertBase1& painter, engine1::FocusPoints& points,
                    const engine::RecordKeys<FocusShape>& shapeKeys, bool centredBonus, const FocusRange& range,
                    int target);

// Harlix's step: the focus map from the label plane, its "Correct" curve and
// "Smooth" passes.
int MappedFocus(engine1::ExpertBase1& painter, const engine::RecordKeys<FocusShape>& shapeKeys, int target);

}  // namespace canvora::painters1
