// The frame of every skill-1 painter class: its program, a table of steps
// (engine1/step_program.h) each row tagged with its step's name, and the
// curve records of one run of a painter that takes its numbers from its code
// (run_curve_records.h: created empty by Setup, freed by Clear).
//
// A painter class derives PainterExpert1<Itself>, gives kCurveRecords (0 for
// a profile painter), its Program() and its own steps; a step not built yet
// stands behind StepNotBuilt (step_not_built.h) under its own name. Painters
// that keep an engine object between steps extend Clear to free it.
#pragma once

#include <string>

#include "engine1/step_program.h"
#include "painters1/common/run_curve_records.h"

namespace canvora::painters1 {

// The profile name of a painter that takes its numbers from its code: no
// module carries a profile of that name, so its profile is empty.
inline constexpr const char* kBuiltInPainter = "undefined";

template <typename Painter>
class PainterExpert1 : public engine1::StepProgram<Painter> {
public:
    int Setup() override {
        const int result = engine1::StepProgram<Painter>::Setup();
        curves.Create(Painter::kCurveRecords);
        return result;
    }
    void Clear() override {
        engine1::StepProgram<Painter>::Clear();
        curves.Free();
    }
    const RunCurveRecords& CurveRecords() const { return curves; }

protected:
    // profileName: the profile painter's name (its "PRO" resource), or kBuiltInPainter.
    PainterExpert1(const std::string& folder, const char* profileName)
        : engine1::StepProgram<Painter>(folder, profileName) {}

    RunCurveRecords curves;
};

}  // namespace canvora::painters1
