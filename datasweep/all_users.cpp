/*
 * Takes the accounts one after another, starts a child for each usable home and folds the exit
 * codes into one status. A failed child is reported and the loop goes on, so one bad account does
 * not keep the later ones from their run.
 */
#include "datasweep/all_users.h"

#include "platform/plain_files.h"
#include "platform/user_folders.h"

namespace canvora::datasweep {

int SweepEveryAccount(const std::vector<platform::UserAccount>& accounts, const std::string& program,
                      bool dryRun, std::ostream& problems) {
    int status = 0;
    for (const platform::UserAccount& account : accounts) {
        const auto home = platform::CleanAbsolutePath(account.home);
        // An account passed over here prints nothing and leaves the status as it was.
        if (!home || !platform::IsFolder(*home)) continue;
        std::vector<std::string> arguments = {"--yes", "--quiet"};
        if (dryRun) arguments.push_back("--dry-run");
        // No display and no XDG folders of root's session: the child finds its
        // data home below the account's own home.
        const std::vector<std::string> environment = {"HOME=" + *home, "USER=" + account.name,
                                                      "PATH=/usr/bin:/bin", "LC_ALL=C"};
        const int code = platform::RunAsUser(account, program, arguments, environment);
        // Any non-zero code counts as a failure; a negative one also adds the remark about the
        // start.
        if (code != 0) {
            problems << "Datasweep: the data folder of " << account.name << " was not cleaned"
                     << (code < 0 ? " (the run as that user could not start)" : "") << '\n';
            status = 1;
        }
    }
    return status;
}

}  // namespace canvora::datasweep
