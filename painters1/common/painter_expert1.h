// The frame of every skill-1 painter class: its program, a table of steps
// (engine1/step_program.h) each row tagged with its step's name.
//
// A painter class derives PainterExpert1<Itself>, gives its Program() and its
// own steps; a step not built yet stands behind StepNotBuilt
// (step_not_built.h) under its own name. Painters that keep an engine object
// between steps extend Clear to free it.
//
// A built-in painter's curves are built afresh by the step that uses them,
// from its constants and this run's sliders (two curves of one name are two
// values of their step): nothing of a curve outlives its step, so a painting
// never depends on the runs the module painted before.
#pragma once

#include <string>

#include "engine1/step_program.h"

namespace canvora::painters1 {

// The profile name of a painter that takes its numbers from its code: no
// module carries a profile of that name, so its profile is empty.
inline constexpr const char* kBuiltInPainter = "undefined";

template <typename Painter>
class PainterExpert1 : public engine1::StepProgram<Painter> {
protected:
    // profileName: the profile painter's name (its "PRO" resource), or kBuiltInPainter.
    PainterExpert1(const std::string& folder, const char* profileName)
        : engine1::StepProgram<Painter>(folder, profileName) {}
};

}  // namespace canvora::painters1
