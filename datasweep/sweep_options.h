// Datasweep's command line.
#pragma once

#include <string>
#include <vector>

namespace canvora::datasweep {

struct SweepOptions {
    bool yes = false;       // the question is answered Yes without being shown
    bool dryRun = false;    // print what would be removed, remove nothing (asks nothing)
    bool allUsers = false;  // root only: every account's data folder, each as that user
    bool quiet = false;     // no wait text (the children of an all-users run)
    bool help = false;
    std::string error;      // a usage error, or empty
};

SweepOptions ParseSweepOptions(const std::vector<std::string>& arguments);

extern const char* const kSweepUsage;

}  // namespace canvora::datasweep
