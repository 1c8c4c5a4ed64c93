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
//
// What the program reads of the profile follows from its rows
// (engine/profile/program_reads.h): the generation's phases read their own
// tables (an EnginePhaseReads overload for its frame, found by argument);
// a painter whose own steps read the profile, or that reads an engine
// phase's section otherwise, says what each reads in a static OwnReads():
//
//   static std::span<const PhaseReads> OwnReads() {
//       static constexpr PhaseReads reads[] = {{&KelvoExpert::DryBrush, {&kDryBrushKeys}}};
//       return reads;
//   }
//
// Program steps are not virtual, so that rows compare reliably.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/frame/program_row.h"
#include "engine/frame/program_step.h"
#include "engine/profile/program_reads.h"

namespace canvora::engine {

// A generation whose phases read no profile: none of its own.
template <typename Painter>
std::vector<PhaseReads<Painter>> EnginePhaseReads(const void*) {
    return {};
}

// Base is the generation's painter frame or a base derived from it
// (StrokeExpert) with the same constructor.
template <typename Painter, typename Base>
class StepProgram : public Base {
public:
    using Row = ProgramRow<Painter>;
    using PhaseReads = engine::PhaseReads<Painter>;

    int Step() final {
        return RunProgramRow(Painter::Program(), this->stepIndex, [this](const Row& row) {
            if (row.tag) this->NameOperation(row.tag);
            const int result = row.Call(static_cast<Painter&>(*this));
            if (result && row.canvas == CanvasAfter::Flip) this->FlipCanvases();
            return result;
        });
    }

    // What the program reads of the profile, row by row.
    static const ProgramReads& ProfileReads() {
        static const ProgramReads reads = [] {
            const std::vector<PhaseReads> phases = EnginePhaseReads<Painter>(static_cast<const Base*>(nullptr));
            std::span<const PhaseReads> own;
            if constexpr (requires { Painter::OwnReads(); }) own = Painter::OwnReads();
            return ReadsOfProgram(Painter::Program(), std::span<const PhaseReads>(phases), own);
        }();
        return reads;
    }
    // For the profile lint: the reads and the generation's anchors.
    static engine::ProfileDeclaration ProfileDeclaration() { return {Base::kAnchors, ProfileReads()}; }

    std::span<const SectionKeys* const> DeclaredTables() const override { return ProfileReads().tables; }

protected:
    // The painter under its name (profile resource, and skill 2's caption),
    // with as many steps as its program has rows.
    StepProgram(const std::string& moduleFolder, const char* name) : Base(moduleFolder) {
        this->SetProgram(name, static_cast<int>(Painter::Program().size()));
    }
};

}  // namespace canvora::engine
