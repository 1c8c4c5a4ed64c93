// KaLaunch's command line, after Qt has taken its own options: the pictures
// to open.
#pragma once

#include <string>
#include <vector>

namespace canvora::launcher {

struct CommandLine {
    std::vector<std::string> files;    // absolute, in the order given
    std::vector<std::string> ignored;  // options KaLaunch does not know
    bool operator==(const CommandLine&) const = default;
};

// arguments without the program name. A word starting with '-' is an option
// (KaLaunch has none, so each is ignored) until a word "--", after which
// every word is a file; a file path is made absolute against workingFolder.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments, const std::string& workingFolder);

}  // namespace canvora::launcher
