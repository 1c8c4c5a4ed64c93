// One user's clean-up: the log of the data folder is read whole, then, from
// its last line up, the files it lists are removed, then the log, then, again
// from the last line up, the folder levels it lists (innermost first, as they
// were logged outermost first), each only when empty. Only what the log lists
// inside the data folder is touched, and nothing is followed through a
// symbolic link; a file that cannot be removed is reported and skipped.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "support/settings/data_folder.h"

namespace canvora::datasweep {

// A log beyond this is refused whole: a real one holds a few dozen lines,
// and this is some 200,000 of them.
inline constexpr std::uint64_t kMaxLogBytes = 16u << 20;

enum class SweepStatus { Cleaned, NothingToDo, Failed };

struct SweepOutcome {
    SweepStatus status = SweepStatus::NothingToDo;
    std::string message;  // one line: what was done, or why nothing was
    int filesRemoved = 0;
    int foldersRemoved = 0;
};

// Cleans the data folder that folder names under the running user's data
// home ($XDG_DATA_HOME or ~/.local/share), which must belong to that user, as
// must the log. With dryRun, out gets each removal that would be made and
// nothing changes. Refused log lines and removals that fail go to problems,
// a line each for the first hundred and a count of the rest.
SweepOutcome SweepDataFolder(const support::DataFolder& folder, bool dryRun, std::ostream& out,
                             std::ostream& problems);

}  // namespace canvora::datasweep
