// One row of a painter's program, the same in both generations: the tag the
// step names itself by (skill 2; none leaves the tag as it was), the step's
// progress target, the painter's step and its argument, and what happens to
// the front canvas after the step (skill 2's two canvases).
//
// A row calls its step with the target first and, when the row gives one,
// its argument: a pass number, an apply flag or a brush resource name.
#pragma once

namespace canvora::engine {

// What happens to the front canvas after a completed step.
enum class CanvasAfter { Keep, Flip };

// A row's tag that leaves the current tag alone.
inline constexpr const char* kKeepTag = nullptr;

template <typename Painter>
class ProgramRow {
public:
    using Step = int (Painter::*)(int target);
    using StepWithNumber = int (Painter::*)(int target, int argument);
    using StepWithName = int (Painter::*)(int target, const char* argument);

    constexpr ProgramRow(const char* tag, int target, Step step, CanvasAfter canvas = CanvasAfter::Keep)
        : tag(tag), target(target), canvas(canvas), step_(step) {}
    constexpr ProgramRow(const char* tag, int target, StepWithNumber step, int argument,
                         CanvasAfter canvas = CanvasAfter::Keep)
        : tag(tag), target(target), canvas(canvas), withNumber_(step), number_(argument) {}
    constexpr ProgramRow(const char* tag, int target, StepWithName step, const char* argument,
                         CanvasAfter canvas = CanvasAfter::Keep)
        : tag(tag), target(target), canvas(canvas), withName_(step), name_(argument) {}
    // Rows of a generation that names no operations.
    constexpr ProgramRow(int target, Step step) : ProgramRow(kKeepTag, target, step) {}
    constexpr ProgramRow(int target, StepWithNumber step, int argument)
        : ProgramRow(kKeepTag, target, step, argument) {}

    // True when the row calls step (what a program's profile reads follow, engine/profile/program_reads.h).
    constexpr bool Runs(Step step) const { return step_ && step_ == step; }
    constexpr bool Runs(StepWithNumber step) const { return withNumber_ && withNumber_ == step; }
    constexpr bool Runs(StepWithName step) const { return withName_ && withName_ == step; }

    // The row's pass number (or other number), -1 for a row without one.
    constexpr int Argument() const { return withNumber_ ? number_ : -1; }

    // Calls the step on painter with the target (and the argument).
    int Call(Painter& painter) const {
        if (step_) return (painter.*step_)(target);
        if (withNumber_) return (painter.*withNumber_)(target, number_);
        return (painter.*withName_)(target, name_);
    }
    const char* tag;     // kKeepTag: the step sets none
    int target;          // progress target in percent
    CanvasAfter canvas;  // flip after the step or not

private:
    // Exactly one of the three steps is set.
    Step step_ = nullptr;
    StepWithNumber withNumber_ = nullptr;
    StepWithName withName_ = nullptr;
    int number_ = 0;
    const char* name_ = nullptr;
};

}  // namespace canvora::engine
