// A skill-1 painter's program: engine/frame/step_program.h over ExpertBase1.
// Skill-1 rows name no operations and never flip:
//
//   {20, &SimmoExpert1::GateIn},
//   {72, &SimmoExpert1::Brush, 1},   // target 72, pass 1
#pragma once

#include "engine/frame/step_program.h"
#include "engine1/expert_base1.h"

namespace canvora::engine1 {

template <typename Painter>
using StepProgram = engine::StepProgram<Painter, ExpertBase1>;

}  // namespace canvora::engine1
