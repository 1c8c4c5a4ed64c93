// A skill-2 painter's program: engine/frame/step_program.h over ExpertBase
// (or StrokeExpert for the brush painters), with the rows' canvas flips and
// the Color phase's apply flags.
#pragma once

#include "engine/frame/step_program.h"
#include "engine2/expert_base.h"

namespace canvora::engine2 {

using engine::CanvasAfter;
using engine::kKeepTag;

// Apply flags of ExpertBase::Color.
inline constexpr int kApply = 1;
inline constexpr int kConfigureOnly = 0;

template <typename Painter, typename Base = ExpertBase>
using StepProgram = engine::StepProgram<Painter, Base>;

}  // namespace canvora::engine2
