// A skill-1 painter's program as a table the frame runs. A painter class
// derives from StepProgram1<ItsClass> and declares its steps in a static
// Program(); it writes no Step of its own:
//
//   static std::span<const Row> Program() {
//       static constexpr Row steps[] = {
//           {20, &SimmoExpert1::GateIn},
//           {72, &SimmoExpert1::Brush, 1},   // pass 1, target 72
//       };
//       return steps;
//   }
//
// Running the step at the step index the frame calls the row's step with its
// pass number (when the row gives one) and its progress target, adds 1 to
// the index whatever the step returned, and returns the step's result (1 go
// on, 0 stop the run). An index outside the table shows the debug box
// "Bad Call", adds 1 and returns 0, which ends the run. A step that raises
// keeps the index at its step, for the warning box. The frame never moves
// the percent: each step reports its own parts, and Exe reports once more
// after every step.
#pragma once

#include <span>

#include "engine1/expert_base1.h"
#include "engine/frame/program_step.h"

namespace canvora::engine1 {

template <typename Painter>
class StepRow1 {
public:
    using Plain = int (Painter::*)(int target);
    using WithPass = int (Painter::*)(int pass, int target);

    constexpr StepRow1(int target, Plain step) : target(target), plain_(step) {}
    constexpr StepRow1(int target, WithPass step, int pass) : target(target), withPass_(step), pass_(pass) {}

    int Call(Painter& painter) const { return plain_ ? (painter.*plain_)(target) : (painter.*withPass_)(pass_, target); }

    int target;  // progress target in percent

private:
    // Exactly one of the two is set.
    Plain plain_ = nullptr;
    WithPass withPass_ = nullptr;
    int pass_ = 0;
};

template <typename Painter>
class StepProgram1 : public ExpertBase1 {
public:
    int Step() final {
        return engine::RunProgramRow(Painter::Program(), stepIndex,
                                     [this](const Row& row) { return row.Call(static_cast<Painter&>(*this)); });
    }

protected:
    using Row = StepRow1<Painter>;

    // The painter under its profile name ("undefined" for a painter without
    // a profile), with as many steps as its program has rows.
    StepProgram1(const std::string& moduleFolder, const char* name) : ExpertBase1(moduleFolder) {
        SetProgram(name, static_cast<int>(Painter::Program().size()));
    }
};

}  // namespace canvora::engine1
