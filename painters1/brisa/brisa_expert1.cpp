/*
 * Supplies the painter's own input passes, its table of which keys each step reads, and the state
 * that steps share. Focus fills focusPoints for Form, and Ground makes the ground painter that
 * Emboss uses, so the program's order matters.
 */
#include "painters1/brisa/brisa_expert1.h"

#include "painters1/common/focus_keys.h"
#include "painters1/common/focus_steps.h"
#include "painters1/common/gate_in_keys.h"
#include "painters1/common/input_conditioning.h"

namespace canvora::painters1 {

namespace {

constexpr InputPass kBrisaPasses[] = {
    {InputPassKind::RangeSmooth, true},
    {InputPassKind::Sharpen, false, 6},
};

}  // namespace

std::span<const BrisaExpert1::PhaseReads> BrisaExpert1::OwnReads() {
    static constexpr PhaseReads reads[] = {
        {&BrisaExpert1::GateIn, {&kGateInRangeOnly}},
        {&BrisaExpert1::Focus, {&kFocusShapeEllipse, &kFocusPoints}},
        {&BrisaExpert1::Form, {&kBrisaFormKeys}},
        {&BrisaExpert1::GroundMaterial, {&kGroundMaterialKeys}},
        {&BrisaExpert1::Ground, {&kGroundKeys}},
        {&BrisaExpert1::Brush, {&kBrushPassKeys, &kBrushColourKeys}},
        {&BrisaExpert1::BrushBack, {&kBrushBackKeys}},
        {&BrisaExpert1::Emboss, {&kEmbossKeys}},
    };
    return reads;
}

// Drops what Ground and Focus left behind, so the next painting cannot emboss or zoom by the last
// one's results.
void BrisaExpert1::Clear() {
    PainterExpert1::Clear();
    ground.reset();
    focusPoints = {};
}

int BrisaExpert1::GateIn(int target) { return ProfileGateIn(*this, kGateInRangeOnly, kBrisaPasses, target); }

// Must run before Form, which is handed the same focusPoints.
int BrisaExpert1::Focus(int target) { return AnalysedFocus(*this, focusPoints, kFocusShapeEllipse, true, target); }

}  // namespace canvora::painters1
