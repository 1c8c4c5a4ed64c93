/*
 * Ties each phase to the profile keys it reads and forwards conditioning and focus analysis to
 * shared steps; Focus hands over focusPoints, which Form then takes.
 */
#include "painters1/zolan/zolan_expert1.h"

#include "painters1/common/focus_keys.h"
#include "painters1/common/focus_steps.h"
#include "painters1/common/gate_in_keys.h"
#include "painters1/common/input_conditioning.h"

namespace canvora::painters1 {

// GateIn and Focus pass kGateInWithHues and kFocusShapeEllipse on below, so change both places
// together.
std::span<const ZolanExpert1::PhaseReads> ZolanExpert1::OwnReads() {
    // Static because the returned span only points into this array.
    static constexpr PhaseReads reads[] = {
        {&ZolanExpert1::GateIn, {&kGateInWithHues}},
        {&ZolanExpert1::Focus, {&kFocusShapeEllipse, &kFocusPoints}},
        {&ZolanExpert1::Form, {&kZolanFormKeys}},
        {&ZolanExpert1::Color, {&kZolanColourKeys, &kZolanGroundKeys}},
        {&ZolanExpert1::Blur, {&kZolanBlurKeys}},
        {&ZolanExpert1::Detail, {&kZolanDetailKeys}},
        {&ZolanExpert1::GateOut, {&kZolanCromaKeys, &kGateOutWightKeys}},
    };
    return reads;
}

void ZolanExpert1::Clear() {
    PainterExpert1::Clear();
    // Private here, so the base's Clear leaves it untouched.
    focusPoints = {};
}

int ZolanExpert1::GateIn(int target) { return ProfileGateIn(*this, kGateInWithHues, kRangeSharpenHuePasses, target); }

int ZolanExpert1::Focus(int target) { return AnalysedFocus(*this, focusPoints, kFocusShapeEllipse, true, target); }

}  // namespace canvora::painters1
