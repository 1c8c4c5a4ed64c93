// A painter's program as a table the frame runs. A painter class derives
// from StepProgram<ItsClass> (brush painters: StepProgram<ItsClass,
// StrokeExpert>) and declares its steps in a static Program(); it writes no
// Step of its own:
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
// Running step k (the step counter) the frame:
// - sets the tag to the row's tag; a row with kKeepTag leaves the tag as the
//   previous step left it (the brush passes, and phases that name themselves
//   only when they have work to do, such as Form and Material);
// - calls the row's phase with the row's progress target, and its argument
//   when the row gives one (a brush resource name, an apply flag, a mode);
// - flips the canvases when the row says CanvasAfter::Flip and the phase went
//   to its end;
// - adds 1 to the step counter whatever the phase returned, and returns the
//   phase's result (1 go on, 0 stop the run).
// A step counter outside the table shows the debug box "Bad Call", adds 1 to
// the counter and returns 0, which ends the run.
//
// The frame never moves the percent: each phase reports its own progress
// toward its target, and Exe reports once more after every step. A phase
// that raises keeps the step counter at its step, for the warning box.
#pragma once

#include <span>

#include "engine2/expert_base.h"
#include "engine/frame/program_step.h"

namespace canvora::engine2 {

// What happens to the front canvas after a completed step.
enum class CanvasAfter { Keep, Flip };

// A row's tag that leaves the current tag alone.
inline constexpr const char* kKeepTag = nullptr;

// Apply flags of ExpertBase::Color.
inline constexpr int kApply = 1;
inline constexpr int kConfigureOnly = 0;

// One step of a program: tag, progress target, the painter's phase and its argument.
template <typename Painter>
class ProgramRow {
public:
    using Phase = int (Painter::*)(int target);
    using PhaseWithNumber = int (Painter::*)(int target, int argument);
    using PhaseWithName = int (Painter::*)(int target, const char* argument);

    constexpr ProgramRow(const char* tag, int target, Phase phase, CanvasAfter canvas = CanvasAfter::Keep)
        : tag(tag), target(target), canvas(canvas), phase_(phase) {}
    constexpr ProgramRow(const char* tag, int target, PhaseWithNumber phase, int argument,
                         CanvasAfter canvas = CanvasAfter::Keep)
        : tag(tag), target(target), canvas(canvas), withNumber_(phase), number_(argument) {}
    constexpr ProgramRow(const char* tag, int target, PhaseWithName phase, const char* argument,
                         CanvasAfter canvas = CanvasAfter::Keep)
        : tag(tag), target(target), canvas(canvas), withName_(phase), name_(argument) {}

    // Calls the phase on painter with the target (and the argument).
    int Call(Painter& painter) const {
        if (phase_) return (painter.*phase_)(target);
        if (withNumber_) return (painter.*withNumber_)(target, number_);
        return (painter.*withName_)(target, name_);
    }

    const char* tag;     // kKeepTag: the step sets none
    int target;          // progress target in percent
    CanvasAfter canvas;  // flip after the step or not

private:
    // Exactly one of the three phases is set.
    Phase phase_ = nullptr;
    PhaseWithNumber withNumber_ = nullptr;
    PhaseWithName withName_ = nullptr;
    int number_ = 0;
    const char* name_ = nullptr;
};

// The frame: runs Painter::Program() one row per Step. Base is ExpertBase or
// a base class derived from it (StrokeExpert) with the same constructor.
template <typename Painter, typename Base = ExpertBase>
class StepProgram : public Base {
public:
    int Step() final {
        return engine::RunProgramRow(Painter::Program(), this->stepIndex, [this](const Row& row) {
            if (row.tag) this->context.SetTag(row.tag);
            const int result = row.Call(static_cast<Painter&>(*this));
            if (result && row.canvas == CanvasAfter::Flip) this->context.Flip();
            return result;
        });
    }

protected:
    using Row = ProgramRow<Painter>;

    // The painter under its name (profile resource, warning-box caption),
    // with as many steps as its program has rows.
    StepProgram(const std::string& moduleFolder, const char* name) : Base(moduleFolder) {
        this->SetProgram(name, static_cast<int>(Painter::Program().size()));
    }
};

}  // namespace canvora::engine2
