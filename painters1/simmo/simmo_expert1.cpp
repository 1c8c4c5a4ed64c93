/*
 * Names the profile keys each step reads and runs the two opening steps, leaving the later ones to
 * the header. Focus fills focusPoints here and Form reads them afterwards, so the two must keep
 * that order.
 */
#include "painters1/simmo/simmo_expert1.h"

#include "painters1/common/focus_keys.h"
#include "painters1/common/focus_steps.h"
#include "painters1/common/gate_in_keys.h"
#include "painters1/common/input_conditioning.h"

namespace canvora::painters1 {

// An entry is tied to the method, not to a row of Program, so one Brush entry serves all six
// passes.
std::span<const SimmoExpert1::PhaseReads> SimmoExpert1::OwnReads() {
    static constexpr PhaseReads reads[] = {
        {&SimmoExpert1::GateIn, {&kGateInWithHues}},
        {&SimmoExpert1::Focus, {&kFocusShape, &kFocusPoints}},
        {&SimmoExpert1::Form, {&kSimmoFormKeys}},
        {&SimmoExpert1::Color, {&kSimmoColourKeys}},
        {&SimmoExpert1::GateOut, {&kGateOutWightKeys}},
        {&SimmoExpert1::Ground, {&kGroundKeys}},
        {&SimmoExpert1::Brush, {&kBrushPassKeys, &kBrushColourKeys}},
        {&SimmoExpert1::BrushBack, {&kBrushBackKeys}},
        {&SimmoExpert1::Emboss, {&kSimmoEmbossKeys}},
    };
    return reads;
}

// Drops the ground and points of the last run, which Emboss and Form would otherwise take for the
// new picture's.
void SimmoExpert1::Clear() {
    PainterExpert1::Clear();
    ground.reset();
    focusPoints = {};
}

int SimmoExpert1::GateIn(int target) { return ProfileGateIn(*this, kGateInWithHues, kRangeSharpenHuePasses, target); }

int SimmoExpert1::Focus(int target) { return AnalysedFocus(*this, focusPoints, kFocusShape, false, target); }

}  // namespace canvora::painters1
