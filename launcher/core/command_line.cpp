/*
 * Sorts the argument words into files to open and ignored options, keeping their order and
 * dropping empty words.
 */
#include "launcher/core/command_line.h"

#include "platform/program_folder.h"

namespace canvora::launcher {

CommandLine ParseCommandLine(const std::vector<std::string>& arguments, const std::string& workingFolder) {
    CommandLine line;
    bool optionsEnded = false;
    for (const std::string& word : arguments) {
        if (word.empty()) continue;
        // Only the first "--" is swallowed; a second one is taken as a file name.
        if (!optionsEnded && word == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && word.front() == '-') {
            line.ignored.push_back(word);
        } else {
            line.files.push_back(word.front() == '/' ? word : platform::JoinPath(workingFolder, word));
        }
    }
    return line;
}

}  // namespace canvora::launcher
