/*
 * Goes through the arguments once and sets a flag for each known one, so their order does not
 * matter and a repeat changes nothing. Flags after an unknown argument are still set; the caller
 * has to look at error first.
 */
#include "datasweep/sweep_options.h"

namespace canvora::datasweep {

const char* const kSweepUsage =
    "usage: Datasweep [--yes] [--dry-run] [--all-users] [--quiet]\n"
    "Removes the files and folders that Canvora Atelier logged in your data folder.\n"
    "  --yes        answer the question with Yes (needed without a display)\n"
    "  --dry-run    print what would be removed and remove nothing\n"
    "  --all-users  (root only) clean every account's data folder, each as that user\n"
    "  --quiet      do not show the wait text\n";

SweepOptions ParseSweepOptions(const std::vector<std::string>& arguments) {
    SweepOptions options;
    for (const std::string& argument : arguments) {
        // Matches are exact: "--yes=1" is unknown. The first unknown argument is kept, so "-x -y"
        // reports -x.
        if (argument == "--yes") options.yes = true;
        else if (argument == "--dry-run") options.dryRun = true;
        else if (argument == "--all-users") options.allUsers = true;
        else if (argument == "--quiet") options.quiet = true;
        else if (argument == "--help" || argument == "-h") options.help = true;
        else if (options.error.empty()) options.error = "unknown argument " + argument;
    }
    return options;
}

}  // namespace canvora::datasweep
