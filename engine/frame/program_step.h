// How both painter generations run a painter's program, a table of steps:
// one row per call of Step, and Exe's loop over the steps with a report after
// each.
#pragma once

#include <cstddef>
#include <span>

#include "support/debug_message.h"

namespace canvora::engine {

// Runs the row at counter through run(row) and adds 1 to counter whatever it
// returned; the result is run's (1 go on, 0 stop). A counter outside the table
// shows the debug box "Bad Call", adds 1 and returns 0, which ends the run.
// A row that raises keeps the counter at its step, for the warning box.
template <typename Row, typename Run>
int RunProgramRow(std::span<const Row> program, int& counter, Run&& run) {
    if (counter < 0 || counter >= static_cast<int>(program.size())) {
        support::DebugMessage("Bad Call");
        ++counter;
        return 0;
    }
    const int result = run(program[static_cast<std::size_t>(counter)]);
    ++counter;
    return result;
}

// Calls step count times with report after each: 1 when every step and
// report said go on, 0 at the first that said stop (a report says stop when
// the caller asked to cancel).
template <typename Step, typename Report>
int RunSteps(int count, Step&& step, Report&& report) {
    for (int i = 1; i <= count; ++i)
        if (!step() || !report()) return 0;
    return 1;
}

}  // namespace canvora::engine
