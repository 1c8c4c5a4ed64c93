/*
 * Supplies the parts of the Harlix painter that need the input and focus key tables: its own first
 * steps, the list of keys its steps read, and the reset of its state.
 */
#include "painters1/harlix/harlix_expert1.h"

#include "painters1/common/focus_keys.h"
#include "painters1/common/focus_steps.h"
#include "painters1/common/gate_in_keys.h"
#include "painters1/common/input_conditioning.h"

namespace canvora::painters1 {

namespace {

// The range smoothing, then the flattest-wedge smoothing, each sharpened back.
constexpr InputPass kHarlixPasses[] = {
    {InputPassKind::RangeSmooth, true},
    {InputPassKind::Sharpen, false, 8},
    {InputPassKind::DirectionalSmooth, true},
    {InputPassKind::Sharpen, false, 8},
};

}  // namespace

// Pairs step methods with the key tables they read. GateIn and Focus below pass the same tables to
// their helpers, so a table changed there must be changed here too.
std::span<const HarlixExpert1::PhaseReads> HarlixExpert1::OwnReads() {
    static constexpr PhaseReads reads[] = {
        {&HarlixExpert1::GateIn, {&kGateInRangeFirm}},
        {&HarlixExpert1::Focus, {&kFocusShapePasses}},
        {&HarlixExpert1::Form, {&kHarlixFormKeys}},
        {&HarlixExpert1::Color, {&kHarlixColourKeys}},
        {&HarlixExpert1::GateOut, {&kGateOutWightKeys}},
        {&HarlixExpert1::Ground, {&kGroundKeys}},
        {&HarlixExpert1::Brush, {&kBrushPassKeys, &kBrushColourKeys}},
        {&HarlixExpert1::BrushBack, {&kHarlixBrushBackKeys}},
        {&HarlixExpert1::Emboss, {&kEmbossKeys}},
    };
    return reads;
}

void HarlixExpert1::Clear() {
    PainterExpert1::Clear();
    // After this Emboss would be handed null until Ground has run again.
    ground.reset();
}

int HarlixExpert1::GateIn(int target) { return ProfileGateIn(*this, kGateInRangeFirm, kHarlixPasses, target); }

int HarlixExpert1::Focus(int target) { return MappedFocus(*this, kFocusShapePasses, target); }

}  // namespace canvora::painters1
