// A painter's program as a table the frame runs, in either generation. A
// painter class derives from its generation's StepProgram over itself and
// declares its steps in a static Program(); it writes no Step of its own:
//
//   static std::span<const Row> Program() {
//       static constexpr Row steps[] = {
//           {"Abstract", 20, &KelvoExpert::Abstract},
//           {"Color", 50, &KelvoExpert::Color, kApply},
//           {kKeepTag, 60, &KelvoExpert::Brush, "PEN1"},
//       };
//       return steps;
//   }
//
// Running the step at the step index the frame:
// - names the operation by the row's tag, where the generation keeps one; a
//   row with kKeepTag leaves the tag as the previous step left it (the brush
//   passes, and phases that name themselves only when they have work to do);
// - calls the row's step with its progress target, and its argument when
//   the row gives one;
// - flips the canvases when the row says CanvasAfter::Flip and the step went
//   to its end;
// - adds 1 to the step index whatever the step returned, and returns the
//   step's result (1 go on, 0 stop the run).
// An index outside the table shows the debug box "Bad Call", adds 1 and
// returns 0, which ends the run. A step that raises keeps the index at its
// step, for the warning box. The frame never moves the percent: each step
// reports its own parts, and Exe reports once more after every step.
#pragma once

#include <span>
#include <string>

#include "engine/frame/program_row.h"
#include "engine/frame/program_step.h"

namespace canvora::engine {

// Base is the generation's painter frame or a base derived from it
// (StrokeExpert) with the same constructor.
template <typename Painter, typename Base>
class StepProgram : public Base {
public:
    int Step() final {
        return RunProgramRow(Painter::Program(), this->stepIndex, [this](const Row& row) {
            if (row.tag) this->NameOperation(row.tag);
            const int result = row.Call(static_cast<Painter&>(*this));
            if (result && row.canvas == CanvasAfter::Flip) this->FlipCanvases();
            return result;
        });
    }

protected:
    using Row = ProgramRow<Painter>;

    // The painter under its name (profile resource, and skill 2's caption),
    // with as many steps as its program has rows.
    StepProgram(const std::string& moduleFolder, const char* name) : Base(moduleFolder) {
        this->SetProgram(name, static_cast<int>(Painter::Program().size()));
    }
};

}  // namespace canvora::engine
