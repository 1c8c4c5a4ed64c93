// The default Focus step: the focus plane from the label plane, spread over a
// range and shaped by the "Correct" curve that the Focus slider steers,
// raised where the user marked focus points, then softened.
#include <algorithm>
#include <cmath>

#include "engine/curves/curve_table.h"
#include "engine1/analysis/focus_map.h"
#include "engine1/expert_base1.h"
#include "engine1/profile/curve_records.h"
#include "engine1/profile/interpolate_slider.h"

namespace canvora::engine1 {

namespace {

constexpr int kSmoothPasses = 2;
constexpr CurveTuning kCorrectTuning{{0.01, 0.1, 0.01, 0.01}, {-5.0, 0.0, -1.0, -1.0}, {5.0, 1.0, 2.0, 2.0}};

// A focus level of the slider, truncated and kept within 0..255.
int FocusLevel(double low, double mid, double high, int slider) {
    return std::clamp(TruncatedSlider(low, mid, high, slider), 0, 255);
}

}  // namespace

int ExpertBase1::Focus(int target) {
    FocusMap map(context.focusPlane, context.labelPlane, context.palette, context.paletteCount);
    if (!map.Valid()) return 0;
    ProgressSpan progress(*this, target, 3);
    const int f = context.Focus;
    engine::CurveTable correct;
    FillCurve(&correct, "Correct", 3,
              {InterpolateSlider(-0.05, 0, 0.04, f), InterpolateSlider(0.6, 0.5, 0.4, f),
               InterpolateSlider(-0.02, 0, 0, f), InterpolateSlider(1.05, 1.0, 1.0, f)},
              kCorrectTuning);
    // User points narrow the range and cap the areas they raise.
    const bool user = context.userFocusCount > 0;
    const int low = FocusLevel(50, 0, 0, f);
    const int high = user ? FocusLevel(200, 200, 150, f) : FocusLevel(200, 255, 255, f);
    const int cap = user ? FocusLevel(200, 255, 255, f) : 255;
    if (!map.Make(low, high, correct.table.data())) return 0;
    if (!progress.Advance()) return 0;
    if (user) {
        if (!map.User(context.userFocus, context.userFocusCount, cap)) return 0;
        if (!progress.Advance()) return 0;
    }
    if (!map.Smooth(kSmoothPasses)) return 0;
    if (!progress.Advance()) return 0;
    progress.Finish();
    return 1;
}

}  // namespace canvora::engine1
