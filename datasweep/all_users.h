// The root-only run over every account: each account's data folder is cleaned
// by a child Datasweep that runs as that account (its ids only, its home, an
// environment of its own), so no account's log can make root remove anything.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/user_accounts.h"

namespace canvora::datasweep {

// Runs program (Datasweep) once for each account whose home is a folder,
// with --yes --quiet (and --dry-run). 0 when every run succeeded, else 1 with
// a line per failed account on problems.
int SweepEveryAccount(const std::vector<platform::UserAccount>& accounts, const std::string& program,
                      bool dryRun, std::ostream& problems);

}  // namespace canvora::datasweep
