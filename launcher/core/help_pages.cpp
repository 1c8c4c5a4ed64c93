/*
 * Turns a help command into a topic number and a topic into the path of its HTML page.
 */
#include "launcher/core/help_pages.h"

#include "launcher/core/command_table.h"
#include "platform/program_folder.h"

namespace canvora::launcher {

std::optional<int> HelpTopicOf(int command) {
    switch (command) {
        // The contents topic is 0, so callers must test whether the optional holds a value, not
        // whether the number is zero.
        case commands::kHelpContents: return kHelpContentsTopic;
        case commands::kHelpPart1: return 2100;
        case commands::kHelpPart2: return 3000;
        case commands::kHelpSupport: return 1400;
        default: return std::nullopt;
    }
}

std::string HelpPagePath(const std::string& programFolder, int topic) {
    const std::string page = topic == kHelpContentsTopic ? "index.html" : std::to_string(topic) + ".html";
    return platform::JoinPath(platform::JoinPath(programFolder, kHelpFolderName), page);
}

}  // namespace canvora::launcher
