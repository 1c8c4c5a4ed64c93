// A skill-2 painter's program: engine/frame/step_program.h over ExpertBase
// (or StrokeExpert for the brush painters), with the rows' canvas flips and
// the Color phase's apply flags. A brush painter's number of passes is the
// number of Brush rows of its program.
#pragma once

#include <algorithm>
#include <concepts>

#include "engine/frame/step_program.h"
#include "engine2/expert_base.h"
#include "engine2/phase_reads.h"

namespace canvora::engine2 {

using engine::CanvasAfter;
using engine::kKeepTag;

// Apply flags of ExpertBase::Color.
inline constexpr int kApply = 1;
inline constexpr int kConfigureOnly = 0;

class StrokeExpert;

template <typename Painter, typename Base = ExpertBase>
class StepProgram : public engine::StepProgram<Painter, Base> {
protected:
    StepProgram(const std::string& moduleFolder, const char* name)
        : engine::StepProgram<Painter, Base>(moduleFolder, name) {
        if constexpr (std::derived_from<Base, StrokeExpert>) {
            const auto program = Painter::Program();
            this->numberOfPasses = static_cast<int>(std::count_if(
                program.begin(), program.end(), [](const auto& row) { return row.Runs(&Base::Brush); }));
        }
    }
};

}  // namespace canvora::engine2
